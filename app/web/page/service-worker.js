// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The service worker of spiral-insert's page: keeps one whole version of the
// site, so that the page starts without a network after one visit. The files
// of the version, each with the SHA-256 of its bytes, are written in below
// when the site is packaged; so this script changes with every version, which
// is how the browser learns that there is a new one.
//
// A version is kept in a cache of its own and only file by file as checked
// against its hash: a download cut short, or a file of another version that a
// server has meanwhile, is never kept. The page is served from the cache only
// while it holds the whole version, else from the network. A new version is
// downloaded beside the old one and takes over, deleting the old, only when a
// page running the old one says it needs nothing more from it.
'use strict';

const Files = '@FILES@'; // [[path relative to this script, SHA-256 in hex], ...]
const Version = '@VERSION@';
const CachePrefix = 'spiral-insert-';
const CacheName = CachePrefix + Version;

const scope = new URL(self.registration.scope);
const pathOf = (file) => new URL(file, scope).pathname;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// One file of this version, from the network or, when the page has just
// downloaded it, from the browser's HTTP cache after a short "not modified";
// refused unless its bytes are this version's.
async function fetchChecked(file, sha256) {
  const response = await fetch(file, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== sha256)
    throw new Error(`${file}: the server has another version of it`);
  const type = response.headers.get('Content-Type');
  return new Response(bytes, { headers: type ? { 'Content-Type': type } : {} });
}

async function heldPaths(cache) {
  return new Set((await cache.keys()).map((request) => new URL(request.url).pathname));
}

// Adds whatever files of this version the cache lacks; throws, keeping what
// was already checked, when one cannot be had whole.
async function keepWhole() {
  const cache = await caches.open(CacheName);
  const held = await heldPaths(cache);
  const missing = Files.filter(([file]) => !held.has(pathOf(file)));
  const checked = await Promise.all(missing.map(async ([file, sha256]) => [file, await fetchChecked(file, sha256)]));
  for (const [file, response] of checked) await cache.put(file, response);
}

// The cache of this version, if it holds every file (storage may have been
// cleared since it was filled); else null.
async function wholeCache() {
  if (!(await caches.has(CacheName))) return null;
  const cache = await caches.open(CacheName);
  const held = await heldPaths(cache);
  return Files.every(([file]) => held.has(pathOf(file))) ? cache : null;
}

async function cachedOrFetched(request) {
  const cache = await wholeCache();
  // The page's own address stands for its index.html.
  const key = new URL(request.url).pathname === scope.pathname ? 'index.html' : request;
  return (cache && (await cache.match(key, { ignoreSearch: true }))) || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(keepWhole()));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(CachePrefix) && name !== CacheName)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(cachedOrFetched(request));
});

// From a page whose program runs: "keep" asks for the whole version again
// (after storage was cleared) and is answered {kept, version}; "take over"
// lets a new version, already whole, replace the old one now.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    self.skipWaiting();
  } else if (event.data === 'keep') {
    event.waitUntil(keepWhole().then(() => true, (error) => {
      console.warn(`spiral-insert is not kept for use without a network: ${error.message || error}`);
      return false;
    }).then((kept) => event.source.postMessage({ kept, version: Version })));
  }
});
