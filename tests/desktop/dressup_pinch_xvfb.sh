#!/usr/bin/env bash
# A mouse user dresses the patient in the real window under a virtual display: opens the tattoo
# strip, sticks a tattoo on, drags it with the mouse and resizes it with the Ctrl-drag second
# finger. The window records what the player did; the recording, replayed headless, must show
# the tattoo moved and grown. Exit 77 (skipped) without xvfb-run, xdotool or the pack.
#   dressup_pinch_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
. "$(dirname "$0")/xvfb_lib.sh"
xvfb_needs "$assets" "$work" xdotool

# Runs inside the virtual display. The screen is tall enough for a 768 x 1024 window, so one
# window pixel is one design unit (y down instead of up).
cat >"$work/player.sh" <<'PLAYER'
set -u
exe=$1 assets=$2 work=$3
SDL_AUDIODRIVER=dummy "$exe" --assets "$assets" --start PlayArea_4 --patient 3 \
    --record "$work/played.txt" >"$work/window.log" 2>&1 &
game=$!
win=$(xdotool search --sync --onlyvisible --name "Ear Clinic" | head -1)
[ -n "$win" ] || { echo "no window"; kill -TERM $game; exit 1; }
at() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.03; }
click() { at "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.1; }
sleep 2.5
click 384 959          # the tattoo button (design 384, 65)
sleep 1
click 275 954          # tattoo thumbnail 2 (design 275, 70)
sleep 0.5
# One finger: the tattoo (design 542.8, 377.1) dragged down-left in small steps.
at 543 647
xdotool mousedown 1
sleep 0.1
for i in $(seq 1 15); do at $((543 - 5 * i)) $((647 + 4 * i)); done
xdotool mouseup 1
sleep 0.3
# Ctrl held at the press: a second finger mirrored about the press point; spreading them
# resizes the tattoo under the first one.
at 468 707
xdotool keydown ctrl
sleep 0.1
xdotool mousedown 1
sleep 0.1
for i in $(seq 1 10); do at $((468 + 4 * i)) 707; done
xdotool mouseup 1
sleep 0.1
xdotool keyup ctrl
sleep 0.5
# SDL turns the signal into a quit: the window closes and the recording is complete.
kill -TERM $game
wait $game
PLAYER

xvfb_play 1024x1280x24 "$work/player.log" "$work/played.txt" \
    bash "$work/player.sh" "$exe" "$assets" "$work"
cat "$work/player.log" "$work/window.log" 2>/dev/null
[ $status -eq 0 ] || { echo "window run failed with $status"; exit 1; }
echo "--- recorded"
cat "$work/played.txt"
grep -q '^start PlayArea_4 3$' "$work/played.txt" || { echo "the recording does not start in PlayArea_4"; exit 1; }
grep -q '^down2 ' "$work/played.txt" && grep -q '^move2 ' "$work/played.txt" ||
    { echo "Ctrl-drag gave no two-finger touches"; exit 1; }

# The recording replays headless to the same game: the tattoo left its place and grew.
{
    cat "$work/played.txt"
    echo "frames 1"
    echo "expect node @Tattoos#2 x < 500"
    echo "expect node @Tattoos#2 y < 360"
    echo "expect node @Tattoos#2 scalex > 0.9"
    echo "expect node @Tattoos#2 scalex <= 1.3"
} >"$work/replay.txt"
"$exe" --headless --assets "$assets" --script "$work/replay.txt" ||
    { echo "the replay does not show the dragged and resized tattoo"; exit 1; }
echo "tattoo dragged and resized in the window"
