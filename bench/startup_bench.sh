#!/bin/sh
# Start-up of lirn measured from outside, on a private Xvfb with openbox, over several runs.
#   bench/startup_bench.sh [runs]              nobody signed in: from launch until the main panel
#                                              window is mapped, and the resident memory 1 s later
#   bench/startup_bench.sh --signed-in [runs]  a signed-in user with five years of history (below)
#   LIRN_RELEASE_BUILD_DIR                     build folder holding src/app/lirn (default build-release)
# Each mode reports the first run on its own and the median of the others (default 10 runs).
#
# Signed in: startup_seed signs a new user in on the backend the build points at (a throw-away
# one is started there with scripts/backend unless one answers), keeps the session in the
# unlocked keyring of the private desktop session and syncs the user's database, five years of
# heavy use (30 habits, 15,000 focus sessions, 10,000 tasks, open goals), in full. Each run then
# starts lirn, which restores the session, and reads the time from the process's start to the
# first paint of the dashboard holding that user's data from lirn's own log line; the resident
# memory is read 2 s after that paint. An empty Qt window, started in turn with lirn in every
# run, is the anchor: its time until mapped and its resident memory 2 s later. Last, the
# processor time of 30 s of idle, with the panel shown and a focus session's timer running.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LIRN_RELEASE_BUILD_DIR:-$root/build-release}
case $build in /*) ;; *) build=$root/$build ;; esac
lirn=$build/src/app/lirn
signed_in=0
if [ "${1:-}" = --signed-in ]; then
    signed_in=1
    shift
fi
runs=${1:-10}

# The signed-in run builds what it lacks first (below).
if [ "$signed_in" = 0 ] || [ -n "${LIRN_BENCH_INSIDE:-}" ]; then
    if [ ! -x "$lirn" ]; then
        echo "startup_bench: $lirn not found; build it first (scripts/run builds it there)" >&2
        exit 1
    fi
    command -v xdotool >/dev/null || { echo "startup_bench: xdotool is not installed" >&2; exit 1; }
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
stop() {
    kill -TERM "$1" 2>/dev/null || true
    { wait "$1"; } 2>/dev/null || true
}

# The first of the figures alone, the median and worst of the others: "first median worst".
summary() {
    first=$1
    shift
    if [ $# -eq 0 ]; then
        echo "$first $first $first"
    else
        echo "$first $(median "$@") $(printf '%s\n' "$@" | sort -n | tail -n 1)"
    fi
}

# Waits for a window with this title to be mapped; xdotool's own --sync polls only twice a second,
# so the wait is a tight loop of single searches (a few ms each).
wait_mapped() {
    until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
        if ! kill -0 "$1" 2>/dev/null; then
            echo "startup_bench: the program exited before its window appeared" >&2
            exit 1
        fi
    done
}

# Waits for lirn's first paint of the signed-in dashboard and prints its time since process start.
first_paint_ms() {
    pid=$1
    log=$2
    tries=0
    while :; do
        line=$(grep -a -m 1 'First paint of the signed-in dashboard' "$log" 2>/dev/null || true)
        if [ -n "$line" ]; then
            echo "$line" | sed 's/.*dashboard \([0-9]*\) ms after.*/\1/'
            return
        fi
        tries=$((tries + 1))
        if [ "$tries" -gt 6000 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "startup_bench: lirn did not paint the signed-in dashboard (log: $log)" >&2
            tail -n 20 "$log" >&2
            exit 1
        fi
        sleep 0.01
    done
}

# Starts a program, times it until its window (by title) is mapped, reads its resident memory a
# while later and ends it: sets mapped (milliseconds) and rss (kilobytes).
time_to_map() {
    start=$(now_ms)
    "$1" >/dev/null 2>&1 &
    pid=$!
    wait_mapped "$pid" "$2"
    mapped=$(($(now_ms) - start))
    sleep "$3"
    rss=$(resident_kb "$pid") && [ -n "$rss" ] || exit 1
    stop "$pid"
}

signed_out() {
    times=
    rss_values=
    i=0
    while [ "$i" -lt "$runs" ]; do
        i=$((i + 1))
        time_to_map "$lirn" '^Lirn$' 1
        echo "run $i: panel mapped after ${mapped} ms, resident ${rss} kB"
        times="$times $mapped"
        rss_values="$rss_values $rss"
    done
    # shellcheck disable=SC2046,SC2086
    set -- $(summary $times)
    # shellcheck disable=SC2086
    rss=$(median $rss_values)
    echo "first run: $1 ms to the mapped panel"
    echo "warm runs: median $2 ms, worst $3 ms over $((runs - 1)) runs"
    echo "resident memory after start: median $((rss / 1024)) MB (${rss} kB)"
}

signed_in() {
    log_dir=$HOME/logs
    mkdir -p "$log_dir"
    echo "seeding a signed-in user with five years of history (log: $log_dir/seed.log) ..."
    if ! "$build/bench/startup_seed" >"$log_dir/seed.log"; then
        tail -n 20 "$log_dir/seed.log" >&2
        exit 1
    fi
    anchor_times=
    anchor_rss=
    paint_times=
    lirn_rss=
    i=0
    while [ "$i" -lt "$runs" ]; do
        i=$((i + 1))
        time_to_map "$build/bench/empty_window" '^Empty Qt window$' 2
        anchor_times="$anchor_times $mapped"
        anchor_rss="$anchor_rss $rss"

        "$lirn" >"$log_dir/lirn-$i.log" 2>&1 &
        pid=$!
        painted=$(first_paint_ms "$pid" "$log_dir/lirn-$i.log")
        sleep 2
        lrss=$(resident_kb "$pid")
        stop "$pid"
        paint_times="$paint_times $painted"
        lirn_rss="$lirn_rss $lrss"
        echo "run $i: empty window mapped after ${mapped} ms, ${rss} kB;" \
            "lirn's dashboard with data painted after ${painted} ms, ${lrss} kB"
    done

    "$build/bench/lirn_timer_bench_app" >"$log_dir/idle.log" 2>&1 &
    pid=$!
    first_paint_ms "$pid" "$log_dir/idle.log" >/dev/null
    # Past start-up's own work: the first sync and what follows the first paint.
    sleep 5
    if ! grep -q '^focus session timer running$' "$log_dir/idle.log"; then
        echo "startup_bench: the focus session's timer did not start (log: $log_dir/idle.log)" >&2
        exit 1
    fi
    before=$(cpu_ticks "$pid")
    sleep 30
    after=$(cpu_ticks "$pid")
    stop "$pid"
    idle=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz / 30 * 100 }')

    # shellcheck disable=SC2046,SC2086
    set -- $(summary $anchor_times)
    anchor_first=$1 anchor_warm=$2
    # shellcheck disable=SC2046,SC2086
    set -- $(summary $paint_times)
    paint_first=$1 paint_warm=$2 paint_worst=$3
    # shellcheck disable=SC2086
    anchor_kb=$(median $anchor_rss)
    # shellcheck disable=SC2086
    lirn_kb=$(median $lirn_rss)
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    echo "empty Qt window mapped: first run ${anchor_first} ms, warm median ${anchor_warm} ms"
    echo "signed-in dashboard painted: first run ${paint_first} ms, warm median ${paint_warm} ms," \
        "worst ${paint_worst} ms; $(ratio "$paint_warm" "$anchor_warm") x the empty window (goal 2)"
    echo "resident memory 2 s later: lirn $((lirn_kb / 1024)) MB, empty window $((anchor_kb / 1024)) MB;" \
        "$(ratio "$lirn_kb" "$anchor_kb") x (goal 3)"
    echo "idle with the panel shown and a focus session running: ${idle} % CPU over 30 s (goal < 1)"
    echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
}

if [ -n "${LIRN_BENCH_INSIDE:-}" ]; then
    if [ "$signed_in" = 1 ]; then
        signed_in
    else
        signed_out
    fi
    exit 0
fi

if [ "$signed_in" = 0 ]; then
    # Inside the private X session: the script runs itself again there.
    LIRN_BENCH_INSIDE=1 exec "$root/tests/support/with-xvfb.sh" "$0" "$runs"
fi

# From a fresh clone: the packages and the optimised build that scripts/bench uses.
for program in src/app/lirn bench/startup_seed bench/empty_window bench/lirn_timer_bench_app backend/lirn-backend; do
    if [ ! -x "$build/$program" ]; then
        echo "building the start-up benchmark in $build ..."
        "$root/scripts/bootstrap"
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIRN_SANITIZE=OFF \
            -DLIRN_BUILD_TESTS=ON -DLIRN_BUILD_BENCHMARKS=ON >/dev/null
        cmake --build "$build" --parallel "$(nproc)" --target lirn_startup_bench
        break
    fi
done
command -v curl >/dev/null || { echo "startup_bench: curl is not installed" >&2; exit 1; }
backend_url=$("$build/bench/startup_seed" --backend)
state=
if ! curl -s -o /dev/null --max-time 5 "$backend_url"; then
    port=$(echo "$backend_url" | sed -n 's|^http://[^:/]*:\([0-9]*\).*|\1|p')
    if [ -z "$port" ]; then
        echo "startup_bench: the build's backend $backend_url does not answer" >&2
        exit 1
    fi
    state=$(mktemp -d)
    trap '"$root/scripts/backend" fixture-cleanup "$state"; rm -rf "$state"' EXIT
    trap 'exit 130' INT TERM
    echo "starting a throw-away backend at $backend_url ..."
    "$root/scripts/backend" fixture-setup "$state" "$build/backend/lirn-backend" --port "$port" >/dev/null
fi
LIRN_BENCH_INSIDE=1 LIRN_XVFB_KEYRING=1 LIRN_XVFB_TIMEOUT=1800 \
    "$root/tests/support/with-xvfb.sh" "$0" --signed-in "$runs"
