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

// The address of an open page of this app, ./ when there is none.
async function pageAddress() {
  const page = new URL('./', self.registration.scope);
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const found = windows.map((client) => new URL(client.url)).find((url) =>
    url.origin === page.origin &&
    (url.pathname === page.pathname || url.pathname === page.pathname + 'index.html'));
  return found ? found.href.replace(/#.*$/, '') : './';
}

self.addEventListener('install', (event) => {
  // Checked with the server rather than taken from the browser's cache on
  // trust, so that the files are this build's; what the page has just
  // fetched comes back as "not modified" instead of crossing again.
  // The page itself is kept as ./ and as index.html, asked for at the
  // address the page was opened at (?aids=1, say), which the browser has.
  event.waitUntil(Promise.all([caches.open(kCache), pageAddress()]).then(([cache, page]) =>
    Promise.all(kFiles.map(async (file) => {
      const request = new Request(file === './' ? page : file, { cache: 'no-cache' });
      const response = await fetch(request);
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
