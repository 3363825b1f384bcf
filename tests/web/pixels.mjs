// RGBA8 pictures for the pixel comparisons: the desktop's PNG shots read back, and how far two
// pictures are apart.
import { inflateSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

// An 8-bit RGBA PNG (what the desktop's screenshots write) as { width, height, rgba }.
export function readPng(file) {
  return decodePng(readFileSync(file), file);
}

// PNG bytes, 8-bit RGBA or RGB (the browser's screenshots), as { width, height, rgba }.
export function decodePng(data, name = 'PNG') {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos), type = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 6 && body[9] !== 2)) throw new Error(`${name}: not RGB(A)8`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels, n = channels;
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = y * stride, from = y * (stride + 1) + 1;
    for (let x = 0; x < stride; ++x) {
      const a = x >= n ? rows[line + x - n] : 0, b = y > 0 ? rows[line - stride + x] : 0;
      const c = x >= n && y > 0 ? rows[line - stride + x - n] : 0;
      let v = raw[from + x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[line + x] = v & 255;
    }
  }
  if (channels === 4) return { width, height, rgba: rows };
  const rgba = new Uint8Array(width * height * 4).fill(255);
  for (let i = 0; i < width * height; ++i) rgba.set(rows.subarray(i * 3, i * 3 + 3), i * 4);
  return { width, height, rgba };
}

// The mean difference of the colour channels, and the share of pixels of `a` outside the range
// of `b`'s pixels at most one pixel away by more than 16 in some channel: two rasterisers may
// put an edge half a pixel apart, nothing more (as the GLES2 backend's desktop test measures).
export function distance(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, far: 1 };
  const { width: w, height: h } = a;
  let sum = 0, far = 0;
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const i = (y * w + x) * 4;
      let outside = false;
      for (let k = 0; k < 3; ++k) {
        const v = a.rgba[i + k];
        sum += Math.abs(v - b.rgba[i + k]);
        let lo = 255, hi = 0;
        for (let dy = -1; dy <= 1; ++dy) {
          const ny = Math.min(h - 1, Math.max(0, y + dy));
          for (let dx = -1; dx <= 1; ++dx) {
            const nx = Math.min(w - 1, Math.max(0, x + dx));
            const n = b.rgba[(ny * w + nx) * 4 + k];
            if (n < lo) lo = n;
            if (n > hi) hi = n;
          }
        }
        if (v < lo - 16 || v > hi + 16) outside = true;
      }
      if (outside) ++far;
    }
  }
  return { mean: sum / (w * h * 3), far: far / (w * h) };
}
