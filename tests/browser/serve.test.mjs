// The page's server (web/serve.mjs) on a small site of its own: malformed requests, encodings,
// validators and caching.
//   node --test tests/browser/serve.test.mjs
import assert from "node:assert/strict";
import {mkdtempSync, mkdirSync, rmSync, writeFileSync} from "node:fs";
import {request} from "node:http";
import {connect} from "node:net";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, test} from "node:test";
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from "node:zlib";

import {serve} from "../../web/serve.mjs";

const page = Buffer.from("<!doctype html><title>page</title>" + "x".repeat(2000));
const code = Buffer.from("console.log('code');\n".repeat(200));
const icon = Buffer.from([0x89, 0x50, 0x4e, 0x47, 1, 2, 3]);
let folder;
let server;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "brelloq-serve-"));
  mkdirSync(join(folder, "icons"));
  for (const [name, bytes, compressed] of [["index.html", page, true], ["brelloq.0123456789abcdef.js", code, true],
    ["icons/icon.png", icon, false]]) {
    writeFileSync(join(folder, name), bytes);
    if (!compressed) continue;
    writeFileSync(join(folder, name + ".br"), brotliCompressSync(bytes));
    writeFileSync(join(folder, name + ".gz"), gzipSync(bytes));
  }
  server = await serve(folder);
});

after(() => {
  server?.closeAllConnections();
  server?.close();
  rmSync(folder, {recursive: true, force: true});
});

// One request, the path sent as written; the body as received (still encoded).
function get(path, {method = "GET", headers = {}} = {}) {
  return new Promise((resolve, reject) => {
    const outgoing = request({host: "127.0.0.1", port: server.address().port, path, method, headers}, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    });
    outgoing.on("error", reject);
    outgoing.end();
  });
}

async function assertAlive() {
  assert.equal((await get("/")).status, 200, "the server stopped answering");
}

test("malformed requests get a 400 and the server goes on", async () => {
  const malformed = ["//", "/%", "/%E0%A4%A", "/../index.html", "/icons/../index.html", "/%2e%2e/index.html",
    "/icons%2Ficon.png", "/a\\b", "/index.html%00", "/./index.html", "/icons//icon.png", "http://127.0.0.1/", "*"];
  for (const path of malformed) {
    const response = await get(path);
    assert.equal(response.status, 400, path);
    await assertAlive();
  }
  // Not HTTP at all.
  const answer = await new Promise((resolve) => {
    const socket = connect(server.address().port, "127.0.0.1", () => socket.write("GARBAGE \x00\r\n\r\n"));
    let text = "";
    socket.on("data", (chunk) => (text += chunk));
    socket.on("close", () => resolve(text));
  });
  assert.match(answer, /^HTTP\/1\.1 400/);
  await assertAlive();
});

test("other methods, missing files and folders", async () => {
  const cases = [
    {path: "/", method: "POST", status: 405},
    {path: "/missing.js", status: 404},
    {path: "/icons/", status: 404},
    {path: "/index.html?trace=1", status: 200},
  ];
  for (const {path, method, status} of cases) assert.equal((await get(path, {method})).status, status, `${method || "GET"} ${path}`);
  const head = await get("/brelloq.0123456789abcdef.js", {method: "HEAD", headers: {"Accept-Encoding": "br"}});
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(Number(head.headers["content-length"]), brotliCompressSync(code).length);
});

test("the precompressed twin the browser takes, with its length, Vary and a strong ETag of its own", async () => {
  const decoders = {br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes};
  const cases = [
    {accept: "gzip, deflate, br", path: "/", encoding: "br", original: page},
    {accept: "gzip", path: "/brelloq.0123456789abcdef.js", encoding: "gzip", original: code},
    {accept: "br;q=0, gzip;q=0.5", path: "/", encoding: "gzip", original: page},
    {accept: "*", path: "/", encoding: "br", original: page},
    {accept: "", path: "/", encoding: "identity", original: page},
    {accept: "br", path: "/icons/icon.png", encoding: "identity", original: icon, varies: false},
  ];
  const tags = new Set();
  for (const {accept, path, encoding, original, varies = true} of cases) {
    const {status, headers, body} = await get(path, {headers: {"Accept-Encoding": accept}});
    const what = `${path} with "${accept}"`;
    assert.equal(status, 200, what);
    assert.equal(headers["content-encoding"] || "identity", encoding, what);
    assert.equal(Number(headers["content-length"]), body.length, what);
    assert.deepEqual(decoders[encoding](body), original, what);
    assert.equal(headers.vary, varies ? "Accept-Encoding" : undefined, what);
    assert.match(headers.etag, /^"[^"]+"$/, what);
    tags.add(`${path} ${encoding} ${headers.etag}`);
  }
  // One tag per file and encoding, and no two alike.
  assert.equal(new Set([...tags].map((entry) => entry.split(" ")[2])).size, tags.size);
});

test("a matching ETag gets a 304; caching is immutable only for files named after their content", async () => {
  for (const {path, cache} of [{path: "/", cache: "no-cache"}, {path: "/brelloq.0123456789abcdef.js", cache: "public, max-age=31536000, immutable"}]) {
    const first = await get(path, {headers: {"Accept-Encoding": "br"}});
    assert.equal(first.headers["cache-control"], cache, path);
    const again = await get(path, {headers: {"Accept-Encoding": "br", "If-None-Match": `"other", ${first.headers.etag}`}});
    assert.equal(again.status, 304, path);
    assert.equal(again.body.length, 0, path);
    assert.equal(again.headers.etag, first.headers.etag, path);
    // The gzip twin is another representation: its tag does not match the brotli one's.
    const otherEncoding = await get(path, {headers: {"Accept-Encoding": "gzip", "If-None-Match": first.headers.etag}});
    assert.equal(otherEncoding.status, 200, path);
  }
});
