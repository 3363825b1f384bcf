#!/usr/bin/env bash
# Writes docs/screens/: every scene at its start and its end, as the whole game's walkthrough
# shows them, at half the design size. Run after a change that shows on screen, look at the
# pictures, and commit them with the change.
set -euo pipefail
build=${1:-build}
root="$(cd "$(dirname "$0")/.." && pwd)"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
"$build/app/harness/earclinic" --headless --script "$root/scripts/walkthrough.txt" \
    --shots "$shots" --surface 384 512
mkdir -p "$root/docs/screens"
for name in walkthrough_title walkthrough_shelf walkthrough_patient phase1_start phase1_end \
    phase2_start phase2_end phase3_start phase3_spot_found joystick_start joystick_complete \
    scan_start scan_done dressup_start dressup_end; do
    cp "$shots/$name.png" "$root/docs/screens/$name.png"
done
echo "docs/screens: $(ls "$root/docs/screens" | wc -l) screenshots"
