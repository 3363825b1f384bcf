#!/usr/bin/env bash
# Runs a test binary on a virtual display. Exit 77 (skipped) without xvfb-run.
#   under_xvfb.sh BINARY [ARGS...]
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# xvfb-run -a can lose the race for a display number to a parallel run: try again then.
for attempt in 1 2 3; do
    xvfb-run -a -s "-screen 0 1024x1280x24" "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    grep -q "Xvfb failed to start" "$log" || break
    sleep 1
done
exit "$status"
