#!/bin/sh
# Start-up of lirn measured from outside: on a private Xvfb with openbox, the time from
# launching the program until its main panel window is mapped, over several runs, and the
# resident memory once it has started.
#   bench/startup_bench.sh [runs]     (default 10; the first run is reported on its own)
#   LIRN_RELEASE_BUILD_DIR            build folder holding src/app/lirn (default build-release)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LIRN_RELEASE_BUILD_DIR:-$root/build-release}
case $build in /*) ;; *) build=$root/$build ;; esac
lirn=$build/src/app/lirn
runs=${1:-10}

if [ ! -x "$lirn" ]; then
    echo "startup_bench: $lirn not found; build it first (scripts/run builds it there)" >&2
    exit 1
fi
command -v xdotool >/dev/null || { echo "startup_bench: xdotool is not installed" >&2; exit 1; }

# Inside the private X session (the script runs itself again there). xdotool's own --sync
# polls only twice a second, so the wait is a tight loop of single searches (a few ms each).
if [ -z "${LIRN_BENCH_INSIDE:-}" ]; then
    LIRN_BENCH_INSIDE=1 exec "$root/tests/support/with-xvfb.sh" "$0" "$runs"
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

times=
rss_values=
i=0
while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    start=$(now_ms)
    "$lirn" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Lirn$' >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "startup_bench: lirn exited before its panel appeared" >&2
            exit 1
        fi
    done
    mapped=$(($(now_ms) - start))
    sleep 1
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    echo "run $i: panel mapped after ${mapped} ms, resident ${rss} kB"
    times="$times $mapped"
    rss_values="$rss_values $rss"
done

# shellcheck disable=SC2086
set -- $times
cold=$1
shift
if [ $# -gt 0 ]; then
    warm=$(median "$@")
    worst=$(printf '%s\n' "$@" | sort -n | tail -n 1)
else
    warm=$cold
    worst=$cold
fi
# shellcheck disable=SC2086
rss=$(median $rss_values)
echo "first run: ${cold} ms to the mapped panel"
echo "warm runs: median ${warm} ms, worst ${worst} ms over $((runs - 1)) runs"
echo "resident memory after start: median $((rss / 1024)) MB (${rss} kB)"
