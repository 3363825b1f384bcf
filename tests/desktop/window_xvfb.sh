#!/usr/bin/env bash
# The real window under a virtual display: plays a short demo script in the window and checks
# the screenshot it took of the window. Exit 77 (skipped) without xvfb-run or without the pack.
#   window_xvfb.sh EARCLINIC ASSET_DIR WORK_DIR
set -u
exe=$1 assets=$2 work=$3
. "$(dirname "$0")/xvfb_lib.sh"
xvfb_needs "$assets" "$work"
mkdir -p "$work/shots"
cat >"$work/demo.txt" <<'SCRIPT'
# A few frames of the title, a tap, and a screenshot of the window.
wait 0.5
tap 384 200
wait 0.2
shot window
SCRIPT
xvfb_play 1024x1280x24 "$work/log.txt" "$work/shots/window.png" \
    "$exe" --assets "$assets" --script "$work/demo.txt" --shots "$work/shots"
cat "$work/log.txt"
[ $status -eq 0 ] || { echo "earclinic exited with $status"; exit 1; }
png="$work/shots/window.png"
[ -s "$png" ] || { echo "no screenshot at $png"; exit 1; }
# The same script headless: the window must show what the offscreen renderer draws.
mkdir -p "$work/headless"
"$exe" --headless --assets "$assets" --script "$work/demo.txt" --shots "$work/headless" \
    >"$work/headless.log" 2>&1 || { cat "$work/headless.log"; echo "headless run failed"; exit 1; }
python3 - "$png" "$work/headless/window.png" <<'PY'
import sys, zlib, struct

def decode(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ': not a PNG'
    pos, idat = 8, b''
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype == 6, path + ': not RGBA8'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw, bpp, stride = zlib.decompress(idat), 4, w * 4
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return w, h, out

ww, wh, win = decode(sys.argv[1])
hw, hh, head = decode(sys.argv[2])
assert (ww, wh) == (hw, hh), f'window {ww}x{wh}, headless {hw}x{hh}'
diff = sum(abs(win[i] - head[i]) for i in range(0, len(win), 7)) / (len(win) / 7)
print(f'window screenshot {ww}x{wh}; mean difference from the headless one {diff:.2f}')
sys.exit(0 if diff < 6 else 1)
PY
