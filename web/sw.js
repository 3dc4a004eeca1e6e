// Keeps the game for play with no network: at install every file of this
// version is fetched, checked against its sum and kept under the version's
// name, all or nothing, so two versions never mix. A new version waits until a
// start finds no other page of the game open (web/loader.js asks), then the
// old one is dropped.
'use strict';
const Site = { version: 'dev', build: 'dev', files: {} };
const Name = `edgewright-${Site.version}`;
const scope = new URL(self.registration.scope);

async function sum(buffer) {
  const d = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keep() {
  const cache = await caches.open(Name);
  try {
    await Promise.all(Object.entries(Site.files).map(async ([file, want]) => {
      const url = new URL(file, scope);
      const res = await fetch(url, { cache: 'no-store' });
      if (!res.ok) throw new Error(`${file}: ${res.status}`);
      if ((await sum(await res.clone().arrayBuffer())) !== want) throw new Error(`${file} is not of version ${Site.version}`);
      await cache.put(url, res);
    }));
  } catch (e) {
    await caches.delete(Name);
    throw e;
  }
}

self.addEventListener('install', (e) => e.waitUntil(keep()));

self.addEventListener('activate', (e) => e.waitUntil((async () => {
  for (const name of await caches.keys()) if (name.startsWith('edgewright-') && name !== Name) await caches.delete(name);
})()));

// A page closed just before this start may linger a moment among the open ones.
const LingerMs = 1500;

self.addEventListener('message', (e) => {
  if (e.data !== 'take') return;
  e.waitUntil((async () => {
    let alone = false;
    for (const end = Date.now() + LingerMs; !alone && Date.now() < end;) {
      alone = (await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).length <= 1;
      if (!alone) await new Promise((r) => setTimeout(r, 100));
    }
    e.ports[0]?.postMessage(alone);
    // Not waited for here: taking over waits for this event to end.
    if (alone) self.skipWaiting();
  })());
});

self.addEventListener('fetch', (e) => {
  const req = e.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const file = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!(file in Site.files)) return;
  e.respondWith((async () => {
    const kept = await caches.match(new URL(file, scope), { cacheName: Name });
    return kept ?? fetch(req);
  })());
});
