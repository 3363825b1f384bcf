// The static site of make web-dist as an installed app: the manifest Chromium would install, the
// service worker's second visit with no network, a new build taking over and the old one's files
// leaving the cache; and the page's design area, undistorted at the largest 3:4 that fits.
//
//   WEB_BUILD=build-web node --test tests/web/app.test.mjs   (make web-dist first)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { persistentContext, serve } from './browser.mjs';
import { decodePng } from './pixels.mjs';
import { root, servedPage, shotsDir, webBuild } from './setup.mjs';

const dist = path.join(webBuild, 'dist');
const shots = shotsDir('earclinic-app-shots-');
const env = servedPage(before, after, dist);

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };

async function open(url, options = phone) {
  const page = await env.browser.page(options);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  return { page, problems };
}

// Taps NAME where the page shows it, through the canvas's box.
async function tapOn(page, name) {
  const box = await page.locator('#canvas').boundingBox();
  const p = await page.evaluate((n) => earProbe(n), name);
  assert.ok(p.fx !== undefined, `no ${name} in ${p.scene}`);
  await page.touchscreen.tap(box.x + p.fx * box.width, box.y + p.fy * box.height);
}
const until = (page, scene) => page.waitForFunction(
  (s) => earProbe().scene === s && !earProbe().transition, scene, { timeout: 20000 });

// Every URL in every cache of the page's origin.
const cached = (page) => page.evaluate(async () => {
  const out = [];
  for (const key of await caches.keys()) {
    for (const r of await (await caches.open(key)).keys()) out.push(r.url);
  }
  return out;
});

test('the site is served as a static host would: kept for good when hashed, revalidated else, compressed as asked', async () => {
  const wasm = readdirSync(dist).find((f) => /^earclinic\.[0-9a-f]{12}\.wasm$/.test(f));
  const get = (file, headers = {}) => fetch(new URL(file, env.server.url), { headers });
  const hashed = await get(wasm, { 'Accept-Encoding': 'gzip, br' });
  assert.equal(hashed.headers.get('cache-control'), 'public, max-age=31536000, immutable');
  assert.equal(hashed.headers.get('content-type'), 'application/wasm');
  assert.equal(hashed.headers.get('content-encoding'), 'br');
  assert.equal(hashed.headers.get('vary'), 'Accept-Encoding');
  // fetch decodes what it was sent: the brotli file holds the wasm's very bytes.
  assert.deepEqual(Buffer.from(await hashed.arrayBuffer()), readFileSync(path.join(dist, wasm)));
  assert.equal((await get(wasm, { 'Accept-Encoding': 'gzip' })).headers.get('content-encoding'),
    'gzip');
  assert.equal((await get(wasm, { 'Accept-Encoding': 'identity' })).headers.get('content-encoding'),
    null);
  for (const file of ['', 'sw.js', 'manifest.webmanifest']) {
    const r = await get(file);
    assert.equal(r.headers.get('cache-control'), 'no-cache', file);
    const again = await get(file, { 'If-None-Match': r.headers.get('etag') });
    assert.equal(again.status, 304, file);
  }
  assert.equal((await get('manifest.webmanifest')).headers.get('content-type'),
    'application/manifest+json');
  for (const file of ['../../etc/passwd', '%2e%2e/%2e%2e/etc/passwd', 'icons', 'nothing.js']) {
    assert.equal((await get(file)).status, 404, file);
  }
});

test('the manifest is installable and its icons load at their sizes', async (t) => {
  const profile = mkdtempSync(path.join(tmpdir(), 'earclinic-profile-'));
  const context = await persistentContext(profile, phone);
  t.after(async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(env.server.url);
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  assert.match(url, /manifest\.webmanifest$/);
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
  const sizes = await page.evaluate((icons) => Promise.all(icons.map((icon) =>
    new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => resolve(`no ${icon.src}`);
      img.src = icon.src;
    }))), manifest.icons);
  assert.deepEqual(sizes, manifest.icons.map((i) => i.sizes));
  assert.deepEqual(problems, []);
});

test('a second visit plays with no network', async () => {
  const { page, problems } = await open(env.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'served by the worker');
  await page.waitForTimeout(1600); // the buttons land
  await tapOn(page, 'Play_Button');
  await until(page, 'CharacterSelection');
  assert.deepEqual(problems, []);
});

test('a new build takes over on the next load and the old one leaves the cache', async () => {
  // Build B: the same game, its script one comment longer, so every hash it depends on changes.
  const work = mkdtempSync(path.join(tmpdir(), 'earclinic-update-'));
  const webB = path.join(work, 'web-b');
  for (const f of ['index.html', 'earclinic.js', 'earclinic.wasm', 'earclinic.data']) {
    cpSync(path.join(webBuild, f), path.join(webB, f));
  }
  appendFileSync(path.join(webB, 'earclinic.js'), '\n// build B\n');
  const distB = path.join(work, 'dist-b');
  execFileSync('python3', [path.join(root, 'tools/web_dist.py'), webB,
    path.join(root, 'build/icons'), distB], { stdio: 'ignore' });
  const script = (dir) => readdirSync(dir).find((f) => /^earclinic\.[0-9a-f]{12}\.js$/.test(f));
  const [a, b] = [script(dist), script(distB)];
  assert.notEqual(a, b);

  // One origin serving A, then B: the site's folder changes under the same server.
  const site = path.join(work, 'site');
  const publish = (from) => {
    rmSync(site, { recursive: true, force: true });
    cpSync(from, site, { recursive: true });
  };
  publish(dist);
  const server = await serve(site);
  try {
    const { page, problems } = await open(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    publish(distB);
    // The first load after B is out still plays A, from the cache, and fetches B behind it.
    await page.reload();
    await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
    // B's worker has taken over once A's cache is gone and B's is there.
    for (let waited = 0; ; waited += 250) {
      const urls = await cached(page);
      if (urls.some((u) => u.endsWith(b)) && !urls.some((u) => u.endsWith(a))) break;
      assert.ok(waited < 60000, `B never took over: ${urls.join(' ')}`);
      await page.waitForTimeout(250);
    }
    await page.reload();
    await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
    assert.equal(await page.evaluate(() => earFiles['earclinic.js']), b, 'B plays');
    await page.waitForTimeout(1600);
    await tapOn(page, 'Play_Button');
    await until(page, 'CharacterSelection');
    const urls = await cached(page);
    assert.ok(urls.some((u) => u.endsWith(b)), 'B is cached');
    assert.deepEqual(urls.filter((u) => u.endsWith(a)), [], "A's files are gone");
    assert.deepEqual(problems, []);
  } finally {
    server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});

test('a build that fails to download leaves the old one playing', async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'earclinic-broken-'));
  const site = path.join(work, 'site');
  cpSync(dist, site, { recursive: true });
  const server = await serve(site);
  try {
    const { page, problems } = await open(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = await cached(page);
    // A new worker whose build's script arrives shorter than its list says (an upload or a
    // download cut short).
    const worker = path.join(site, 'sw.js');
    const text = readFileSync(worker, 'utf8');
    const script = readdirSync(site).find((f) => /^earclinic\.[0-9a-f]{12}\.js$/.test(f));
    const size = readFileSync(path.join(site, script)).length;
    const broken = text.replace(/const BUILD = '[0-9a-f]+'/, "const BUILD = 'broken'")
      .replace(`{"name": "${script}", "size": ${size}}`, `{"name": "${script}", "size": ${size + 1}}`);
    assert.notEqual(broken.indexOf(`"size": ${size + 1}`), -1, 'the list names the script');
    writeFileSync(worker, broken);
    for (const f of ['sw.js.gz', 'sw.js.br']) rmSync(path.join(site, f));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()
      .catch(() => {})));
    await page.waitForTimeout(500);
    await page.reload();
    await page.waitForFunction(() => window.earProbe && earProbe().scene === 'MainScreen');
    assert.deepEqual((await cached(page)).sort(), before.sort(), 'the old build is kept whole');
    assert.ok(!(await page.evaluate(() => caches.has('earclinic-broken'))));
    await page.waitForTimeout(1600);
    await tapOn(page, 'Play_Button');
    await until(page, 'CharacterSelection');
    assert.deepEqual(problems, []);
  } finally {
    server.stop();
    rmSync(work, { recursive: true, force: true });
  }
});

test('on a phone the design area is 3:4 in either orientation, and its bands take no touch', async () => {
  const { page, problems } = await open(`${env.server.url}?record=1`);
  const box = async () => page.locator('#canvas').boundingBox();
  const fitted = async ([w, h]) => {
    const b = await box();
    const expect = w * 4 > h * 3 ? { width: h * 3 / 4, height: h } : { width: w, height: w * 4 / 3 };
    assert.ok(Math.abs(b.width - expect.width) < 1 && Math.abs(b.height - expect.height) < 1,
      `${JSON.stringify(b)} in ${w} x ${h}`);
    assert.ok(Math.abs(b.x - (w - b.width) / 2) < 1 && Math.abs(b.y - (h - b.height) / 2) < 1,
      'centred');
    return b;
  };
  await fitted([390, 844]);
  // At pixel ratio 2 the buffer would be 780 x 1040: the art's 768 x 1024 is enough.
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [768, 1024]);
  await page.waitForTimeout(1600);
  await page.screenshot({ path: path.join(shots, 'phone_portrait_title.png') });
  // The bands are the colours of the title's edges beside them: the sky above, the grass below.
  const px = decodePng(await page.screenshot());
  const at = (x, y) => Array.from(px.rgba.subarray((y * px.width + x) * 4, (y * px.width + x) * 4 + 3));
  const near = (p, q) => p.every((v, i) => Math.abs(v - q[i]) < 40);
  for (const [band, edge] of [[20, 2 * 162 + 4], [1668, 2 * 682 - 4]]) {
    assert.ok(near(at(390, band), at(390, edge)), `band ${at(390, band)} by its edge ${at(390, edge)}`);
  }

  for (const [x, y] of [[195, 60], [195, 800], [5, 140]]) await page.touchscreen.tap(x, y);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => earProbe().scene), 'MainScreen');
  assert.doesNotMatch(await page.evaluate(() => earRecording()), /^down /m, 'no touch in a band');
  await tapOn(page, 'Play_Button');
  await until(page, 'CharacterSelection');

  // Landscape: upright and letterboxed, and playable; then back without a restart.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  await fitted([844, 390]);
  await page.waitForTimeout(1700);
  await page.screenshot({ path: path.join(shots, 'phone_landscape_shelf.png') });
  await tapOn(page, 'Thumb#2');
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(300);
  await fitted([390, 844]);
  assert.equal(await page.evaluate(() => earProbe().scene), 'CharacterSelection', 'no restart');
  assert.match(await page.evaluate(() => earRecording()), /^down /m);
  assert.deepEqual(problems, []);
});

test('?fit=stretch stretches the design area over the window, each axis capped at the art', async () => {
  const { page } = await open(`${env.server.url}?fit=stretch`);
  const b = await page.locator('#canvas').boundingBox();
  assert.deepEqual([b.x, b.y, b.width, b.height], [0, 0, 390, 844]);
  assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [768, 1024]);
  // A forced ratio is kept as it is, past the cap.
  const forced = await open(`${env.server.url}?dpr=2`);
  assert.deepEqual(await forced.page.evaluate(() => [canvas.width, canvas.height]), [780, 1040]);
});
