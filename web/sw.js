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
  // Past the browser's HTTP cache, so that the files are this build's.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(
    kFiles.map((file) => new Request(file, { cache: 'reload' })))));
});

// A new build takes over once no tab runs the old one, so that no page
// mixes the files of two builds.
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
