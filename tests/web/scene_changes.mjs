// Scene changes in the drawn game, for one or more browser builds: the page starts in PlayArea_1
// and goes along the chain of next buttons to PlayArea_4, each scene left alone for 4 s (while
// the next scene's images are prepared) before its next button is clicked; the worst of the
// page's work in the animation frames of 1.5 s after each click (the next scene's build, its
// first drawn frames and their texture uploads) is recorded.
//
//   node tests/web/scene_changes.mjs [--runs N] [--dpr R] WEB_BUILD [WEB_BUILD...]
import path from 'node:path';
import { launch, serve } from './browser.mjs';
import { compareArgs, median } from './compare.mjs';

const { runs, dpr, builds } = compareArgs(process.argv.slice(2), { runs: 3, dpr: 1 });
const changes = [['PlayArea_1', 'PlayArea_2'], ['PlayArea_2', 'PlayArea_3'],
  ['PlayArea_3', 'JoyStickView'], ['JoyStickView', 'Playarea_3_Ending'],
  ['Playarea_3_Ending', 'PlayArea_4']];

const servers = await Promise.all(builds.map((b) => serve(b)));
const browser = await launch();
const worst = builds.map(() => changes.map(() => []));
for (let run = 0; run < runs; ++run) {
  for (let b = 0; b < builds.length; ++b) {
    // One page along the chain, as a player goes: the first change also makes the cross-fade's
    // render targets, which the later ones reuse.
    const page = await browser.page({ viewport: { width: 390, height: 844 },
      deviceScaleFactor: dpr });
    await page.goto(`${servers[b].url}?start=${changes[0][0]}&patient=1`);
    await page.waitForFunction(() => window.earFrames && window.earFrames.count > 0);
    for (let c = 0; c < changes.length; ++c) {
      await page.waitForTimeout(4000);
      const at = await page.evaluate(() => ({ probe: earProbe('Next_Button'),
        from: earFrames.work.length }));
      await page.mouse.click(at.probe.fx * 390, at.probe.fy * 844);
      await page.waitForTimeout(1500);
      const after = await page.evaluate((from) => ({ work: earFrames.work.slice(from),
        scene: earProbe('').scene }), at.from);
      if (after.scene !== changes[c][1]) {
        console.log(`${path.basename(builds[b])}: ${changes[c][0]} led to ${after.scene}`);
      }
      worst[b][c].push(Math.max(...after.work));
    }
    await page.close();
  }
}
console.log(`| change | ${builds.map((b) => `${path.basename(b)}: worst frame (ms), each run / median`).join(' | ')} |`);
console.log(`|---|${builds.map(() => '---').join('|')}|`);
for (let c = 0; c < changes.length; ++c) {
  console.log(`| ${changes[c][0]} to ${changes[c][1]} | ${builds.map((_, b) =>
    `${worst[b][c].map((m) => m.toFixed(1)).join(' / ')} / **${median(worst[b][c]).toFixed(1)}**`).join(' | ')} |`);
}
await browser.close();
for (const s of servers) s.stop();
