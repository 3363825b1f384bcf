#!/usr/bin/env bash
# `make bench`: runs every benchmark binary of the build, one after the other, with medians.
# Drawing benchmarks need a display: without one, a private Xvfb is started (and stopped).
#   bash tools/bench.sh BUILD_DIR        BENCH_REPS=N (default 5) repetitions per benchmark
#   BENCH_CORES=4,5 pins the benchmarks (not the private Xvfb, which would otherwise share
#   their cores) to those cores, with llvmpipe's LP_NUM_THREADS set to their number unless given.
set -u
build=${1:-build}
reps=${BENCH_REPS:-5}
xpid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    for d in $(seq 90 99); do
        [ -e /tmp/.X$d-lock ] || [ -e /tmp/.X11-unix/X$d ] && continue
        Xvfb :$d -screen 0 1024x1280x24 -nolisten tcp >/dev/null 2>&1 &
        xpid=$!
        sleep 1
        if kill -0 "$xpid" 2>/dev/null; then export DISPLAY=:$d; break; fi
        xpid=""
    done
fi
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null' EXIT
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
pin=()
if [ -n "${BENCH_CORES:-}" ]; then
    pin=(taskset -c "$BENCH_CORES")
    n=$(echo "$BENCH_CORES" | tr ',' '\n' | awk -F- '{ c += (NF == 2 ? $2 - $1 + 1 : 1) } END { print c }')
    export LP_NUM_THREADS=${LP_NUM_THREADS:-$n}
    echo "pinned to cores $BENCH_CORES, LP_NUM_THREADS=$LP_NUM_THREADS${xpid:+, Xvfb unpinned}"
fi
status=0
for bin in $(find "$build/bench" -type f -executable -name 'bench_*' | sort); do
    echo "== $(basename "$bin")"
    "${pin[@]}" "$bin" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        --benchmark_min_time=0.5 || status=1
done
exit $status
