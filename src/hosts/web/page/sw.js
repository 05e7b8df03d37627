// The page's service worker: every file of one build kept in one cache named
// for that build, so that after a first visit the game starts with no
// network, and a new build's files are fetched whole into a cache of their
// own before any of them is served. A page keeps the build it was opened
// with to its end: the new build takes over at the next visit, or at once on
// a page that has not started a game yet (the page asks then).
//
// The level editor's files join the cache once the editor has been opened
// (it asks), not at a first visit of the game: most players never open it,
// and it would add two fifths to a first visit's download. Each is checked
// against this build's digest before it is kept, so an editor of another
// build never sits beside this build's game; once kept, each new build keeps
// its own editor at its install.
'use strict';

const kBuild = '@JEX_WEB_BUILD@';
const kCachePrefix = 'jexvorz-';
const kCache = kCachePrefix + kBuild;
const kFiles = [@JEX_WEB_FILES@];
// The editor's files and their SHA-256 digests, as this build made them.
const kEditorFiles = {@JEX_WEB_EDITOR_FILES@};
const kEditorPage = 'editor.html';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file as this build made it, or null: first as the browser has it (the
// editor's page has just fetched it), then past the browser's own cache.
async function fetchOfThisBuild(name) {
  for (const cache of ['default', 'no-cache']) {
    const response = await fetch(new Request(name, { cache }));
    if (!response.ok) continue;
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest === kEditorFiles[name]) return response;
  }
  return null;
}

// Keeps every file of the editor, or none (the server holds another build:
// that build's worker keeps its own).
async function keepEditor() {
  const cache = await caches.open(kCache);
  const names = Object.keys(kEditorFiles);
  const kept = await Promise.all(names.map((name) => cache.match(name)));
  if (kept.every(Boolean)) return;
  const fetched = await Promise.all(names.map(fetchOfThisBuild));
  if (fetched.some((r) => r === null)) return;
  await Promise.all(names.map((name, i) => cache.put(name, fetched[i])));
}

// An earlier build kept the editor: the player uses it.
async function editorWasKept() {
  for (const name of await caches.keys()) {
    if (name.startsWith(kCachePrefix) && name !== kCache && await (await caches.open(name)).match(kEditorPage)) {
      return true;
    }
  }
  return false;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) =>
    // Checked with the server past the browser's own cache, which may still
    // hold an older build (a file just fetched by the page is not sent again).
    cache.addAll(kFiles.map((name) => new Request(name, { cache: 'no-cache' }))))
    .then(editorWasKept)
    // (an editor not kept now is kept at its next opening)
    .then((used) => used && keepEditor().catch(() => {})));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(kCachePrefix) && n !== kCache)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data === 'keep-editor') event.waitUntil(keepEditor().catch(() => {}));
});

// What an editor page not yet kept says with no network.
function editorNotKept() {
  const text = '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Jex`s Vorz level editor</title>' +
    '</head><body><p>The level editor is not kept on this device yet: open it once with the network on, ' +
    'and from then on it opens without.</p><p><a href="index.html">Play the game</a></p></body></html>';
  return new Response(text, { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's own files from this build's cache (the page's address with
  // any query, such as ?seed=7, is index.html's; the editor's, editor.html's);
  // anything else, or a file the cache lost, from the network.
  const navigation = request.mode === 'navigate';
  const folder = url.pathname.endsWith('/');
  const editor = navigation && url.pathname.endsWith('/' + kEditorPage);
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(navigation && folder ? 'index.html' : request, { ignoreSearch: navigation })
      .then((hit) => hit || fetch(request).catch((e) => {
        if (editor) return editorNotKept();
        throw e;
      }))));
});
