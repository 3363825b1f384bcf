// The walkthrough's frame times in the page, for one or more browser builds run alternately.
//
//   node tests/web/walk_frames.mjs [--runs N] [--script NAME] WEB_BUILD [WEB_BUILD...]
//
// Each run plays scripts/NAME (walkthrough.txt) with ?times=1 in a fresh page of each build in
// turn, so that builds compared share the machine's moods. Prints, per build, every frame over
// 16.7 ms in any run (ms of each run and their median), the frames spent preparing the title's
// images before frame 0, then each run's worst frame and the number of frames over 16.7 and 33 ms. Pin it with taskset (-c 0,1) as bench-web's BENCH_CORES does.
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { compareArgs, median } from './compare.mjs';

const { runs, script, builds } = compareArgs(process.argv.slice(2), { runs: 3, script: 'walkthrough.txt' });

const servers = await Promise.all(builds.map((b) => serve(b)));
const browser = await launch();
const results = builds.map(() => []); // per build, per run: [[ms, scene], ...]
const prepares = builds.map(() => []); // per build, per run: ms of each frame before frame 0
for (let run = 0; run < runs; ++run) {
  for (let b = 0; b < builds.length; ++b) {
    const page = await browser.page();
    await page.goto(`${servers[b].url}?script=${script}&times=1`);
    await page.waitForFunction(() => window.harnessResult, null, { timeout: 300000 });
    const r = await page.evaluate(() => ({ times: harnessResult.frameTimes,
      prepare: harnessResult.prepareTimes || [], status: harnessResult.status }));
    if (r.status !== 0) console.log(`${builds[b]}: run ${run + 1} ended with status ${r.status}`);
    results[b].push(r.times);
    prepares[b].push(r.prepare);
    await page.close();
  }
}
for (let b = 0; b < builds.length; ++b) {
  const byRun = results[b];
  console.log(`\n${builds[b]}: ${byRun[0].length} frames a run, ${runs} runs\n`);
  console.log('| frame | scene | ms, each run | median |');
  console.log('|---|---|---|---|');
  const frames = byRun[0].length;
  for (let f = 0; f < frames; ++f) {
    const ms = byRun.map((t) => (t[f] ? t[f][0] : 0));
    if (Math.max(...ms) <= 16.7) continue;
    console.log(`| ${f} | ${byRun[0][f][1]} | ${ms.map((m) => m.toFixed(1)).join(' / ')} | ` +
      `${median(ms).toFixed(1)} |`);
  }
  for (let run = 0; run < runs; ++run) {
    const p = prepares[b][run];
    if (p.length) {
      console.log(`run ${run + 1}: ${p.length} frames preparing the title before frame 0, ` +
        `worst ${Math.max(...p).toFixed(1)} ms, together ${p.reduce((a, x) => a + x, 0).toFixed(1)} ms`);
    }
  }
  for (let run = 0; run < runs; ++run) {
    const t = byRun[run].map(([ms]) => ms);
    const worst = Math.max(...t);
    console.log(`run ${run + 1}: worst ${worst.toFixed(1)} ms (frame ${t.indexOf(worst)}), ` +
      `${t.filter((m) => m > 16.7).length} frames over 16.7 ms, ` +
      `${t.filter((m) => m > 33).length} over 33 ms, step median ${median(t).toFixed(2)} ms`);
  }
}
await browser.close();
for (const s of servers) s.stop();
