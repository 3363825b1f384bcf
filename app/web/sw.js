// The page's service worker (make web-dist fills in BUILD and FILES): the build it belongs to,
// kept whole in a cache of its own, so that a second visit needs no network.
//
// - install: every file of the build into the build's cache; one failed or cut-short download
//   fails the install, and the build that was there keeps playing from its own cache.
// - once installed it takes over from the next load (the page running now keeps the files it
//   has), and the caches of every other build are removed.
// - fetch: the build's files from its cache, the page for any query string (?dpr=, ?start=);
//   anything else goes to the network as if there were no worker.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'earclinic-' + BUILD;
const PAGE = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // cache.addAll stores nothing unless every response is whole and OK; the sizes are checked
    // too, so a proxy's truncated body cannot become the build.
    const responses = await Promise.all(FILES.map(async (file) => {
      const response = await fetch(new Request(file.name, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
      const body = await response.clone().arrayBuffer();
      if (body.byteLength !== file.size) {
        throw new Error(`${file.name}: ${body.byteLength} bytes, not ${file.size}`);
      }
      return [file.name, response];
    }));
    for (const [name, response] of responses) await cache.put(name, response);
    await self.skipWaiting();
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('earclinic-') && key !== CACHE) await caches.delete(key);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const url = new URL(request.url);
    const key = request.mode === 'navigate' || url.pathname === new URL(PAGE).pathname ||
      url.href === PAGE + 'index.html' ? PAGE : url.origin + url.pathname;
    return (await cache.match(key)) || fetch(request);
  })());
});
