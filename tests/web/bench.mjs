// The browser build's benchmark in headless Chromium (software WebGL: SwiftShader).
//
//   node tests/web/bench.mjs WEB_BUILD [SECONDS]      (make bench-web)
//
// For each scene at pixel ratio 1 and 2 on a phone-sized page (390 x 844 CSS pixels): frames
// per second over SECONDS (default 5) after two seconds of warm-up, and the median, 95th
// percentile and worst of each animation frame's own work (the game's steps and the draw calls;
// the GPU process rasterises after it). Then the walkthrough played in the page, each frame's
// step timed: the worst frames name the scene changes, whose first frame decodes the new scene's
// images. Then the build's sizes, gzipped. Then, at a phone's and a tablet's viewport (pixel
// ratio 2), every scene before the drawing buffer's cap (stretched over the page at the full
// ratio, as the page drew it before) and after it (3:4 at the art's 768 x 1024), the two pages
// of a scene one after the other. `--cap` runs only that table. Prints Markdown for
// BENCHMARKS.md.
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';
import { launch, serve } from './browser.mjs';

const capOnly = process.argv.includes('--cap');
const positional = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const webBuild = path.resolve(positional[0] || 'build-web');
const seconds = Number(positional[1] || 5);
// The game's scenes (scenes/SceneTable.cpp), in the order a player meets them.
const scenes = ['MainScreen', 'CharacterSelection', 'PlayArea_1', 'PlayArea_2', 'PlayArea_3',
  'JoyStickView', 'PlayArea_4'];

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};

const server = await serve(webBuild);
const browser = await launch();
const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
console.log(`Headless Chromium (${(await browser.browser.version())}), SwiftShader WebGL, ` +
  `${cores} cores available, ${os.cpus()[0].model}; ${seconds} s a scene.\n`);

// Frames a second of SCENE in a page of these options at QUERY, after two seconds of warm-up.
async function framesPerSecond(scene, options, query) {
  const page = await browser.page(options);
  await page.goto(`${server.url}?start=${scene}&patient=1${query}`);
  await page.waitForFunction(() => window.earFrames && window.earFrames.count > 0);
  await page.waitForTimeout(2000);
  const before = await page.evaluate(() => ({ count: earFrames.count, at: performance.now() }));
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => ({ count: earFrames.count, at: performance.now(),
    size: [canvas.width, canvas.height] }));
  await page.close();
  return { fps: (after.count - before.count) / ((after.at - before.at) / 1000), size: after.size };
}

async function capTable() {
  const viewports = { phone: { width: 390, height: 844 }, tablet: { width: 768, height: 1024 } };
  console.log('\n| scene | viewport | before: buffer, fps | after: buffer, fps |');
  console.log('|---|---|---|---|');
  for (const scene of scenes) {
    for (const [name, viewport] of Object.entries(viewports)) {
      const options = { viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
      const was = await framesPerSecond(scene, options, '&fit=stretch&dpr=2');
      const now = await framesPerSecond(scene, options, '');
      console.log(`| ${scene} | ${name} | ${was.size.join(' x ')}, ${was.fps.toFixed(1)} | ` +
        `${now.size.join(' x ')}, ${now.fps.toFixed(1)} |`);
    }
  }
}
if (capOnly) {
  await capTable();
  await browser.close();
  server.stop();
  process.exit(0);
}

console.log('| scene | pixel ratio | drawing buffer | fps | frame work median / p95 / max (ms) |');
console.log('|---|---|---|---|---|');
for (const scene of scenes) {
  for (const dpr of [1, 2]) {
    const page = await browser.page({ viewport: { width: 390, height: 844 },
      deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
    await page.goto(`${server.url}?start=${scene}&patient=1`);
    await page.waitForFunction(() => window.earFrames && window.earFrames.count > 0);
    await page.waitForTimeout(2000);
    const before = await page.evaluate(() => ({ count: earFrames.count, at: performance.now(),
      from: earFrames.work.length }));
    await page.waitForTimeout(seconds * 1000);
    const after = await page.evaluate((from) => ({ count: earFrames.count, at: performance.now(),
      work: earFrames.work.slice(from), size: [canvas.width, canvas.height],
      scene: earProbe().scene }), before.from);
    const fps = (after.count - before.count) / ((after.at - before.at) / 1000);
    const w = after.work;
    console.log(`| ${after.scene} | ${dpr} | ${after.size[0]} x ${after.size[1]} | ` +
      `${fps.toFixed(1)} | ${quantile(w, 0.5).toFixed(2)} / ${quantile(w, 0.95).toFixed(2)} / ` +
      `${Math.max(...w).toFixed(2)} |`);
    await page.close();
  }
}

// The walkthrough's frames, stepped as fast as the page can (no drawing but its shots).
const page = await browser.page();
await page.goto(`${server.url}?script=walkthrough.txt&times=1`);
await page.waitForFunction(() => window.harnessResult, null, { timeout: 300000 });
const times = await page.evaluate(() => harnessResult.frameTimes);
const worst = times.map(([ms, scene], frame) => ({ ms, scene, frame }))
  .sort((a, b) => b.ms - a.ms).slice(0, 6);
console.log(`\nWalkthrough in the page: ${times.length} frames, step median ` +
  `${quantile(times.map((t) => t[0]), 0.5).toFixed(1)} ms (the timer ticks in 0.1 ms); the worst:\n`);
console.log('| frame | scene after it | ms |');
console.log('|---|---|---|');
for (const t of worst) console.log(`| ${t.frame} | ${t.scene} | ${t.ms.toFixed(1)} |`);

console.log('\n| file | bytes | gzipped |');
console.log('|---|---|---|');
for (const file of ['earclinic.wasm', 'earclinic.js', 'earclinic.data', 'index.html']) {
  const bytes = readFileSync(path.join(webBuild, file));
  console.log(`| ${file} | ${bytes.length} | ${gzipSync(bytes, { level: 9 }).length} |`);
}
await capTable();
await browser.close();
server.stop();
