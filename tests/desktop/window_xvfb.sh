#!/usr/bin/env bash
# The real window under a virtual display: plays a short demo script in the window and checks
# the screenshot it took of the window. Exit 77 (skipped) without xvfb-run or without the pack.
#   window_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed: skipped"; exit 77; }
[ -d "$assets" ] && [ -n "$(ls -A "$assets" 2>/dev/null)" ] || { echo "no asset pack at $assets: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work/shots"
cat >"$work/demo.txt" <<'SCRIPT'
# A few frames of the title, a tap, and a screenshot of the window.
wait 0.5
tap 384 200
wait 0.2
shot window
SCRIPT
xvfb-run -a -s "-screen 0 1024x1280x24" "$exe" --assets "$assets" --script "$work/demo.txt" \
    --shots "$work/shots" >"$work/log.txt" 2>&1
status=$?
cat "$work/log.txt"
[ $status -eq 0 ] || { echo "earclinic exited with $status"; exit 1; }
png="$work/shots/window.png"
[ -s "$png" ] || { echo "no screenshot at $png"; exit 1; }
# The picture must show the game, not a black or empty window: many distinct colours.
python3 - "$png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat, w, h = 8, b'', 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b'IHDR':
        w, h = struct.unpack('>II', body[:8])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
# Count distinct raw bytes triples on a sample of rows (filter bytes included: a rough measure).
colours = set()
stride = w * 4 + 1
for y in range(0, h, max(1, h // 64)):
    row = raw[y * stride + 1:(y + 1) * stride]
    for x in range(0, w * 4, 16):
        colours.add(row[x:x + 3])
print(f'window screenshot {w}x{h}, {len(colours)} sampled colours')
sys.exit(0 if w > 0 and h > 0 and len(colours) > 20 else 1)
PY
