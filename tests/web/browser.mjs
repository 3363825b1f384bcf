// Headless Chromium on the browser build, for the web tests and the benchmark.
//
// Chromium is Debian's, found on PATH (or CHROMIUM=PATH); playwright-core only drives it and never
// downloads a browser. It starts with background networking, component updates and sync off and
// a fresh profile, since this machine's closed network would make those connections slow or
// flaky; WebGL runs on SwiftShader, the software GPU every headless Chromium has.
import { chromium } from 'playwright-core';
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';

export function findChromium() {
  if (process.env.CHROMIUM) return existsSync(process.env.CHROMIUM) ? process.env.CHROMIUM : null;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim() || null;
    } catch { /* not this one */ }
  }
  return null;
}

// Serves DIR on 127.0.0.1 at a free port; resolves to { url, stop }.
export function serve(dir) {
  const here = path.dirname(new URL(import.meta.url).pathname);
  const server = spawn('python3', [path.join(here, '../../tools/serve_web.py'), dir, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

// Launches the browser (playwright gives it a fresh, empty profile of its own); resolves to
// { browser, page(options), close }. page() opens a page in a context of its own, so each test
// chooses its viewport, pixel ratio and touch.
const args = [
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-default-apps', '--mute-audio',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
];

function chromiumPath() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH');
  return executablePath;
}

// A browser context on a profile kept in DIR, as a player's is: Chromium installs apps only
// from such a profile, never from a fresh context's (which it treats as incognito).
export function persistentContext(dir, options = {}) {
  return chromium.launchPersistentContext(dir, { executablePath: chromiumPath(), headless: true,
    args, ...options });
}

export async function launch() {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const contexts = [];
  return {
    browser,
    page: async (options = {}) => {
      const context = await browser.newContext(options);
      contexts.push(context);
      return context.newPage();
    },
    close: async () => {
      for (const c of contexts) await c.close().catch(() => {});
      await browser.close();
    },
  };
}
