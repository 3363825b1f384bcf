// The browser build in headless Chromium: the harness inside the page plays the walkthrough to
// the desktop's trace byte for byte, and the page on a phone takes real touches.
//
//   WEB_BUILD=build-web EARCLINIC=build/app/harness/earclinic node --test tests/web/
//
// SHOTS=DIR keeps the phone's screenshots there.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { assertSameTrace, desktopTrace, earclinic, playInPage, root, servedPage, shotsDir }
  from './setup.mjs';
import { distance, readPng } from './pixels.mjs';

const shots = shotsDir('earclinic-web-shots-');
const env = servedPage(before, after);

test('the walkthrough played in the page gives the desktop trace, byte for byte', async () => {
  const seed = 7;
  const web = await playInPage(env, 'walkthrough.txt', seed);
  assert.equal(web.status, 0, web.errors);
  const desktop = desktopTrace(path.join(root, 'scripts/walkthrough.txt'), seed);
  assert.ok(desktop.split('\n').length > 500, 'a whole walkthrough');
  assertSameTrace(web.trace, desktop);
});

test('the page draws the title, its liquid grid, a cross fade midway and the shelf as the desktop does', async () => {
  const names = ['frames_title', 'frames_liquid', 'frames_fade', 'frames_shelf'];
  const web = await playInPage(env, 'frames.txt', 1, { shots: names });
  assert.equal(web.status, 0, web.errors);
  const dir = mkdtempSync(path.join(tmpdir(), 'earclinic-frames-'));
  execFileSync(earclinic, ['--headless', '--script', path.join(root, 'scripts/frames.txt'),
    '--shots', dir], { stdio: 'inherit' });
  for (const name of names) {
    assert.ok(web.shots[name], `no ${name} from the page`);
    const d = distance(web.shots[name], readPng(path.join(dir, `${name}.png`)));
    console.log(`${name}: mean difference ${d.mean.toFixed(3)}, ${(d.far * 100).toFixed(4)}% far off`);
    // What is left is SDL's software rasteriser (seams, nearest texels) against WebGL's.
    assert.ok(d.mean < 2.5 && d.far < 0.004, `${name}: ${JSON.stringify(d)}`);
  }
});

test('a failing script reports its line in the page as on the desktop', async () => {
  const web = await playInPage(env, 'no_such_script.txt', 1);
  assert.equal(web.status, 2);
  assert.match(web.errors, /no_such_script\.txt/);
});

test('the page refuses a patient it does not have, and a pixel ratio past its bounds', async () => {
  for (const patient of ['99', 'abc', '0', '1.5']) {
    const page = await env.browser.page();
    await page.goto(`${env.server.url}?start=PlayArea_1&patient=${patient}`);
    await page.waitForFunction(() => document.getElementById('message').style.display === 'block');
    assert.match(await page.locator('#message').textContent(), /\?patient= must be a whole number 1\.\.4/,
      `?patient=${patient}`);
    await page.close();
  }
  // A ratio of 1e9 would ask for a drawing buffer of gigapixels: the page's own ratio is kept.
  const page = await env.browser.page({ viewport: { width: 390, height: 844 } });
  await page.goto(`${env.server.url}?dpr=1e9`);
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [390, 520]);
  await page.close();
});

// A phone: 390 x 844 CSS pixels at pixel ratio 2, touch only.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };

test('on a phone, real touches play through the title and the shelf', async () => {
  const page = await env.browser.page(phone);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(env.server.url);
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  // The design area at the phone's width and centred, its drawing buffer the art's pixels.
  const box = await page.locator('#canvas').boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 162, 390, 520]);
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [768, 1024]);
  const tapOn = async (name) => {
    const p = await page.evaluate((n) => earProbe(n), name);
    assert.ok(p.fx !== undefined, `no ${name} in ${p.scene}`);
    await page.touchscreen.tap(box.x + p.fx * box.width, box.y + p.fy * box.height);
  };
  const until = (scene) => page.waitForFunction(
    (s) => earProbe().scene === s && !earProbe().transition, scene, { timeout: 15000 });

  await page.waitForTimeout(1600); // the buttons land
  await page.screenshot({ path: path.join(shots, 'phone_title.png') });
  await tapOn('Play_Button');
  await until('CharacterSelection');
  // The first touch let the page start its audio: the title's tune plays.
  assert.deepEqual(await page.evaluate(() => [EarAudio.state(), EarAudio.playing().music]),
    ['running', true]);
  await page.waitForTimeout(1700); // the thumbnails slide in
  await page.screenshot({ path: path.join(shots, 'phone_shelf.png') });
  await tapOn('Thumb#4');
  await page.waitForTimeout(3200); // the patient walks in
  await page.screenshot({ path: path.join(shots, 'phone_patient.png') });
  await tapOn('Patient');
  await until('PlayArea_1');
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, 'phone_phase1.png') });
  assert.deepEqual(problems, []);
});

test('a two-finger pinch on the canvas leaves the page at zoom 1', async () => {
  const page = await env.browser.page(phone);
  await page.goto(env.server.url);
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  const box = await page.locator('#canvas').boundingBox();
  const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  const cdp = await page.context().newCDPSession(page);
  // The browser's own pinch gesture, and the same spread as raw touches the game sees: either
  // zooms a page without the protections (to 2.5 and 5 in Chromium 156).
  await cdp.send('Input.synthesizePinchGesture', { x: cx, y: cy, scaleFactor: 2.5,
    relativeSpeed: 800, gestureSourceType: 'default' });
  const touch = (type, d) => cdp.send('Input.dispatchTouchEvent', { type,
    touchPoints: type === 'touchEnd' ? [] : [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }] });
  await touch('touchStart', 20);
  for (let d = 25; d <= 150; d += 5) {
    await touch('touchMove', d);
    await page.waitForTimeout(16);
  }
  await touch('touchEnd', 0);
  await page.waitForTimeout(300);
  const view = await page.evaluate(() => ({ scale: visualViewport.scale,
    scrollX: window.scrollX, scrollY: window.scrollY }));
  assert.deepEqual(view, { scale: 1, scrollX: 0, scrollY: 0 });
});

test('the speaker overlaps effects, pauses and resumes them and sets both volumes', async () => {
  const page = await env.browser.page();
  await page.goto(env.server.url);
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  await page.mouse.click(5, 5); // a gesture: the page may start its audio
  const state = (code) => page.evaluate(code);
  await state(() => {
    EarAudio.musicOp(0);
    EarAudio.playEffect(9001, '/assets/Aahh.ogg', true);
    EarAudio.playEffect(9002, '/assets/Awesome.ogg', true);
  });
  await page.waitForFunction(() => EarAudio.playing().effects === 2);
  await state(() => EarAudio.effectOp(9001, 1));
  assert.equal(await state(() => EarAudio.playing().effects), 1, 'one paused');
  await state(() => EarAudio.effectOp(9001, 2));
  assert.equal(await state(() => EarAudio.playing().effects), 2, 'resumed');
  await state(() => { EarAudio.volume(true, 0.25); EarAudio.volume(false, 0.5); });
  assert.deepEqual(await state(() => EarAudio.gains()), { music: 0.25, effects: 0.5 });
  await state(() => EarAudio.stopAllEffects());
  assert.equal(await state(() => EarAudio.playing().effects), 0, 'all stopped');
});
