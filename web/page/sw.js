// Keeps the site working offline, and fast from the second visit on: every
// file of the site is answered from the cache, and the network is asked
// only for what the cache lacks. site-files.js, written by the build, lists
// the files with a hash of each: a new build changes it, so the browser,
// which compares the worker's scripts at each visit, installs this worker
// again, and it fetches only the files whose hash changed, keeping the rest.
// A site is published file by file, so a visit may find the new list beside
// files of the old build: a version is installed only when every file's
// bytes are the ones its list names. Until then the version in use stays
// whole, and the next visit tries again.
'use strict';

importScripts('site-files.js');

const PREFIX = 'velkaro-';
const CACHE = PREFIX + self.siteVersion;
// Kept beside each file: the hash of its bytes, as site-files.js gives it.
const HASH = 'X-Velkaro-Hash';
// A file of a new version that has not come in this time fails the install,
// which the next visit tries again.
const FETCH_DEADLINE_MS = 60000;

// The hash the build writes of a file: the first 16 hex digits of SHA-256,
// here the browser's own, which a worker always has (it runs only over HTTPS
// or from localhost).
async function hashOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('').slice(0, 16);
}

// `answer` as a response to keep, if its bytes have the hash the list
// names; null otherwise.
async function checked(hash, answer) {
  const bytes = await answer.arrayBuffer();
  if ((await hashOf(bytes)) !== hash) return null;
  const headers = new Headers(answer.headers);
  headers.set(HASH, hash);
  return new Response(bytes, {status: answer.status, headers});
}

// The file `name` of hash `hash` as kept by an earlier version, if any; its
// bytes are checked again, as a cache written by an older worker may hold
// what it never checked.
async function kept(name, hash) {
  for (const cacheName of await caches.keys()) {
    if (!cacheName.startsWith(PREFIX)) continue;
    const answer = await (await caches.open(cacheName)).match(name);
    if (answer && answer.headers.get(HASH) === hash) {
      const whole = await checked(hash, answer);
      if (whole) return whole;
    }
  }
  return null;
}

// The file from the network, with its hash, if its bytes are the file the
// list names. The browser's own cache may answer, after asking the server
// whether it changed.
async function fetched(name, hash) {
  const answer =
      await fetch(name, {cache: 'no-cache', signal: AbortSignal.timeout(FETCH_DEADLINE_MS)});
  if (!answer.ok) throw new Error(`${name}: ${answer.status}`);
  const whole = await checked(hash, answer);
  if (!whole) throw new Error(`${name}: not the file of version ${self.siteVersion}`);
  return whole;
}

// The file `name` of hash `hash` checked, as [name, answer], from a cache or
// the network.
const wholeFile =
    async ([name, hash]) => [name, (await kept(name, hash)) || (await fetched(name, hash))];

// Every file is fetched and checked before any is kept: a version that
// cannot be had whole leaves no cache of its own, and the one in use is
// not touched.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = await Promise.all(Object.entries(self.siteFiles).map(wholeFile));
    const created = !(await caches.has(CACHE));
    try {
      const cache = await caches.open(CACHE);
      await Promise.all(files.map(([name, answer]) => cache.put(name, answer)));
    } catch (error) {
      if (created) await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The cache the worker answers from, opened at its first answer and kept
// for its life: a start asks for some twenty files at once, and each open
// is one more round to the browser's storage. Not before: opening creates
// the cache, which an install that fails must find absent to leave none.
let answering = null;
const answeringCache = () => (answering ??= caches.open(CACHE));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page, whatever case its address names, is index.html.
  const last = url.pathname.split('/').pop();
  const name = request.mode === 'navigate' && last === '' ? 'index.html' : last;
  if (!Object.hasOwn(self.siteFiles, name)) return;
  event.respondWith((async () => {
    const answer = await (await answeringCache()).match(name);
    return answer || fetch(request);
  })());
});
