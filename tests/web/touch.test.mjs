// Two fingers in the page by real touches (CDP touch events) on a phone and a tablet: the
// ear-machine scan pinched to its end, a tattoo resized and back. Each play is recorded in the
// page (?record=1) and replayed by the harness headless on the desktop and inside a page: the two
// traces must be the same byte for byte, and the replay must start the sounds the live play
// started, in order, and pass through the scales the page showed. Then the phone's back button
// and the end of the game.
//
//   WEB_BUILD=build-web EARCLINIC=build/app/harness/earclinic node --test tests/web/
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { assertSameTrace, desktopTrace, gateAnswer, playInPage, servedPage, shotsDir } from './setup.mjs';

const shots = shotsDir('earclinic-touch-shots-');
const env = servedPage(before, after);

const devices = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
};

// A page of the game started in SCENE, recording, with raw touches at design points (y up).
async function open(device, query) {
  const page = await env.browser.page(devices[device]);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(`${env.server.url}?${query}`);
  await page.waitForFunction(() => window.earProbe && earProbe().scene !== '' && !earProbe().transition);
  // Every effect the page's speaker is asked to start, in order (by name: the pack's files are
  // Ogg or WAV where the game names its sounds .m4a).
  await page.evaluate(() => {
    window.effectsStarted = [];
    const play = EarAudio.playEffect;
    EarAudio.playEffect = (id, file, loop) => {
      window.effectsStarted.push(file.replace(/^.*\//, '').replace(/\.[a-z0-9]+$/, ''));
      return play(id, file, loop);
    };
  });
  const box = await page.locator('#canvas').boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const css = ([x, y], id) => ({ x: box.x + (x / 768) * box.width, y: box.y + (1 - y / 1024) * box.height, id });
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map((p, k) => css(p, k + 1)) });
  const pause = (ms) => page.waitForTimeout(ms);
  const tap = async (p) => { await touch('touchStart', [p]); await pause(50); await touch('touchEnd', []); };
  const probe = (n) => page.evaluate((m) => earProbe(m), n);
  // Where NAME is once it stayed on the screen for 40 drawn frames (at least 40 steps, 0.67 s of
  // game time: longer than the title's buttons wait before they jump in). Counted in frames, not
  // milliseconds, since a loaded machine runs the game late.
  const frames = () => page.evaluate(() => (window.earFrames ? earFrames.count : 0));
  const settled = async (name) => {
    for (;;) {
      const p = await probe(name);
      const from = await frames();
      await page.waitForFunction((n) => window.earFrames && earFrames.count >= n, from + 40);
      const q = await probe(name);
      const onScreen = q.fx > 0 && q.fx < 1 && q.fy > 0 && q.fy < 1;
      if (onScreen && Math.abs(p.x - q.x) < 0.5 && Math.abs(p.y - q.y) < 0.5) return q;
    }
  };
  return { page, problems, touch, tap, pause, probe, settled };
}

// The node's scale as the page left it, as checks of the replay (the probe gives 4 decimals).
const scaleNear = (node, scale) => [`expect node ${node} scalex > ${scale - 0.0001}`,
  `expect node ${node} scalex < ${scale + 0.0001}`];

// The page's recording of a live play, with CHECKS after it, replayed by the harness twice:
// headless on the desktop and inside the page (a page of its own, the recording handed to it).
// Both must hold every check and write the same trace, byte for byte. Returns the effects the
// replay started, in order, to compare with the live play's.
async function replay(recording, checks) {
  const header = recording.match(/^# Recorded in the earclinic page; replay with --seed (\d+)\.$/m);
  assert.ok(header, `no page recording's header in:\n${recording.slice(0, 200)}`);
  const seed = +header[1];
  const text = `${recording}frames 1\n${checks.join('\n')}\n`;
  const script = path.join(mkdtempSync(path.join(tmpdir(), 'earclinic-touch-')), 'recorded.txt');
  writeFileSync(script, text);
  const desktop = desktopTrace(script, seed);
  const web = await playInPage(env, 'recorded.txt', seed, { text });
  assert.equal(web.status, 0, web.errors);
  assertSameTrace(web.trace, desktop);
  return desktop.split('\n').filter((l) => l.includes('"ev":"effect"'))
    .map((l) => JSON.parse(l).file.replace(/\.[a-z0-9]+$/, ''));
}

for (const [device, together] of [['phone', true], ['tablet', false]]) {
  test(`on a ${device}, two fingers pinch the scan's ear small and the next button pulses`, async () => {
    const g = await open(device, 'start=Playarea_3_Ending&record=1');
    await g.tap([520, 728]); // the torch; then the machine slides in
    await g.pause(3000);
    await g.touch('touchStart', [[175, 309]]); // the gear along its rail
    for (let x = 170; x >= 60; x -= 5) {
      await g.touch('touchMove', [[x, 309]]);
      await g.pause(35);
    }
    await g.touch('touchEnd', []);
    await g.pause(800);
    // Both fingers in one event on the phone, one after the other on the tablet; the fingers
    // close in by whole and half design units (fractions of a CSS pixel on the phone).
    if (together) {
      await g.touch('touchStart', [[300, 430], [460, 430]]);
    } else {
      await g.touch('touchStart', [[300, 430]]);
      await g.pause(50);
      await g.touch('touchStart', [[300, 430], [460, 430]]);
    }
    for (let k = 1; k <= 80; ++k) {
      await g.touch('touchMove', [[300 + k, 430], [460 - k * (together ? 1 : 0.5), 430]]);
      await g.pause(30);
    }
    await g.touch('touchEnd', []);
    await g.pause(600);
    const pulse = [];
    for (let i = 0; i < 8; ++i) {
      pulse.push((await g.probe('Next_Button')).scale);
      await g.pause(50);
    }
    assert.ok(Math.max(...pulse) > 1.05, `the next button does not pulse: ${pulse}`);
    const ear = await g.probe('Ear_Big');
    await g.page.screenshot({ path: path.join(shots, `${device}_scan_pinched.png`) });
    assert.ok(ear.scale < 0.56, `the ear is still at ${ear.scale}`);
    const live = await g.page.evaluate(() => window.effectsStarted);
    assert.ok(live.includes('hhhhmmmmmm'), `no relief line: ${live}`);
    const recording = await g.page.evaluate(() => earRecording());
    assert.match(recording, /^start Playarea_3_Ending 1\n/);
    // A closing step of one design unit is half a CSS pixel on the phone: only the touches'
    // fractions let the first finger move by one unit (whole pixels move it by two). A loaded
    // machine merges some moves, so not all 80 need to show.
    const xs = recording.split('\n').filter((l) => l.startsWith('move2 ')).map((l) => +l.split(' ')[1]);
    const unitSteps = xs.filter((x, i) => i > 0 && x - xs[i - 1] === 1).length;
    assert.ok(unitSteps >= 20, `${unitSteps} one-unit steps in ${xs.length} two-finger moves`);
    assert.deepEqual(await replay(recording, scaleNear('@Ear_Big', ear.scale)), live);
    assert.deepEqual(g.problems, []);
  });

  test(`on a ${device}, two fingers spread a tattoo larger and close it back`, async () => {
    const g = await open(device, 'start=PlayArea_4&patient=3&record=1');
    await g.pause(1500);
    await g.tap([384, 65]); // the tattoo button
    await g.pause(1000);
    await g.tap([275, 70]); // tattoo 2 lands at (542.8, 377.1)
    await g.pause(600);
    const before = (await g.probe('Tattoos#2')).scale;
    // Finger 0 on the tattoo, finger 1 beside it; spread to 1.25 times the gap and back.
    const gap = (d) => [[540, 380], [540 + d, 380]];
    await g.touch('touchStart', gap(60).slice(0, 1));
    await g.pause(40);
    await g.touch('touchStart', gap(60));
    const moveThrough = async (from, to) => {
      for (let d = from; d !== to + Math.sign(to - from); d += Math.sign(to - from)) {
        await g.touch('touchMove', gap(d));
        await g.pause(30);
      }
      await g.pause(200); // the last move's frame
    };
    await moveThrough(61, 75);
    const largest = (await g.probe('Tattoos#2')).scale;
    await moveThrough(74, 60);
    await g.touch('touchEnd', []);
    await g.pause(300);
    const after = await g.probe('Tattoos#2');
    await g.page.screenshot({ path: path.join(shots, `${device}_tattoo.png`) });
    assert.ok(Math.abs(largest - 1.25 * before) < 0.01, `spread: ${before} -> ${largest}`);
    assert.ok(Math.abs(after.scale - before) < 0.01, `back: ${before} -> ${after.scale}`);
    assert.deepEqual([Math.round(after.x), Math.round(after.y)], [543, 377], 'resized, not dragged');
    // The spread and the close end at the tattoo's first size, so the replay is also held to the
    // page's largest scale, right after the recording's widest two-finger move.
    const lines = (await g.page.evaluate(() => earRecording())).split('\n');
    const gapOf = (l) => l.split(' ')[3] - l.split(' ')[1];
    const widest = lines.reduce((w, l, i) => (l.startsWith('move2 ') &&
      (w < 0 || gapOf(l) > gapOf(lines[w])) ? i : w), -1);
    assert.ok(widest >= 0, 'no two-finger move recorded');
    lines.splice(widest + 1, 0, ...scaleNear('@Tattoos#2', largest));
    const live = await g.page.evaluate(() => window.effectsStarted);
    assert.deepEqual(await replay(lines.join('\n'), scaleNear('@Tattoos#2', after.scale)), live);
    assert.deepEqual(g.problems, []);
  });
}

test('on a phone, the back button is the back key: the shelf goes back to the title, the title ends the game and its sound, and only then the page is left', async () => {
  const g = await open('phone', '');
  const play = await g.settled('Play_Button');
  await g.tap([play.x, play.y]);
  await g.page.waitForFunction(() => earProbe().scene === 'CharacterSelection' && !earProbe().transition);
  assert.ok(await g.page.evaluate(() => EarHistory.marked()), 'no history entry of the page');
  const url = g.page.url();
  await g.page.goBack({ waitUntil: 'commit' }).catch(() => null);
  await g.page.waitForFunction(() => earProbe().scene === 'MainScreen' && !earProbe().transition);
  assert.equal(g.page.url(), url, 'the back button left the page');
  await g.page.waitForFunction(() => EarHistory.marked());
  assert.equal(await g.page.evaluate(() => EarAudio.playing().music), true, 'the title tune');
  await g.page.goBack({ waitUntil: 'commit' }).catch(() => null);
  await g.page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display === 'block');
  assert.match(await g.page.textContent('#message'), /Thanks for playing/);
  await g.page.waitForFunction(() => EarAudio.state() === 'suspended');
  assert.deepEqual(await g.page.evaluate(() => EarAudio.playing()), { music: false, effects: 0 });
  assert.equal(g.page.url(), url);
  await g.page.screenshot({ path: path.join(shots, 'phone_ended.png') });
  await g.page.goBack({ waitUntil: 'commit' });
  assert.notEqual(g.page.url(), url, 'a back after the end leaves the page');
  assert.deepEqual(g.problems, []);
});

test("on a phone, the title's more button asks a grown-up first: a wrong digit opens nothing, the right answer opens the store's web search in a new tab", async () => {
  const g = await open('phone', '');
  const context = g.page.context();
  await context.route('https://play.google.com/**', (r) => r.fulfill({ body: 'the store' }));
  const tabs = [];
  context.on('page', (p) => tabs.push(p));
  const more = await g.settled('More_Button');
  const key = async (name) => {
    const k = await g.probe(name);
    await g.tap([k.x, k.y]);
    await g.pause(100);
  };
  await g.tap([more.x, more.y]);
  await g.settled('Gate_Key_Tick'); // the card has popped in
  await g.page.screenshot({ path: path.join(shots, 'phone_gate.png') });
  let answer = await gateAnswer(g.probe);
  await key(`Gate_Key_${(Math.floor(answer / 10) + 1) % 10}`);
  await g.page.waitForFunction(() => earProbe('Gate_Panel').x === undefined);
  await g.pause(500);
  assert.equal(tabs.length, 0, 'a wrong digit opened a tab');
  // The gate rests 3 s of game time after a failure (longer on a loaded machine): the more
  // button shows it again once the rest is over. Then a grown-up types the answer and the tick.
  for (let tries = 0; (await g.probe('Gate_Panel')).x === undefined; ++tries) {
    assert.ok(tries < 120, 'the gate did not show again');
    await g.tap([more.x, more.y]);
    await g.pause(500);
  }
  await g.settled('Gate_Key_Tick');
  answer = await gateAnswer(g.probe);
  await key(`Gate_Key_${Math.floor(answer / 10)}`);
  await key(`Gate_Key_${answer % 10}`);
  assert.equal(tabs.length, 0, 'the store opened before the tick');
  const [tab] = await Promise.all([context.waitForEvent('page'), key('Gate_Key_Tick')]);
  await tab.waitForURL(/play\.google\.com/);
  assert.equal(tab.url(), 'https://play.google.com/store/search?q=pub%3ABrimble&c=apps');
  assert.equal(await tab.evaluate(() => window.opener), null, 'the tab is detached');
  assert.equal((await g.probe()).scene, 'MainScreen');
  assert.deepEqual(g.problems, []);
});

test("on a tablet, the phone's back button closes the parental gate: nothing opens and the title plays on", async () => {
  const g = await open('tablet', '');
  const context = g.page.context();
  const tabs = [];
  context.on('page', (p) => tabs.push(p));
  const url = g.page.url();
  const more = await g.settled('More_Button');
  await g.tap([more.x, more.y]);
  await g.settled('Gate_Key_Tick');
  await g.page.screenshot({ path: path.join(shots, 'tablet_gate.png') });
  await g.page.goBack({ waitUntil: 'commit' }).catch(() => null);
  await g.page.waitForFunction(() => earProbe('Gate_Panel').x === undefined);
  assert.equal(g.page.url(), url, 'the back button left the page');
  assert.equal(tabs.length, 0);
  const play = await g.settled('Play_Button');
  await g.tap([play.x, play.y]);
  await g.page.waitForFunction(() => earProbe().scene === 'CharacterSelection' && !earProbe().transition);
  assert.deepEqual(g.problems, []);
});
