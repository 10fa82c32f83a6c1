#!/bin/sh
# Runs a command on a private X server (Xvfb) with the openbox window manager, inside a private
# D-Bus session, with HOME and the XDG folders in a temporary directory. The server, the window
# manager and the folder are gone when it returns. Exits 77 (skipped) when a tool is missing.
# The command finds the window manager's process in LIRN_XVFB_WM_PID.
#   LIRN_XVFB_SCREEN   screen geometry, default 1280x800x24
#   LIRN_XVFB_KEYRING  1: an unlocked gnome-keyring serves the Secret Service in that session
set -eu

for tool in Xvfb openbox dbus-run-session xprop timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-xvfb: $tool is not installed" >&2
        exit 77
    fi
done

tmp=$(mktemp -d)
xvfb_pid=
openbox_pid=
cleanup() {
    # A test may have left the window manager stopped, which would hold back its end.
    [ -n "$openbox_pid" ] && kill -CONT "$openbox_pid" 2>/dev/null
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

mkdir -p "$tmp/data" "$tmp/config" "$tmp/cache"
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/runtime"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb

# Xvfb picks a free display number itself and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 "${LIRN_XVFB_SCREEN:-1280x800x24}" -nolisten tcp 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
tries=0
while [ ! -s "$tmp/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "with-xvfb: Xvfb did not start" >&2
        cat "$tmp/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$(head -n 1 "$tmp/display")"
export DISPLAY

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
openbox_pid=$!
# Tests stop it (SIGSTOP) to stand for a window manager too busy to answer.
export LIRN_XVFB_WM_PID="$openbox_pid"
tries=0
# The window manager is ready once it announces itself on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "with-xvfb: openbox did not start" >&2
        cat "$tmp/openbox.log" >&2
        exit 1
    fi
    sleep 0.1
done

if [ "${LIRN_XVFB_KEYRING:-0}" = 1 ]; then
    if ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
        echo "with-xvfb: gnome-keyring-daemon is not installed" >&2
        exit 77
    fi
    # The keyring daemon ends with the bus when dbus-run-session returns.
    set -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null || exit 77
        exec "$@"' sh "$@"
fi

status=0
timeout -k 10 "${LIRN_XVFB_TIMEOUT:-240}" dbus-run-session -- "$@" || status=$?
exit "$status"
