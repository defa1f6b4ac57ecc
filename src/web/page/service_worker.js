// Keeps the lesson's files for use without a network: each request goes to
// the network first and refreshes the copy kept; without a network the copy
// answers. A new version of the files brings a new worker (VERSION).
const VERSION = '/* version */';
const CACHE = `prozent-${VERSION}`;
const FILES = [
  './',
  'index.html',
  'prozent.js',
  'prozent.wasm',
  'manifest.webmanifest',
  'prozent.svg',
  'apple-touch-icon.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name)))
      )
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        }
        return response;
      })
      .catch(() =>
        caches
          .match(event.request, { ignoreSearch: true })
          .then((kept) => kept || Promise.reject(new Error('offline')))
      )
  );
});
