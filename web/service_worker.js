// Keeps the page's files so that it opens and plays without the network. Each build names its cache
// after the files it holds: a new build's worker fills a cache of its own and drops the old ones.
const cacheName = '@QUADERFLUCHT_CACHE@';
const files = [@QUADERFLUCHT_FILES@];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName)
        .then((cache) => cache.addAll(files))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The network first, so a new build shows as soon as it is served; the kept files when it fails.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(fetch(event.request).catch(async () => {
        const kept = await caches.match(event.request, { cacheName, ignoreSearch: true });
        return kept ?? Response.error();
    }));
});
