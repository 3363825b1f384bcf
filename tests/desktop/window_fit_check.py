#!/usr/bin/env python3
"""Checks the pictures and recordings window_fit_xvfb.sh made in WORK: each picture shows the
design area at 3:4, centred, between bands whose colour is the design area's edge beside them;
the clicks in the bands reached nobody and the one on play did; the stretched window has no
bands. Writes each picture as WORK/NAME.png too, to look at.

    window_fit_check.py WORK
"""
import os
import struct
import sys
import zlib


def read_xwd(path):
    """An xwd picture (ZPixmap, 24 or 32 bits a pixel, as Xvfb's 24-bit screen gives) as
    (width, height, rows of (r, g, b))."""
    data = open(path, 'rb').read()
    (header_size, _version, _format, _depth, width, height, _xoff, byte_order, _unit, _bit_order,
     _pad, bpp, bpl, _visual, red_mask, green_mask, blue_mask, _bits, _entries, ncolors,
     ) = struct.unpack('>20I', data[:80])
    assert bpp in (24, 32), f'{path}: {bpp} bits a pixel'
    pixels = data[header_size + ncolors * 12:]

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    shifts = [shift(m) for m in (red_mask, green_mask, blue_mask)]
    step, order = bpp // 8, '<' if byte_order == 0 else '>'
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            o = y * bpl + x * step
            v = int.from_bytes(pixels[o:o + step], 'little' if order == '<' else 'big')
            row.append(tuple((v >> s) & 0xff for s in shifts))
        rows.append(row)
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b''.join(b'\0' + bytes(c for px in row for c in px) for row in rows)
    chunk = lambda kind, body: (struct.pack('>I', len(body)) + kind + body +
                                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2,
                                                                    0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def box_colour(pixels):
    """The colour most pixels share, as the window's bands take it (app/host/fit.h)."""
    boxes = {}
    best = None
    for p in pixels:
        key = tuple(c >> 5 for c in p)
        n, total = boxes.get(key, (0, (0, 0, 0)))
        boxes[key] = (n + 1, tuple(t + c for t, c in zip(total, p)))
        if best is None or boxes[key][0] > boxes[best][0]:
            best = key
    n, total = boxes[best]
    return tuple(round(t / n) for t in total)


def check_letterbox(name, width, height, rows):
    """Each band is one flat colour, the colour most of the design area's edge beside it shares."""
    problems = []
    if width * 4 > height * 3:  # bands left and right
        w = round(height * 3 / 4)
        x0 = (width - w) // 2
        bands = [[rows[y][x] for y in range(height) for x in range(0, x0 - 1)],
                 [rows[y][x] for y in range(height) for x in range(x0 + w + 1, width)]]
        edges = [[rows[y][x0 + 1] for y in range(height)],
                 [rows[y][x0 + w - 2] for y in range(height)]]
    else:  # above and below
        h = round(width * 4 / 3)
        y0 = (height - h) // 2
        bands = [[p for row in rows[:y0 - 1] for p in row],
                 [p for row in rows[y0 + h + 1:] for p in row]]
        edges = [rows[y0 + 1], rows[y0 + h - 2]]
    for k, (band, edge) in enumerate(zip(bands, edges)):
        colours = set(band)
        want = box_colour(edge)
        if len(colours) != 1:
            problems.append(f'{name}: band {k} is not one colour: {sorted(colours)[:4]}...')
        elif any(abs(a - b) > 12 for a, b in zip(next(iter(colours)), want)):
            problems.append(f'{name}: band {k} is {next(iter(colours))}, its edge mostly {want}')
    return problems


def main(work):
    problems = []
    for name in ('wide', 'tall', 'stretched'):
        width, height, rows = read_xwd(os.path.join(work, f'{name}.xwd'))
        write_png(os.path.join(work, f'{name}.png'), width, height, rows)
        print(f'{name}: {width} x {height}')
        if name == 'stretched':
            # The design area reaches the window's sides: its left column is the title's tree,
            # sky and grass, no flat band.
            if len({row[0] for row in rows}) < 10:
                problems.append('stretched: the left column is a band')
            continue
        problems += check_letterbox(name, width, height, rows)
    with open(os.path.join(work, 'record-letterbox.txt')) as f:
        record = [l.split() for l in f if l[:1].isalpha()]
    downs = [l for l in record if l[0] == 'down']
    # Four clicks in bands, then two where play is, tall and wide: only those reach the game, at
    # the play button's place.
    if len(downs) != 2:
        problems.append(f'the game got {len(downs)} presses, not the two on play: {downs}')
    for d in downs:
        if not (abs(int(d[1]) - 356) <= 3 and abs(int(d[2]) - 373) <= 3):
            problems.append(f'a press on play reached the game at {d[1:]}, not 356 373')

    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
