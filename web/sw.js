// Brelloq's service worker: the first visit stores the whole game, so later visits start at once
// and play offline. The build stamps BUILD_ID with a hash of the files below; a new build installs
// a new store and drops the old one.
const BUILD_ID = "@BUILD_ID@";
const STORE = "brelloq-" + BUILD_ID;
const FILES = [
  "./",
  "index.html",
  "manifest.webmanifest",
  "brelloq.js",
  "brelloq.wasm",
  "brelloq.data",
  "icons/icon-192.png",
  "icons/icon-512.png",
];

self.addEventListener("install", (event) => {
  // Revalidated with the server, so a new build never stores an older file from the HTTP cache.
  const requests = FILES.map((file) => new Request(file, {cache: "no-cache"}));
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("brelloq-") && name !== STORE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the store (the page's query, such as ?trace=1, does not matter);
// anything else goes to the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(STORE)
      .then((store) => store.match(event.request, {ignoreSearch: true}))
      .then((stored) => stored || fetch(event.request)));
});
