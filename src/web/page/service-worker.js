// Keeps the page's own files for use offline: they are stored when the page
// is installed and served from the store first, the network asked only for
// what the store lacks. Nothing but the page's folder is ever stored.
'use strict';

const STORE = 'zorvantic-page-v1';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'zorvantic.js', 'manifest.webmanifest', 'icon-192.png',
  'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // The stores of other versions of the page go.
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== STORE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  // The address's query (?lang=, ?today=, a person) changes nothing the
  // store holds.
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((stored) => stored || fetch(event.request)));
});
