#!/usr/bin/env bash
# The window keeps the design area's shape: under a virtual display the window is dragged wide,
# then tall; each time its picture (xwd) must show a 3:4 design area centred between bands in the
# colours of its edges, a click in a band must reach nobody and a click on the play button must
# start the game; then --fit stretch fills the window again. What the window got is its
# recording. Exit 77 (skipped) without xvfb-run, xdotool, xwd or the pack.
#   window_fit_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
xvfb_needs "$assets" "$work" xdotool xwd

# The player, inside the virtual display: `size W H` drags the window to that size, `grab NAME`
# takes its picture, `click X Y` clicks at window pixels.
cat >"$work/player.sh" <<'PLAYER'
set -u
exe=$1 assets=$2 work=$3 fit=$4
"$exe" --assets "$assets" --record "$work/record-$fit.txt" --fit "$fit" >"$work/window-$fit.log" 2>&1 &
game=$!
wid=$(xdotool search --sync --onlyvisible --name "Ear Clinic" | head -1)
[ -n "$wid" ] || { echo "no game window"; kill $game; exit 1; }
size() {
    # At the screen's corner, so that all of it is on the screen for xwd.
    xdotool windowmove "$wid" 0 0
    xdotool windowsize --sync "$wid" "$1" "$2" 2>/dev/null || xdotool windowsize "$wid" "$1" "$2"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$wid")" # WIDTH, HEIGHT: what the window took
}
grab() { xwd -silent -id "$wid" >"$work/$1.xwd"; }
click() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.05; xdotool click 1; sleep 0.3; }
# The play button (356, 373 in design units) where the largest centred 3:4 area puts it.
play() {
    local w=$WIDTH h=$HEIGHT
    if [ $(( w * 4 )) -gt $(( h * 3 )) ]; then w=$(( h * 3 / 4 )); else h=$(( w * 4 / 3 )); fi
    click $(( (WIDTH - w) / 2 + 356 * w / 768 )) $(( (HEIGHT - h) / 2 + (1024 - 373) * h / 1024 ))
}
sleep 1.5 # the title's buttons land
if [ "$fit" = letterbox ]; then
    size 1000 500
    grab wide
    click 20 250                   # the left band
    click $(( WIDTH - 15 )) 60     # the right band
    size 450 900
    grab tall
    click 225 40                   # the top band
    click 225 $(( HEIGHT - 20 ))   # the bottom band
    play
    sleep 1
    size 1000 500
    play                           # the shelf, wide: a press where play was
else
    size 1000 500
    grab stretched
fi
kill -TERM $game
wait $game
PLAYER

for fit in letterbox stretch; do
    xvfb_play 1280x1024x24 "$work/player-$fit.log" "$work/record-$fit.txt" \
        bash "$work/player.sh" "$exe" "$assets" "$work" $fit
    cat "$work/player-$fit.log" "$work/window-$fit.log"
    [ $status -eq 0 ] || { echo "the window run ($fit) failed with $status"; exit 1; }
done
python3 "$here/window_fit_check.py" "$work"
