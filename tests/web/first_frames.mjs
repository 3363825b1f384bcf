// The first drawn frames of each scene started in the page, for one or more browser builds:
// the page's own work in each (the game's steps, the renderer and the WebGL calls, uploads of
// new textures included), frame 0 being start-up. The images are decoded before start-up where
// the build prepares them (so frame 0 holds the build and the uploads), in frame 0 where not.
//
//   node tests/web/first_frames.mjs [--runs N] [--dpr R] WEB_BUILD [WEB_BUILD...]
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { compareArgs, median } from './compare.mjs';

const { runs, dpr, builds } = compareArgs(process.argv.slice(2), { runs: 3, dpr: 1 });
const scenes = ['MainScreen', 'CharacterSelection', 'PlayArea_1', 'PlayArea_2', 'PlayArea_3',
  'JoyStickView', 'PlayArea_4'];

const servers = await Promise.all(builds.map((b) => serve(b)));
const browser = await launch();
const first = builds.map(() => scenes.map(() => []));  // ms of frame 0, per run
const second = builds.map(() => scenes.map(() => [])); // the worst of frames 1 to 9
for (let run = 0; run < runs; ++run) {
  for (let s = 0; s < scenes.length; ++s) {
    for (let b = 0; b < builds.length; ++b) {
      const page = await browser.page({ viewport: { width: 390, height: 844 },
        deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
      await page.goto(`${servers[b].url}?start=${scenes[s]}&patient=1`);
      await page.waitForFunction(() => window.earFrames && window.earFrames.count > 10);
      const work = await page.evaluate(() => earFrames.work.slice(0, 10));
      first[b][s].push(work[0]);
      second[b][s].push(Math.max(...work.slice(1)));
      await page.close();
    }
  }
}
console.log(`| scene | ${builds.map((b) => `${path.basename(b)}: frame 0 / worst of 1-9 (ms)`).join(' | ')} |`);
console.log(`|---|${builds.map(() => '---').join('|')}|`);
for (let s = 0; s < scenes.length; ++s) {
  console.log(`| ${scenes[s]} | ${builds.map((_, b) => `${median(first[b][s]).toFixed(1)} / ` +
    `${median(second[b][s]).toFixed(1)}`).join(' | ')} |`);
}
await browser.close();
for (const s of servers) s.stop();
