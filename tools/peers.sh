#!/usr/bin/env bash
# Our sprite figures beside the peer frameworks', from one run: the peers' own run.sh builds their
# programs (and installs their packages), then every accelerated configuration and ours
# (bench/render/peer_sprites) run on one private Xvfb, and the peers' aggregate.py makes the
# table. Each round runs every configuration at one N before the next N, starting one place later
# in the list each round, so a machine whose load drifts favours none. Ends with our medians
# against the fastest peer's at every N, like with like (tools/peers_summary.py): pygame/sdl2video
# samples the nearest texel, the others filter bilinearly, so it is matched with our --nearest.
#   bash tools/peers.sh BUILD_DIR [PEERS_DIR]     (default ../shared/peers)
#   PEERS_REPS=3            rounds
#   PEERS_NS="0 200 1000 5000"
#   PEERS_ALL=1             also the software configurations (slow: seconds a frame at N = 5000)
#   PEERS_SKIP_APT=1        packages already there
#   PEERS_OUT=DIR           where their programs and the results go (default BUILD_DIR/peers)
#   PEERS_BEFORE=BUILD_DIR  also another build's figures, in the same rounds (earclinic-before/*)
set -u
build=$(cd "${1:-build}" && pwd) || exit 1
peers=$(cd "${2:-$(dirname "$0")/../../shared/peers}" 2>/dev/null && pwd) || {
    echo "peers.sh: no peers folder (expected ../shared/peers)" >&2
    exit 1
}
ours="$build/bench/render/peer_sprites"
[ -x "$ours" ] || { echo "peers.sh: $ours not built (make build)" >&2; exit 1; }
out=${PEERS_OUT:-$build/peers}
reps=${PEERS_REPS:-3}
ns=${PEERS_NS:-"0 200 1000 5000"}
py=/usr/bin/python3
mkdir -p "$out/results"

# Their script with no rounds: packages, sprite, and their two compiled programs.
PEERS_OUT="$out" PEERS_REPS=0 PEERS_LP1=0 bash "$peers/run.sh" >"$out/results/build.log" 2>&1 ||
    { echo "peers.sh: run.sh failed, see $out/results/build.log" >&2; exit 1; }
[ -x "$out/sdl_bench" ] && [ -f "$out/sprite.rgba" ] ||
    { echo "peers.sh: run.sh built nothing, see $out/results/build.log" >&2; exit 1; }

xpid=""
for d in 50 51 52 53 54 55 56 57 58 59; do
    [ -e /tmp/.X$d-lock ] || [ -e /tmp/.X11-unix/X$d ] && continue
    Xvfb :$d -screen 0 1024x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    sleep 2
    if kill -0 "$xpid" 2>/dev/null; then export DISPLAY=:$d; break; fi
    xpid=""
done
[ -n "$xpid" ] || { echo "peers.sh: could not start Xvfb on :50-:59" >&2; exit 1; }
trap 'kill $xpid 2>/dev/null' EXIT
export PEERS_DIR="$out" PEERS_BUDGET_S=${PEERS_BUDGET_S:-20}

configs=(
    "earclinic/nodes|$ours"
    "earclinic/nearest|$ours --nearest"
    "sdl2-accel/copyex|$out/sdl_bench accel copyex"
    "sdl2-accel/geometry|$out/sdl_bench accel geometry"
    "sfml/sprite|$out/sfml_bench sprite"
    "sfml/vertexarray|$out/sfml_bench vertexarray"
    "love/draw|love $out/love draw"
    "love/batch|love $out/love batch"
    "pygame/sdl2video|$py $peers/pygame_bench.py sdl2video"
)
if [ -n "${PEERS_BEFORE:-}" ]; then
    before="$(cd "$PEERS_BEFORE" && pwd)/bench/render/peer_sprites"
    [ -x "$before" ] || { echo "peers.sh: $before not built" >&2; exit 1; }
    configs+=("earclinic-before/nodes|$before" "earclinic-before/nearest|$before --nearest")
fi
if [ "${PEERS_ALL:-0}" = 1 ]; then
    configs+=(
        "sdl2-soft/copyex|$out/sdl_bench soft copyex"
        "sdl2-soft/geometry|$out/sdl_bench soft geometry"
        "pygame/rotate|$py $peers/pygame_bench.py rotate"
        "pygame/cached|$py $peers/pygame_bench.py cached"
    )
fi

raw="$out/results/raw.txt"
{
    echo "MACHINE nproc=$(nproc) cpu=\"$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')\" kernel=$(uname -r)"
    echo "MACHINE $(glxinfo -B 2>/dev/null | grep 'OpenGL renderer' | sed 's/^ *//')"
    echo "MACHINE display=$DISPLAY frames=300 warmup=30 budget_s=$PEERS_BUDGET_S reps=$reps"
} | tee "$raw"
count=${#configs[@]}
for rep in $(seq 1 "$reps"); do
    for n in $ns; do
        for k in $(seq 0 $((count - 1))); do
            c=${configs[$(((k + rep - 1) % count))]}
            name=${c%%|*}
            cmd=${c#*|}
            # shellcheck disable=SC2086 # the command is a word list on purpose
            result=$(env -u LP_NUM_THREADS timeout 600 $cmd "$n" 300 30 2>/dev/null)
            res=$(echo "$result" | grep '^RESULT' | head -1)
            info=$(echo "$result" | grep '^INFO' | head -1)
            echo "RUN rep=$rep lp=default config=$name n=$n load1=$(cut -d' ' -f1 /proc/loadavg) | ${res:-RESULT failed} | $info" |
                tee -a "$raw"
        done
    done
done

$py "$peers/aggregate.py" "$raw" >"$out/results/table.md"
cat "$out/results/table.md"
$py "$(dirname "$0")/peers_summary.py" "$raw" | tee -a "$out/results/table.md"
