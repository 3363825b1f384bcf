#!/usr/bin/env bash
# A mouse player pinches in the real window: under a virtual display xdotool plays the ear-machine
# scan with the mouse (a tap on the torch, the gear dragged along its rail, then Ctrl + drag for
# the second finger, out and back in), the window records what it got, and the record replayed
# headless must show the two-finger pinch and the relief line that ends it. Exit 77 (skipped)
# without xvfb-run, xdotool or the pack.
#   scan_pinch_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
. "$(dirname "$0")/xvfb_lib.sh"
xvfb_needs "$assets" "$work" xdotool

# The player, run inside the virtual display. Points are design units (y up); `at X Y` moves the
# pointer there inside the window.
cat >"$work/player.sh" <<'PLAYER'
set -u
exe=$1 assets=$2 work=$3
"$exe" --assets "$assets" --start Playarea_3_Ending --record "$work/record.txt" \
    >"$work/window.log" 2>&1 &
game=$!
wid=$(xdotool search --sync --onlyvisible --name "Ear Clinic" | head -1)
[ -n "$wid" ] || { echo "no game window"; kill $game; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")" # WIDTH, HEIGHT
xdotool windowfocus --sync "$wid" 2>/dev/null || true
at() {
    xdotool mousemove --window "$wid" \
        $(( $1 * WIDTH / 768 )) $(( (1024 - $2) * HEIGHT / 1024 ))
    sleep 0.04 # at least two frames apart: the window merges moves within a frame
}
sleep 1
# The torch, then the machine's 2 s slide-in.
at 520 728; xdotool click 1; sleep 4
# The gear from its place to the rail's left end.
at 175 309; xdotool mousedown 1
for x in $(seq 170 -5 60); do at "$x" 309; done
xdotool mouseup 1; sleep 1
# Ctrl at the press adds the mirrored second finger: out to the right (spreading does nothing),
# then back in toward the press point in small steps, each a closing pinch move (about thirty
# finish it; twice as many leave room for a slow frame that merges two).
at 372 430; xdotool keydown ctrl; sleep 0.1; xdotool mousedown 1
for x in $(seq 376 4 452); do at "$x" 430; done
for x in $(seq 451 -1 374); do at "$x" 430; done
xdotool mouseup 1; xdotool keyup ctrl
sleep 2
kill -TERM $game # the window closes as the player would close it
wait $game
PLAYER

xvfb_play 1024x1280x24 "$work/player.log" "$work/record.txt" \
    bash "$work/player.sh" "$exe" "$assets" "$work"
cat "$work/player.log" "$work/window.log"
[ $status -eq 0 ] || { echo "the window run failed with $status"; exit 1; }
rec="$work/record.txt"
grep -q '^start Playarea_3_Ending 1$' "$rec" || { echo "the record does not start in the scan"; exit 1; }
grep -q '^down2 ' "$rec" && grep -q '^move2 ' "$rec" ||
    { echo "Ctrl + drag gave no two-finger touches:"; cat "$rec"; exit 1; }
# The record replays headless; the pinch must have finished with the relief line.
"$exe" --headless --assets "$assets" --script "$rec" --trace "$work/replay.jsonl" \
    >"$work/replay.log" 2>&1 || { cat "$work/replay.log"; echo "the record does not replay"; exit 1; }
grep -q '"file":"hhhhmmmmmm.m4a"' "$work/replay.jsonl" ||
    { echo "the pinch did not finish: no relief line in the replay"; exit 1; }
closing=$(grep -c '"text":"Touches2"' "$work/replay.jsonl")
echo "pinch finished in the window: $closing two-finger moves recorded"
