// The parents' corner in the page by real touches (CDP touch events) on a phone and a tablet:
// half the music and one finger on, kept in the page's local storage, and still in force after
// a reload (the music heard at the title's 0.7 x 0.5, the corner showing them).
//
//   WEB_BUILD=build-web node --test tests/web/settings.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { gateAnswer, servedPage, shotsDir } from './setup.mjs';

const shots = shotsDir('earclinic-settings-shots-');
const env = servedPage(before, after);

const devices = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
};

// The title in the page, ready for touches at design points (y up).
async function title(page) {
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen'
    && window.earFrames && earFrames.count > 90); // the buttons have jumped in
  const box = await page.locator('#canvas').boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const css = ([x, y]) => ({ x: box.x + (x / 768) * box.width, y: box.y + (1 - y / 1024) * box.height, id: 1 });
  const frames = () => page.evaluate(() => earFrames.count);
  const tap = async (p) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [css(p)] });
    const from = await frames();
    await page.waitForFunction((n) => earFrames.count >= n, from + 3);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForFunction((n) => earFrames.count >= n, from + 6);
  };
  const probe = (name) => page.evaluate((n) => earProbe(n), name);
  const at = async (name) => { const p = await probe(name); return [p.x, p.y]; };
  // The corner's button asks the parental gate first: once its card has popped in (the tick
  // still for 20 frames), a grown-up types the answer and the tick.
  const corner = async () => {
    await tap(await at('Corner_Button'));
    for (let last = null; ;) {
      const p = await probe('Gate_Key_Tick');
      if (p.x !== undefined && last && Math.abs(p.x - last.x) < 0.5 && Math.abs(p.y - last.y) < 0.5) break;
      last = p;
      const from = await frames();
      await page.waitForFunction((n) => earFrames.count >= n, from + 20);
    }
    const answer = await gateAnswer(probe);
    for (const key of [Math.floor(answer / 10), answer % 10, 'Tick']) await tap(await at(`Gate_Key_${key}`));
    await page.waitForFunction(() => earProbe('Gate_Panel').x === undefined);
  };
  return { tap, at, corner };
}

for (const [name, device] of Object.entries(devices)) {
  test(`the corner on the ${name}: its settings survive a reload`, async () => {
    const page = await env.browser.page(device);
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.goto(env.server.url);
    let t = await title(page);
    assert.equal(await page.evaluate(() => localStorage.getItem('earclinic.settings')), null,
      'a new page keeps nothing');
    await t.corner();
    await t.tap(await t.at('Corner_Music#2'));
    await t.tap(await t.at('Corner_Finger'));
    await page.screenshot({ path: path.join(shots, `corner_${name}.png`) });
    const kept = await page.evaluate(() => localStorage.getItem('earclinic.settings'));
    assert.match(kept, /^earclinic settings\t1\nsound\ton\nmusic\t0\.50\none finger\ton\nend\n$/m);
    assert.equal((await page.evaluate(() => EarAudio.gains())).music.toFixed(2), '0.35');

    await page.reload();
    t = await title(page);
    await t.tap([384, 160]); // nothing there: the gesture that lets the page's audio start
    const gains = await page.evaluate(() => EarAudio.gains());
    assert.equal(gains.music.toFixed(2), '0.35', 'the music is heard at half after the reload');
    await t.corner();
    await page.screenshot({ path: path.join(shots, `corner_${name}_reloaded.png`) });
    assert.deepEqual(problems, []);
    await page.context().close();
  });
}
