#!/usr/bin/env bash
# A grown-up answers the parental gate in the real window with the mouse: under a virtual display
# xdotool clicks the title's more button, closes the card with Escape (the back key), clicks it
# again and types the sum on the card's keys. The window records what it got, and the record
# replayed headless must show the card closed by the back key, then passed, and the store link
# opened only after the pass. A script shown in the window then writes the window's own picture of
# the card (gate_window.png in WORK_DIR). Exit 77 (skipped) without xvfb-run, xdotool or the pack.
#   gate_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
. "$(dirname "$0")/xvfb_lib.sh"
xvfb_needs "$assets" "$work" xdotool

# The player, run inside the virtual display. Points are design units (y up). With the default
# seed the first card asks 43 + 18 and the second 22 + 41; the title draws nothing more before
# its leaves first fall, 13.8 s of game time in (later than this player's 11 s of real time),
# so the real clock does not change them.
cat >"$work/player.sh" <<'PLAYER'
set -u
exe=$1 assets=$2 work=$3
"$exe" --assets "$assets" --record "$work/record.txt" >"$work/window.log" 2>&1 &
game=$!
wid=$(xdotool search --sync --onlyvisible --name "Ear Clinic" | head -1)
[ -n "$wid" ] || { echo "no game window"; kill $game; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")" # WIDTH, HEIGHT
xdotool windowfocus --sync "$wid" 2>/dev/null || true
click() {
    xdotool mousemove --window "$wid" \
        $(( $1 * WIDTH / 768 )) $(( (1024 - $2) * HEIGHT / 1024 ))
    sleep 0.05
    xdotool click 1
    sleep 0.3
}
sleep 2.5                        # the buttons jump in (game time runs behind on a slow machine)
click 163 131; sleep 0.8         # the more button: the card pops in
xdotool key Escape; sleep 4.5    # the back key closes it; the gate rests 3 s
click 163 131; sleep 0.8         # 22 + 41
click 514 385                    # 6
click 514 500                    # 3
click 514 155                    # the tick
sleep 0.5
kill -TERM $game
wait $game
PLAYER

xvfb_play 1024x1280x24 "$work/player.log" "$work/record.txt" \
    bash "$work/player.sh" "$exe" "$assets" "$work"
cat "$work/player.log" "$work/window.log"
[ $status -eq 0 ] || { echo "the window run failed with $status"; exit 1; }
rec="$work/record.txt"
grep -q '^back$' "$rec" || { echo "Escape gave no back key:"; cat "$rec"; exit 1; }
"$exe" --headless --assets "$assets" --script "$rec" --trace "$work/replay.jsonl" \
    >"$work/replay.log" 2>&1 || { cat "$work/replay.log"; echo "the record does not replay"; exit 1; }
order=$(grep -o -E 'parental gate: (closed by the back key|passed)|"ev":"url"' "$work/replay.jsonl" | tr '\n' ,)
[ "$order" = 'parental gate: closed by the back key,parental gate: passed,"ev":"url",' ] ||
    { echo "expected the card closed by the back key, then passed, then the link: $order"; exit 1; }
grep -q '"ev":"url","text":"market://search?q=pub:Brimble"' "$work/replay.jsonl" ||
    { echo "the store link did not open"; exit 1; }

# The window's own picture of the card.
printf 'wait 1.5\ntap @More_Button\nwait 0.5\nshot gate_window\n' >"$work/shot.txt"
xvfb-run -a -s "-screen 0 1024x1280x24" "$exe" --assets "$assets" --script "$work/shot.txt" \
    --shots "$work" >"$work/shot.log" 2>&1 || { cat "$work/shot.log"; echo "the shot failed"; exit 1; }
[ -s "$work/gate_window.png" ] || { echo "no window shot"; exit 1; }
echo "the gate answered in the window with the mouse; its picture: $work/gate_window.png"
