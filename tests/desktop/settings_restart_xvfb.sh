#!/usr/bin/env bash
# Settings survive a restart of the real window: under a virtual display xdotool plays the title
# with the mouse (sound off with the title's switch; in the parents' corner half the music and
# one finger on), the window writes them to the user's file ($XDG_CONFIG_HOME/earclinic/), and a
# second window started afresh on that file shows them. Exit 77 (skipped) without xvfb-run,
# xdotool or the pack.
#   settings_restart_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
. "$(dirname "$0")/xvfb_lib.sh"
xvfb_needs "$assets" "$work" xdotool
mkdir -p "$work/config"
settings="$work/config/earclinic/settings.txt"

cat >"$work/player.sh" <<'PLAYER'
set -u
exe=$1 assets=$2 work=$3
XDG_CONFIG_HOME="$work/config" "$exe" --assets "$assets" >"$work/window.log" 2>&1 &
game=$!
wid=$(xdotool search --sync --onlyvisible --name "Ear Clinic" | head -1)
[ -n "$wid" ] || { echo "no game window"; kill $game; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")" # WIDTH, HEIGHT
xdotool windowfocus --sync "$wid" 2>/dev/null || true
click() {
    xdotool mousemove --window "$wid" \
        $(( $1 * WIDTH / 768 )) $(( (1024 - $2) * HEIGHT / 1024 ))
    sleep 0.1
    xdotool click 1
    sleep 0.3
}
sleep 2             # the buttons have jumped in
click 588 130       # the title's sound switch: off
click 712 968       # the parents' corner: the gate asks 43 + 18 first (the default seed)
sleep 0.5
click 514 385       # 6
click 254 500       # 1
click 514 155       # the tick: the corner opens
sleep 0.5
click 504 530       # the second music bar: half
click 534 410       # one finger on
click 640 836       # close
sleep 0.5
kill -TERM $game    # the player closes the window
wait $game
PLAYER

cat >"$work/check.txt" <<'SCRIPT'
# A new window on the file the first one wrote: silent, half the music, one finger.
expect global Sound_Flag == true
expect volume music 0
expect node @Sound_Button image == "Sound_off.png"
wait 1.5
tap @Sound_Button
expect volume music 0.25
tap @Corner_Button
gate pass
expect node @Corner_Finger image == "Corner_On.png"
expect node @Corner_Music#2 image == "Corner_Bar_On.png"
expect node @Corner_Music#3 image == "Corner_Bar_Off.png"
shot corner_window
SCRIPT

xvfb_play 1024x1280x24 "$work/player.log" "$settings" bash "$work/player.sh" "$exe" "$assets" "$work"
cat "$work/player.log" "$work/window.log"
[ $status -eq 0 ] || { echo "the window run failed with $status"; exit 1; }
[ -s "$settings" ] || { echo "the window wrote no $settings"; exit 1; }
cat "$settings"
for line in "sound	off" "music	0.50" "one finger	on" "end"; do
    grep -qx "$line" "$settings" || { echo "$settings lacks '$line'"; exit 1; }
done
for attempt in 1 2 3; do
    xvfb-run -a -s "-screen 0 1024x1280x24" "$exe" --assets "$assets" --settings "$settings" \
        --script "$work/check.txt" --shots "$work/shots" >"$work/check.log" 2>&1
    status=$?
    [ $status -ne 2 ] && break # a lost race for the display; a failed check is 1
    sleep 1
done
cat "$work/check.log"
[ $status -eq 0 ] || { echo "the restarted window did not show the settings ($status)"; exit 1; }
echo "the settings survived a restart of the window"
