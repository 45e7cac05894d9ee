// The offline copy of the page: every file of one build (what the page
// needs to start, and what it links: the worksheets, the single file), kept
// in a cache named by that build, served before the network. The page
// registers this worker only once its first frame is shown, so that these
// downloads never hold that frame up.
'use strict';

const kVersion = '@VERSION@';
const kFiles = ['@FILES@'];

// One cache per build and per place the app is served from.
const kPrefix = 'cubenets ' + self.registration.scope + ' ';
const kCache = kPrefix + kVersion;

self.addEventListener('install', (event) => {
  // Checked with the server rather than taken from the browser's cache on
  // trust, so that the files are this build's; what the page has just
  // fetched comes back as "not modified" instead of crossing again.
  // The page itself is fetched once, as ./, and kept as index.html too.
  event.waitUntil(caches.open(kCache).then((cache) => Promise.all(kFiles.map(async (file) => {
    const response = await fetch(new Request(file, { cache: 'no-cache' }));
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
    if (file === './') await cache.put('index.html', response.clone());
    await cache.put(file, response);
  }))));
});

// A newer build takes over when a page on its selection screen asks it to
// (offline.js), or once no tab runs the old one.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(kPrefix) && name !== kCache)
      .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(request)));
});
