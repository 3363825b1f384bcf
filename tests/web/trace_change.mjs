// Where the page's first cross-fade goes: a Chromium trace of the drawn game around one scene
// change, and the worst animation frame after the click taken apart on the page's main thread.
//
//   node tests/web/trace_change.mjs [--runs N] [--dpr R] [--start SCENE] WEB_BUILD
//
// The page starts in PlayArea_1 (or SCENE; patient 1) at 390 x 844, is left alone for 4 s, and its next
// button is clicked while the browser traces (toplevel, gpu, timeline and V8 categories). For the
// slowest animation frame in the 1.5 s after the click it prints the frame's length and the time
// spent in each kind of event nested in it (exclusive of the events inside them), largest first:
// the game's own WebAssembly, the WebGL calls, and any wait for the GPU process among them; then
// the functions the V8 sampling profiler found in that frame (names need a build linked with
// --profiling-funcs).
import { launch, serve } from './browser.mjs';
import { compareArgs } from './compare.mjs';

const { runs, dpr, start, builds } = compareArgs(process.argv.slice(2),
  { runs: 1, dpr: 1, start: 'PlayArea_1' });
const categories = ['toplevel', 'gpu', 'devtools.timeline', 'v8', 'blink',
  'disabled-by-default-devtools.timeline'];

const server = await serve(builds[0]);
const browser = await launch();
for (let run = 0; run < runs; ++run) {
  const page = await browser.page({ viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr });
  await page.goto(`${server.url}?start=${start}&patient=1`);
  await page.waitForFunction(() => window.earFrames && window.earFrames.count > 0);
  await page.waitForTimeout(4000);
  const probe = await page.evaluate(() => earProbe('Next_Button'));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await browser.browser.startTracing(page, { categories });
  await cdp.send('Profiler.start');
  await page.mouse.click(probe.fx * 390, probe.fy * 844);
  await page.waitForTimeout(1500);
  const { profile } = await cdp.send('Profiler.stop');
  const trace = JSON.parse((await browser.browser.stopTracing()).toString());
  await page.close();

  const events = (trace.traceEvents || trace).filter((e) => e.ph === 'X' && e.dur !== undefined);
  const names = new Map(); // tid -> thread name
  for (const e of trace.traceEvents || trace) {
    if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  }
  const main = events.filter((e) => names.get(`${e.pid}:${e.tid}`) === 'CrRendererMain');
  const frames = main.filter((e) => e.name === 'FireAnimationFrame');
  if (frames.length === 0) {
    console.log('no animation frame traced');
    continue;
  }
  const worst = frames.reduce((a, b) => (b.dur > a.dur ? b : a));
  const inside = main.filter((e) => e.ts >= worst.ts && e.ts + e.dur <= worst.ts + worst.dur)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  // Exclusive time: each event's duration less that of the events directly inside it.
  const self = new Map();
  const stack = [];
  for (const e of inside) {
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) {
      stack.pop();
    }
    if (stack.length) {
      const parent = stack[stack.length - 1];
      self.set(parent.name, (self.get(parent.name) || 0) - e.dur);
    }
    self.set(e.name, (self.get(e.name) || 0) + e.dur);
    stack.push(e);
  }
  console.log(`run ${run + 1}: ${frames.length} animation frames traced, the worst ` +
    `${(worst.dur / 1000).toFixed(1)} ms, ${((worst.ts - frames[0].ts) / 1000).toFixed(0)} ms ` +
    'after the first');
  console.log('| event (exclusive) | ms |');
  console.log('|---|---|');
  for (const [name, us] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 12)) {
    if (us >= 50) console.log(`| ${name} | ${(us / 1000).toFixed(2)} |`);
  }
  // The profile's samples in the worst frame, by the function on top and by the game's own
  // functions anywhere on the stack (inclusive), in ms.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const top = new Map();
  const inclusive = new Map();
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; ++i) {
    t += profile.timeDeltas[i];
    if (t < worst.ts || t > worst.ts + worst.dur) continue;
    const dt = i + 1 < profile.timeDeltas.length ? profile.timeDeltas[i + 1] : 100;
    const leaf = byId.get(profile.samples[i]);
    const name = leaf.callFrame.functionName || '(anonymous)';
    top.set(name, (top.get(name) || 0) + dt);
    const seen = new Set();
    for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) {
      const f = byId.get(id).callFrame.functionName;
      if (f && !seen.has(f)) {
        seen.add(f);
        inclusive.set(f, (inclusive.get(f) || 0) + dt);
      }
    }
  }
  const list = (m, n) => [...m.entries()].sort((a, b) => b[1] - a[1]).slice(0, n)
    .map(([f, us]) => `${f} ${(us / 1000).toFixed(1)}`).join('; ');
  console.log(`\nsampled, on top: ${list(top, 12)}`);
  console.log(`\nsampled, inclusive: ${list(inclusive, 25)}\n`);
}
await browser.close();
server.stop();
