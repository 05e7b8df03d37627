// The page's service worker: every file of one build kept in one cache named
// for that build, so that after a first visit the game starts with no
// network, and a new build's files are fetched whole into a cache of their
// own before any of them is served. A page keeps the build it was opened
// with to its end: the new build takes over at the next visit, or at once on
// a page that has not started a game yet (the page asks then).
'use strict';

const kBuild = '@JEX_WEB_BUILD@';
const kCachePrefix = 'jexvorz-';
const kCache = kCachePrefix + kBuild;
const kFiles = [@JEX_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) =>
    // Past the browser's own cache, which may still hold an older build.
    cache.addAll(kFiles.map((name) => new Request(name, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(kCachePrefix) && n !== kCache)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own files from this build's cache (the page's address with
  // any query, such as ?seed=7, is index.html's); anything else (the level
  // editor's files), or a file the cache lost, from the network.
  const navigation = request.mode === 'navigate';
  const folder = new URL(request.url).pathname.endsWith('/');
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(navigation && folder ? 'index.html' : request, { ignoreSearch: navigation })
      .then((hit) => hit || fetch(request))));
});
