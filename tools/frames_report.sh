#!/usr/bin/env bash
# Frame times before and after a change, in one run on the same cores so that both share the
# host's moods: the walkthrough in the page (two cores, the phone viewport's harness page), the
# walkthrough in the window (two cores, llvmpipe on two threads), and the peers' sprites with both
# builds' figures. Prints the tables and the load average around each part.
#   bash tools/frames_report.sh BEFORE_WEB AFTER_WEB BEFORE_BUILD AFTER_BUILD
#   FRAMES_CORES=13,14   cores of the page and the window (the peers use llvmpipe's default)
#   FRAMES_RUNS=3        runs of each walkthrough, before and after alternating
#   PEERS_REPS=3         rounds of the peers (0 leaves them out)
# A *_WEB is a `make web` output folder; a *_BUILD a desktop build folder (walk_window and
# peer_sprites built), whose source tree gives the script and the pack.
set -u
[ $# -eq 4 ] || { sed -n 2,10p "$0" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
cores=${FRAMES_CORES:-13,14}
runs=${FRAMES_RUNS:-3}
reps=${PEERS_REPS:-3}
webs=("$1" "$2")
builds=()
for b in "$3" "$4"; do
    builds+=("$(cd "$b" && pwd)") || exit 1
    [ -x "$b/bench/render/walk_window" ] || { echo "frames_report: no $b/bench/render/walk_window" >&2; exit 1; }
done
load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at $(date -u +%H:%M:%S) UTC"; }
sourceOf() { sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt"; }

echo "## The walkthrough in the page (taskset -c $cores, $runs runs each)"
load
(cd "$here" && taskset -c "$cores" node tests/web/walk_frames.mjs --runs "$runs" "${webs[@]}")
load

echo
echo "## The walkthrough in the window (taskset -c $cores, LP_NUM_THREADS=2, $runs runs each)"
xpid=""
for d in $(seq 80 89); do
    [ -e /tmp/.X$d-lock ] || [ -e /tmp/.X11-unix/X$d ] && continue
    Xvfb :$d -screen 0 1024x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    sleep 1
    if kill -0 "$xpid" 2>/dev/null; then display=:$d; break; fi
    xpid=""
done
[ -n "$xpid" ] || { echo "frames_report: could not start Xvfb on :80-:89" >&2; exit 1; }
trap 'kill $xpid 2>/dev/null' EXIT
out=$(mktemp -d)
load
for r in $(seq 1 "$runs"); do
    for k in 0 1; do
        b=${builds[$k]}
        (cd "$(sourceOf "$b")" && DISPLAY=$display LP_NUM_THREADS=2 taskset -c "$cores" \
            "$b/bench/render/walk_window") >"$out/window_${k}_$r.txt" 2>&1
    done
done
load
kill "$xpid" 2>/dev/null
/usr/bin/python3 - "$out" "$runs" "${builds[@]}" <<'PY'
import re, statistics, sys
out, runs, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
print("\n| build | run | worst ms (frame) | over 16.7 ms | over 33 ms | median ms |")
print("|---|---|---|---|---|---|")
for k, name in enumerate(names):
    rows = []
    for r in range(1, runs + 1):
        text = open(f"{out}/window_{k}_{r}.txt").read()
        m = re.search(r"worst ([\d.]+) ms \(frame (\d+)\), (\d+) frames over 16.7 ms, (\d+) over 33 ms, median ([\d.]+)", text)
        if not m:
            print(f"| {name} | {r} | failed: {text.strip().splitlines()[-1:]} | | | |")
            continue
        rows.append([float(m.group(1)), int(m.group(3)), int(m.group(4)), float(m.group(5))])
        print(f"| {name} | {r} | {m.group(1)} ({m.group(2)}) | {m.group(3)} | {m.group(4)} | {m.group(5)} |")
    if rows:
        med = [statistics.median(c) for c in zip(*rows)]
        print(f"| {name} | median | {med[0]:.1f} | {med[1]:g} | {med[2]:g} | {med[3]:.2f} |")
PY
echo "(each run's frames over 16.7 ms: $out)"

if [ "$reps" -gt 0 ]; then
    echo
    echo "## The peers' sprites ($reps rounds, before and after in the same rounds)"
    load
    PEERS_BEFORE=${builds[0]} PEERS_REPS=$reps PEERS_SKIP_APT=${PEERS_SKIP_APT:-1} \
        bash "$here/tools/peers.sh" "${builds[1]}"
    load
fi
