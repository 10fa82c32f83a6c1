#!/bin/sh
# Checks with-xvfb.sh: many starts at once each get a display of their own with the window manager
# running, a window manager that ends before announcing itself is started again, and whether the
# command succeeds, fails or never starts, nothing is left behind: each run gets a fresh TMPDIR,
# which must be empty afterwards with no process holding a file in it (Xvfb and the window manager
# hold their logs there). Exits 77 (skipped) when a tool is missing.
set -eu

for tool in Xvfb openbox xprop timeout dbus-run-session find; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "with-xvfb-check: $tool is not installed" >&2
        exit 77
    fi
done

wrapper="$(cd "$(dirname "$0")" && pwd)/with-xvfb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 143' INT TERM
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the wrapper for case $1 in its own TMPDIR with the rest as its command, keeping its output
# in $work/$1.out and its exit status in $work/$1.status.
run() {
    name=$1
    shift
    mkdir "$work/$name.tmp"
    status=0
    TMPDIR="$work/$name.tmp" LIRN_XVFB_TIMEOUT=120 "$wrapper" "$@" >"$work/$name.out" 2>&1 ||
        status=$?
    echo "$status" >"$work/$name.status"
}

expect_status() { # case, expected status: a number or "failure" (neither 0 nor 77)
    got=$(cat "$work/$1.status")
    case $2 in
    failure) [ "$got" != 0 ] && [ "$got" != 77 ] ;;
    *) [ "$got" = "$2" ] ;;
    esac || {
        fail "$1: with-xvfb.sh exited $got, expected $2; its output:"
        sed 's/^/    /' "$work/$1.out" >&2
    }
}

expect_output() { # case, text its output must contain [, times]
    found=$(grep -cF -- "$2" "$work/$1.out" || true)
    if [ "${3:-}" ] && [ "$found" != "$3" ] || [ "$found" = 0 ]; then
        fail "$1: output shows \"$2\" $found times, expected ${3:-at least once}"
    fi
}

# Nothing of case $1 outlives it: its TMPDIR is empty and no process holds a file or its working
# directory there (an X server left running holds its log).
expect_nothing_left() {
    dir="$work/$1.tmp"
    left=$(ls -A "$dir")
    [ -z "$left" ] || fail "$1: left in TMPDIR: $left"
    holders=$(find /proc/[0-9]*/fd /proc/[0-9]*/cwd -maxdepth 1 \
        \( -lname "$dir" -o -lname "$dir/*" \) 2>/dev/null || true)
    reported=
    for link in $holders; do
        pid=${link#/proc/}
        pid=${pid%%/*}
        case " $reported " in *" $pid "*) continue ;; esac
        target=$(readlink "$link" 2>/dev/null) || continue
        reported="$reported $pid"
        fail "$1: process $pid ($(cat "/proc/$pid/comm" 2>/dev/null)) outlived the wrapper," \
            "holding $target"
        kill -KILL "$pid" 2>/dev/null || true
    done
}

# The command run on each display: it waits until all the starts have their display at once, then
# checks that its own display has a window manager, that LIRN_XVFB_WM_PID is that window manager
# (tests stop it through that process), and that no other start got the same display.
cat >"$work/inside.sh" <<'EOF'
#!/bin/sh
results=$1 count=$2 stop_wm=$3
echo "$DISPLAY" >"$results/$$"
n=0
while set -- "$results"/* && [ "$#" -lt "$count" ]; do
    n=$((n + 1))
    if [ "$n" -gt 300 ]; then
        echo "inside: only $# of $count starts had a display at once" >&2
        exit 1
    fi
    sleep 0.2
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; then
    echo "inside: no window manager has announced itself on $DISPLAY" >&2
    exit 1
fi
if ! kill -0 "$LIRN_XVFB_WM_PID" 2>/dev/null ||
    [ "$(cat "/proc/$LIRN_XVFB_WM_PID/comm")" != openbox ]; then
    echo "inside: LIRN_XVFB_WM_PID=$LIRN_XVFB_WM_PID is not a running openbox" >&2
    exit 1
fi
shared=$(cat "$results"/* | grep -cxF "$DISPLAY")
if [ "$shared" != 1 ]; then
    echo "inside: $shared starts got display $DISPLAY" >&2
    exit 1
fi
# As the tests that stand for a busy window manager may leave it.
if [ "$stop_wm" = 1 ]; then
    kill -STOP "$LIRN_XVFB_WM_PID"
fi
EOF

# Sixteen starts at once, as a parallel test run on a loaded machine does; every other one leaves
# its window manager stopped.
starts=16
mkdir "$work/displays"
i=1
while [ "$i" -le "$starts" ]; do
    run "concurrent-$i" sh "$work/inside.sh" "$work/displays" "$starts" $((i % 2)) &
    i=$((i + 1))
done
wait
i=1
while [ "$i" -le "$starts" ]; do
    expect_status "concurrent-$i" 0
    expect_nothing_left "concurrent-$i"
    i=$((i + 1))
done

# A window manager that ends on its first start, as openbox does when the display refuses it, is
# started again; the command gets the one that runs.
cat >"$work/flaky-wm" <<'EOF'
#!/bin/sh
if [ ! -e "$1" ]; then
    : >"$1"
    echo "flaky-wm: ends on its first start"
    exit 1
fi
exec openbox --sm-disable
EOF
chmod +x "$work/flaky-wm"
mkdir "$work/flaky-displays"
(
    export LIRN_XVFB_WM="$work/flaky-wm $work/flaky-started"
    run flaky-wm sh "$work/inside.sh" "$work/flaky-displays" 1 0
)
expect_status flaky-wm 0
[ -e "$work/flaky-started" ] || fail "flaky-wm: LIRN_XVFB_WM was not the window manager started"
expect_nothing_left flaky-wm

# The wrapper gives up, printing why and the logs, and leaves nothing behind: the window manager
# ends at once on every try, or Xvfb does not start. The command never runs.
(
    export LIRN_XVFB_WM="sh -c 'printf \"fake-wm %s\\n\" gives-up; exit 1'"
    run wm-ends touch "$work/wm-ends.ran"
)
expect_status wm-ends failure
expect_output wm-ends "with-xvfb: the window manager did not start in 3 tries"
expect_output wm-ends "fake-wm gives-up" 3
expect_output wm-ends "--- Xvfb log ---"
expect_output wm-ends "--- window manager log ---"
expect_nothing_left wm-ends
[ ! -e "$work/wm-ends.ran" ] || fail "wm-ends: the command ran without a window manager"

(
    export LIRN_XVFB_SCREEN=0x0x0
    run xvfb-fails touch "$work/xvfb-fails.ran"
)
expect_status xvfb-fails failure
expect_output xvfb-fails "with-xvfb: Xvfb ended before its display answered"
expect_output xvfb-fails "Fatal server error"
expect_nothing_left xvfb-fails
[ ! -e "$work/xvfb-fails.ran" ] || fail "xvfb-fails: the command ran without an X server"

# A failing command that stopped the window manager and left a program running: the status is the
# command's, and the program ends with the rest.
run command-fails sh -c 'kill -STOP "$LIRN_XVFB_WM_PID"
    sleep 300 >"$HOME/leftover" 2>&1 &
    exit 7'
expect_status command-fails 7
expect_nothing_left command-fails

if [ "$failures" -gt 0 ]; then
    echo "with-xvfb-check: $failures check(s) failed" >&2
    exit 1
fi
echo "with-xvfb-check: all checks passed"
