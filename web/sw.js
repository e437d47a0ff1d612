// Brelloq's service worker: it stores the whole game, so later visits start at once and play
// offline. The page registers it after the first frame, when the browser already holds every
// file, so storing them costs no second download: the files named after their content come from
// the HTTP cache or from the previous version's store, and the page and the manifest are only
// revalidated. BUILD_ID is a hash of the stored files, stamped by the build.
//
// The first version takes over at once. A later one waits until the page asks for it (the player
// tapped the update line on the home screen) or until no page of the old one is open.
const BUILD_ID = "@BUILD_ID@";
const STORE = "brelloq-" + BUILD_ID;
const PAGE = "./";
const FILES = [
  PAGE,
@STORED_FILES@
];
// Named after their content (brelloq.0123456789abcdef.wasm): the same name is the same bytes.
const contentNamed = /\.[0-9a-f]{16}\.[a-z0-9]+$/;

async function earlierCopy(url) {
  for (const name of await caches.keys()) {
    if (!name.startsWith("brelloq-") || name === STORE) continue;
    const stored = await (await caches.open(name)).match(url);
    if (stored) return stored;
  }
  return undefined;
}

async function fetchToStore(file) {
  const request = new Request(file);
  if (contentNamed.test(file)) {
    const stored = await earlierCopy(request.url);
    if (stored) return [request, stored];
    // The browser's HTTP cache holds it when the page has just loaded it.
    return [request, await fetch(request)];
  }
  // The page and the manifest keep their names: revalidated (a 304 when the browser has them).
  return [request, await fetch(request, {cache: "no-cache"})];
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const fetched = await Promise.all(FILES.map(fetchToStore));
    for (const [request, response] of fetched) {
      if (!response.ok) throw new Error(`${request.url}: HTTP ${response.status}`);
    }
    const store = await caches.open(STORE);
    await Promise.all(fetched.map(([request, response]) => store.put(request, response)));
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener("message", (event) => {
  // Kept alive until the browser has it in hand, or a worker stopped meanwhile would drop it.
  if (event.data === "update") event.waitUntil(self.skipWaiting());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith("brelloq-") && name !== STORE).map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The page's own address, with or without index.html and whatever its query (?trace=1).
function isThePage(url) {
  const scope = new URL(self.registration.scope).pathname;
  const path = new URL(url).pathname;
  return path === scope || path === scope + "index.html";
}

// The game's own files come from the store (the store holds one answer per file, whatever the
// encoding); anything else goes to the network, and other sites' requests (the ads') are not
// touched at all.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const store = await caches.open(STORE);
    const stored = isThePage(request.url) ? await store.match(PAGE) : await store.match(request, {ignoreSearch: true, ignoreVary: true});
    return stored || fetch(request);
  })());
});
