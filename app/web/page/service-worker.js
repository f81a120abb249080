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
// server has meanwhile, is never kept. The kept files are checked again
// whenever a page is opened, so that one changed in the cache since (by a
// script of the same origin, or damaged) is dropped and fetched again. The
// page is served from the cache only while it holds the whole version, else
// from the network. A new version is downloaded beside the old one and takes
// over, deleting the old, only when a page running the old one says it needs
// nothing more from it.
'use strict';

// [[path relative to this script, SHA-256 of its bytes, and for a packed
// file the SHA-256 of what it unpacks to], ...]
const Files = '@FILES@';
const Version = '@VERSION@';

const scope = new URL(self.registration.scope);
const pathOf = (file) => new URL(file, scope).pathname;

// Two copies of the site may share an origin (say /spiral-insert/ and
// /spiral-insert-beta/): each names its caches for its own scope, and
// deletes only those.
const CachePrefix = `spiral-insert ${scope.pathname} `;
const CacheName = CachePrefix + Version;

const fileAt = new Map(Files.map((entry) => [pathOf(entry[0]), entry]));

async function sha256(bytes) {
  const digest = await crypto.subtle.digest('SHA-256', bytes);
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Whether `bytes` are this version's `file`. A server that declares a packed
// file's compression as its transfer's (Content-Encoding: gzip) has the
// browser unpack it on the way: its unpacked content is this version's too.
async function isThisVersions([, packed, unpacked], bytes) {
  const hash = await sha256(bytes);
  return hash === packed || hash === unpacked;
}

// One file of this version, from the network or, when the page has just
// downloaded it, from the browser's HTTP cache after a short "not modified";
// refused unless its bytes are this version's. Kept as it came, packed or
// unpacked: the page takes either.
async function fetchChecked(entry) {
  const [file] = entry;
  const response = await fetch(file, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  const bytes = await response.arrayBuffer();
  if (!(await isThisVersions(entry, bytes))) throw new Error(`${file}: the server has another version of it`);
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
  const checked = await Promise.all(missing.map(async (entry) => [entry[0], await fetchChecked(entry)]));
  for (const [file, response] of checked) await cache.put(file, response);
}

// Drops every kept file whose bytes are no longer this version's; true if
// one was.
async function dropChanged(cache) {
  let dropped = false;
  for (const request of await cache.keys()) {
    const entry = fileAt.get(new URL(request.url).pathname);
    const bytes = await (await cache.match(request)).arrayBuffer();
    if (!entry || !(await isThisVersions(entry, bytes))) {
      await cache.delete(request);
      dropped = true;
    }
  }
  return dropped;
}

// The kept files checked, and those dropped fetched again where there is a
// network; once when this worker starts, and again whenever a page is opened.
let checking = null;
function checkKept() {
  checking = (async () => {
    if (!(await caches.has(CacheName))) return;
    if (await dropChanged(await caches.open(CacheName)))
      await keepWhole().catch((error) => console.warn(`spiral-insert's kept copy is damaged: ${error.message || error}`));
  })();
  return checking;
}

// The cache of this version, if it holds every file (storage may have been
// cleared since it was filled, or a damaged file dropped); else null.
async function wholeCache() {
  if (!(await caches.has(CacheName))) return null;
  const cache = await caches.open(CacheName);
  const held = await heldPaths(cache);
  return Files.every(([file]) => held.has(pathOf(file))) ? cache : null;
}

// What the page's address shows when the kept copy has lost a file and the
// network cannot give the page either: never a mix of versions.
function damagedPage() {
  const text = 'Копия программы, сохранённая в браузере для работы без сети, повреждена, ' +
    'а без сети загрузить её заново нельзя. Подключитесь к сети и попробуйте снова.';
  const html = '<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Спиральная вставка</title></head>' +
    '<body data-state="failed" style="font-family: sans-serif; background: #d4d0c8; text-align: center; padding: 2em">' +
    '<main id="notice"><h1>Спиральная вставка</h1>' +
    `<p id="message" class="error" role="status" style="color: #a00000">${text}</p>` +
    '<button id="restart" type="button" onclick="location.reload()">Попробовать снова</button></main></body></html>';
  return new Response(html, { headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

async function cachedOrFetched(request) {
  const opening = request.mode === 'navigate';
  await (opening || !checking ? checkKept() : checking);
  const cache = await wholeCache();
  // The page's own address stands for its index.html.
  const key = new URL(request.url).pathname === scope.pathname ? 'index.html' : request;
  const kept = cache && (await cache.match(key, { ignoreSearch: true }));
  if (kept) return kept;
  try {
    return await fetch(request);
  } catch (error) {
    // A cache that is there but not whole has lost a file since it was whole.
    if (opening && !cache && (await caches.has(CacheName))) return damagedPage();
    throw error;
  }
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
// lets a new version, already whole, replace the old one now (also from a
// page whose kept version could not start).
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
