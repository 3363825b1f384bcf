# Sourced by the window's tests under a virtual display: what skips a test (exit 77) on a machine
# without the tools or the pack, and the run retried when it loses its display.
#   xvfb_needs ASSET_DIR WORK_DIR [TOOL...]   skips without xvfb-run, a TOOL or the pack; then
#                                             makes WORK_DIR anew, empty
#   xvfb_play SCREEN LOG DONE_FILE COMMAND...  runs COMMAND in a virtual display of SCREEN (e.g.
#       1024x1280x24), its output in LOG, up to three times while it fails or leaves DONE_FILE
#       empty (xvfb-run -a can lose the race for a display number to a parallel run); its exit
#       status ends in $status.

xvfb_needs() {
    local assets=$1 work=$2 tool
    shift 2
    for tool in xvfb-run "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool not installed: skipped"; exit 77; }
    done
    [ -d "$assets" ] && [ -n "$(ls -A "$assets" 2>/dev/null)" ] ||
        { echo "no asset pack at $assets: skipped"; exit 77; }
    rm -rf "$work" && mkdir -p "$work"
}

xvfb_play() {
    local screen=$1 log=$2 done=$3 attempt
    shift 3
    for attempt in 1 2 3; do
        xvfb-run -a -s "-screen 0 $screen" "$@" >"$log" 2>&1
        status=$?
        [ $status -eq 0 ] && [ -s "$done" ] && return
        sleep 1
    done
}
