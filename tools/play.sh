#!/usr/bin/env bash
# `make play`: the game in a window when a display is there; without one, the walkthrough
# script headless, with its screenshots.
#   bash tools/play.sh BUILD_DIR [extra earclinic options]
set -u
build=${1:-build}
shift || true
exe="$build/app/harness/earclinic"
[ -x "$exe" ] || { echo "play: $exe is not built (run make build)" >&2; exit 2; }
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$exe" "$@"
fi
[ -f scripts/walkthrough.txt ] || { echo "play: no display, and scripts/walkthrough.txt is not there yet" >&2; exit 2; }
shots="$build/play-shots"
mkdir -p "$shots"
echo "play: no display; playing scripts/walkthrough.txt headless"
"$exe" --headless --script scripts/walkthrough.txt --shots "$shots" --trace "$build/play-trace.jsonl" "$@"
status=$?
echo "play: screenshots in $shots, trace in $build/play-trace.jsonl (exit status $status)"
exit $status
