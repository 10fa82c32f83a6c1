#!/bin/sh
# Runs a command on a private X server (Xvfb) with the openbox window manager, inside a private
# D-Bus session, with HOME and the XDG folders in a temporary directory. The server, the window
# manager, whatever the command left running in its process group and the folder are gone when it
# returns, whether the command succeeds, fails or never starts. Exits 77 (skipped) when a tool is
# missing.
# The command finds the window manager's process in LIRN_XVFB_WM_PID.
#   LIRN_XVFB_SCREEN   screen geometry, default 1280x800x24
#   LIRN_XVFB_KEYRING  1: an unlocked gnome-keyring serves the Secret Service in that session
#   LIRN_XVFB_TIMEOUT  seconds the command may run, default 240
#   LIRN_XVFB_WM       window manager command line, run by sh as one process (exec), default
#                      "openbox --sm-disable"; the wrapper's own test replaces it
set -eu

wm=${LIRN_XVFB_WM:-openbox --sm-disable}
for tool in Xvfb "${wm%% *}" dbus-run-session xprop timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-xvfb: $tool is not installed" >&2
        exit 77
    fi
done

# On a loaded machine Xvfb may take long to answer after announcing its display, and a window
# manager may start too early and end: the waits are generous, and the window manager gets a few
# tries.
xvfb_wait=60
wm_wait=30
wm_tries=3

tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
command_pid=

# Reads the state and the process group of process $1 from /proc (no process started: the waits
# below ask often); fails when it is gone.
read_stat() {
    stat=
    read -r stat 2>/dev/null <"/proc/$1/stat" || [ -n "$stat" ] || return 1
    stat=${stat##*) }
    state=${stat%% *}
    stat=${stat#* }
    stat=${stat#* }
    group=${stat%% *}
}

# Whether process $1 lives; a zombie does not, and may stay one for a while when no one reaps it.
running() {
    read_stat "$1" && [ "$state" != Z ] && [ "$state" != X ]
}

# Whether a process of group $1 lives.
group_running() {
    for proc in /proc/[0-9]*; do
        if read_stat "${proc#/proc/}" && [ "$group" = "$1" ] && [ "$state" != Z ] &&
            [ "$state" != X ]; then
            return 0
        fi
    done
    return 1
}

# Waits up to $1 tenths of a second for the check "$2 $3" to fail; succeeds when it still holds.
still_after() {
    n=0
    while "$2" "$3" && [ "$n" -lt "$1" ]; do
        sleep 0.1
        n=$((n + 1))
    done
    "$2" "$3"
}

# Ends and reaps the child $1, whether it still runs, has stopped or has already ended. A test
# may have left the window manager stopped, which would hold back its end.
stop() {
    kill -CONT "$1" 2>/dev/null || true
    kill -TERM "$1" 2>/dev/null || true
    if still_after 50 running "$1"; then
        kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

# Ends what is left of the command's process group (timeout leads it), such as a program the
# command started and did not end: it would hold files in the folder.
end_group() {
    if ! kill -TERM "-$1" 2>/dev/null; then
        return 0
    fi
    if still_after 20 group_running "$1"; then
        kill -KILL "-$1" 2>/dev/null || true
    fi
}

# Runs on every exit, from any point: under set -e any failing command here would end the shell
# and leave the rest behind, hence every command is guarded.
cleanup() {
    if [ -n "$command_pid" ]; then
        kill -TERM "$command_pid" 2>/dev/null || true
        end_group "$command_pid"
        wait "$command_pid" 2>/dev/null || true
    fi
    if [ -n "$wm_pid" ]; then
        stop "$wm_pid"
    fi
    if [ -n "$xvfb_pid" ]; then
        stop "$xvfb_pid"
    fi
    rm -rf "$tmp" || true
}
trap cleanup EXIT
trap 'exit 143' INT TERM

show_logs() {
    for log in "Xvfb:$tmp/xvfb.log" "window manager:$tmp/wm.log"; do
        if [ -e "${log#*:}" ]; then
            echo "--- ${log%%:*} log ---" >&2
            cat "${log#*:}" >&2 || true
        fi
    done
}

give_up() {
    echo "with-xvfb: $1" >&2
    show_logs
    exit 1
}

mkdir -p "$tmp/data" "$tmp/config" "$tmp/cache"
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/runtime"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb

# Xvfb picks a free display number itself and writes it as a line; clients may be refused for a
# while after that, so the display counts once a client gets an answer.
Xvfb -displayfd 3 -screen 0 "${LIRN_XVFB_SCREEN:-1280x800x24}" -nolisten tcp 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
answers() {
    if [ -z "$display" ]; then
        IFS= read -r display <"$tmp/display" || display=
        [ -n "$display" ] || return 1
    fi
    timeout 10 xprop -display ":$display" -root >/dev/null 2>&1
}
deadline=$(($(date +%s) + xvfb_wait))
until answers; do
    if ! running "$xvfb_pid"; then
        give_up "Xvfb ended before its display answered"
    fi
    if [ "$(date +%s)" -ge "$deadline" ]; then
        give_up "Xvfb's display${display:+ :$display} did not answer within ${xvfb_wait} s"
    fi
    sleep 0.2
done
DISPLAY=":$display"
export DISPLAY

# The window manager is ready once it announces itself on the root window, and still runs.
announced() {
    timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        running "$wm_pid"
}
start_wm() {
    echo "with-xvfb: start $1 of $wm_tries: $wm" >>"$tmp/wm.log"
    sh -c "exec $wm" >>"$tmp/wm.log" 2>&1 &
    wm_pid=$!
    deadline=$(($(date +%s) + wm_wait))
    until announced; do
        if ! running "$wm_pid"; then
            echo "with-xvfb: the window manager ended before announcing itself" >>"$tmp/wm.log"
            return 1
        fi
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "with-xvfb: the window manager did not announce itself within ${wm_wait} s" \
                >>"$tmp/wm.log"
            return 1
        fi
        sleep 0.2
    done
}
try=1
until start_wm "$try"; do
    stop "$wm_pid"
    wm_pid=
    if [ "$try" -ge "$wm_tries" ]; then
        give_up "the window manager did not start in $wm_tries tries"
    fi
    try=$((try + 1))
    sleep 1
done
# Tests stop it (SIGSTOP) to stand for a window manager too busy to answer.
export LIRN_XVFB_WM_PID="$wm_pid"

if [ "${LIRN_XVFB_KEYRING:-0}" = 1 ]; then
    if ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
        echo "with-xvfb: gnome-keyring-daemon is not installed" >&2
        exit 77
    fi
    # The keyring daemon ends with the bus when dbus-run-session returns.
    set -- sh -c 'printf pw | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null || exit 77
        exec "$@"' sh "$@"
fi

# In the background, so that a signal to this script ends the command at once rather than after
# it (the shell runs traps only between commands); the command keeps this script's input.
{ timeout -k 10 "${LIRN_XVFB_TIMEOUT:-240}" dbus-run-session -- "$@" <&9 9<&- & } 9<&0
command_pid=$!
status=0
wait "$command_pid" || status=$?
leader=$command_pid
command_pid=
end_group "$leader"
exit "$status"
