// The page's files kept by the browser, so that the page, served over HTTP(S),
// opens with no network and installs as an app. Each build of the site has
// a version of its own (the build writes it in, from the files' contents):
// a new site is fetched whole before it is used and the old one forgotten
// then, so that the page never mixes the files of two builds.
'use strict';

const VERSION = '@SITE_VERSION@';
const FILES = @SITE_FILES@;
const CACHE = `vlnoskop-${VERSION}`;

self.addEventListener('install', (event) => {
  // Past the browser's own cache: the files of this version, not older copies.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(['./', ...FILES].map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vlnoskop-') && k !== CACHE)
        .map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The site's own files from the cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(request)));
});
