// What the browser test files share: the paths of the builds, the screenshots' folder, the
// page's server and the browser, opened before a file's tests and closed after them, and a script
// played by the harness inside the page and on the desktop.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve } from './browser.mjs';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const webBuild = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
export const earclinic = path.resolve(process.env.EARCLINIC ||
  path.join(root, 'build/app/harness/earclinic'));

// SHOTS=DIR keeps the screenshots there; else a fresh temporary folder named PREFIX...
export const shotsDir = (prefix) => process.env.SHOTS || mkdtempSync(path.join(tmpdir(), prefix));

// The served page (of DIR, the web build by default) and the browser for the tests of one
// file: { server, browser } once its `before` ran (node:test's before and after, handed in).
export function servedPage(before, after, dir = webBuild) {
  const env = { server: null, browser: null };
  before(async () => {
    env.server = await serve(dir);
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    env.server?.stop();
  });
  return env;
}

// Plays scripts/NAME with the harness inside the page (?script=); resolves to { status, errors,
// trace, shots }, with the pictures of the `shot` commands named in `shots` ({ width, height,
// rgba }). With `text`, the page's file system is handed that script as scripts/NAME before the
// game's main runs (a recording made in another page, say).
export async function playInPage(env, name, seed, { shots = [], text } = {}) {
  const page = await env.browser.page();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  if (text !== undefined) {
    await page.addInitScript(({ file, script }) => {
      // The page assigns its Module before earclinic.js declares it again: wrap the first one.
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (m) => {
          if (m && m !== module) {
            const init = m.onRuntimeInitialized;
            m.onRuntimeInitialized = function () {
              m.FS.writeFile(file, script);
              return init.apply(this, arguments);
            };
          }
          module = m;
        },
      });
    }, { file: `/scripts/${name}`, script: text });
  }
  await page.goto(`${env.server.url}?script=${encodeURIComponent(name)}&seed=${seed}`);
  await page.waitForFunction(() => window.harnessResult, null, { timeout: 120000 });
  const result = await page.evaluate((wanted) => {
    // Pictures cross as base64: a 768 x 1024 one as a plain array would take seconds.
    const encode = (bytes) => {
      let out = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        out += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(out);
    };
    const taken = window.harnessShots || {};
    return { ...window.harnessResult, frameTimes: undefined,
      shots: Object.fromEntries(wanted.filter((k) => taken[k]).map((k) => [k,
        { width: taken[k].width, height: taken[k].height, rgba: encode(taken[k].rgba) }])) };
  }, shots);
  for (const shot of Object.values(result.shots)) {
    shot.rgba = new Uint8Array(Buffer.from(shot.rgba, 'base64'));
  }
  await page.close();
  assert.deepEqual(problems, [], 'errors in the page');
  return result;
}

// SCRIPT played headless on the desktop with SEED; its trace. Throws when the run fails.
export function desktopTrace(script, seed) {
  const trace = path.join(mkdtempSync(path.join(tmpdir(), 'earclinic-trace-')), 'trace.jsonl');
  execFileSync(earclinic, ['--headless', '--script', script, '--seed', String(seed),
    '--trace', trace], { stdio: 'inherit' });
  return readFileSync(trace, 'utf8');
}

// The page's trace is the desktop's, byte for byte; else fails with the first line that differs.
export function assertSameTrace(browser, desktop) {
  if (browser === desktop) return;
  const a = browser.split('\n'), b = desktop.split('\n');
  let i = 0;
  while (i < a.length && a[i] === b[i]) ++i;
  assert.fail(`traces part at line ${i + 1}:\n  browser: ${a[i]}\n  desktop: ${b[i]}`);
}

// The answer of the parental gate that shows, read off its card's digits ("43+18=" is 61);
// probe(name) is the page's probe of a node.
export async function gateAnswer(probe) {
  const digit = async (n) => +(await probe(`Gate_Question#${n}`)).image.match(/(\d)\.png$/)[1];
  return 10 * (await digit(1)) + (await digit(2)) + 10 * (await digit(4)) + (await digit(5));
}
