#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring whose keyrings
# live in a temporary home, so the user's own keyring is never touched. Exits 77 (skipped) when
# the keyring or the bus tools are missing.
set -eu

for tool in dbus-run-session gnome-keyring-daemon timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-keyring: $tool is not installed" >&2
        exit 77
    fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/data" "$tmp/config" "$tmp/cache"
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/runtime"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# The keyring daemon ends with the bus when dbus-run-session returns.
timeout -k 10 150 dbus-run-session -- sh -c '
    printf pw | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null || exit 77
    exec "$@"' sh "$@"
