// What the browser test files share: the paths of the builds, the screenshots' folder, and the
// page's server and the browser, opened before a file's tests and closed after them.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve } from './browser.mjs';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const webBuild = path.resolve(process.env.WEB_BUILD || path.join(root, 'build-web'));
export const earclinic = path.resolve(process.env.EARCLINIC ||
  path.join(root, 'build/app/harness/earclinic'));

// SHOTS=DIR keeps the screenshots there; else a fresh temporary folder named PREFIX...
export const shotsDir = (prefix) => process.env.SHOTS || mkdtempSync(path.join(tmpdir(), prefix));

// The served page and the browser for the tests of one file: { server, browser } once its
// `before` ran (node:test's before and after, handed in).
export function servedPage(before, after) {
  const env = { server: null, browser: null };
  before(async () => {
    env.server = await serve(webBuild);
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    env.server?.stop();
  });
  return env;
}
