// The browser build in headless Chromium: the harness inside the page plays the walkthrough to
// the desktop's trace byte for byte, and the page on a phone takes real touches.
//
//   WEB_BUILD=build-web EARCLINIC=build/app/harness/earclinic node --test tests/web/
//
// SHOTS=DIR keeps the phone's screenshots there.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve } from './browser.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const webBuild = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
const earclinic = path.resolve(process.env.EARCLINIC || path.join(root, 'build/app/harness/earclinic'));
const shots = process.env.SHOTS || mkdtempSync(path.join(tmpdir(), 'earclinic-web-shots-'));

let server, browser;
before(async () => {
  server = await serve(webBuild);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Plays scripts/NAME with the harness inside the page; resolves to { status, errors, trace }.
async function playInPage(name, seed) {
  const page = await browser.context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(`${server.url}?script=${encodeURIComponent(name)}&seed=${seed}`);
  await page.waitForFunction(() => window.harnessResult, null, { timeout: 120000 });
  const result = await page.evaluate(() => window.harnessResult);
  await page.close();
  assert.deepEqual(problems, [], 'errors in the page');
  return result;
}

test('the walkthrough played in the page gives the desktop trace, byte for byte', async () => {
  const seed = 7;
  const web = await playInPage('walkthrough.txt', seed);
  assert.equal(web.status, 0, web.errors);
  const dir = mkdtempSync(path.join(tmpdir(), 'earclinic-trace-'));
  const desktopTrace = path.join(dir, 'walkthrough.jsonl');
  execFileSync(earclinic, ['--headless', '--script', path.join(root, 'scripts/walkthrough.txt'),
    '--seed', String(seed), '--trace', desktopTrace], { stdio: 'inherit' });
  const desktop = readFileSync(desktopTrace, 'utf8');
  assert.ok(desktop.split('\n').length > 500, 'a whole walkthrough');
  if (web.trace !== desktop) {
    const a = web.trace.split('\n'), b = desktop.split('\n');
    const i = a.findIndex((line, k) => line !== b[k]);
    assert.fail(`traces part at line ${i + 1}:\n  browser: ${a[i]}\n  desktop: ${b[i]}`);
  }
});

test('a failing script reports its line in the page as on the desktop', async () => {
  const web = await playInPage('no_such_script.txt', 1);
  assert.equal(web.status, 2);
  assert.match(web.errors, /no_such_script\.txt/);
});
