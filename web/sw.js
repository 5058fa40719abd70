// The offline copy of the page: this build's files, cached when the worker installs and served
// from the cache first (their names carry their content's hash, so a cached file is never stale).
// The page itself (index.html) comes from the network while there is one, else from the cache.
// A new build's worker caches its files beside the old ones and waits; it takes over once no page
// runs the old build (the next start), and only then drops the old files, so an open page keeps
// every file it may still fetch. scripts/web/page.py fills in the list and the version.
'use strict';
const version = /*@VERSION@*/ 'unbuilt';
const files = /*@FILES@*/ [];
const cacheName = 'veldrano-' + version;
const scope = self.registration.scope;
const versioned = new Set(files.map((f) => new URL(f, scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(['./', ...files])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('veldrano-') && k !== cacheName).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page of this build, whatever its query string (?lang=ja...).
function cachedPage() {
  return caches.open(cacheName).then((cache) => cache.match(scope)).then((hit) => hit || caches.match(scope));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => cachedPage().then((hit) => hit || Response.error())));
    return;
  }
  url.search = '';
  if (!versioned.has(url.href)) return; // anything else (input scripts, the sample server) as usual
  // Any build's copy will do: the same name is the same content.
  event.respondWith(caches.match(url.href).then((hit) => hit || fetch(request)));
});
