// Serves the built page as static files:
//   node web/serve.mjs SITE_DIR [PORT] [--host HOST] [--cert FILE --key FILE]
// PORT 0 picks a free one; HOST is 127.0.0.1 unless given (0.0.0.0 listens on every interface).
// With a certificate and its key it speaks HTTPS. Prints "serving http(s)://HOST:PORT/" once it
// listens.
//
// It answers as a careful host would: the build's precompressed .br and .gz files by
// Accept-Encoding (never compressing on the fly), Content-Length, a strong ETag per encoding with
// 304s for a match, a year of immutable caching for the files whose names carry a hash of their
// content, and revalidation for everything else (the page, the worker, the manifest). Only GET
// and HEAD of files inside the site are served; a malformed request gets a 400 and the server
// goes on.
import {createHash} from "node:crypto";
import {createReadStream, readFileSync, promises as fs} from "node:fs";
import {createServer as createHttpServer} from "node:http";
import {createServer as createHttpsServer} from "node:https";
import {extname, join, resolve} from "node:path";
import {pathToFileURL} from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".ttf": "font/ttf",
  ".data": "application/octet-stream",
};

// In the order we prefer them; the build makes both for every file worth compressing.
const encodings = [
  {name: "br", suffix: ".br"},
  {name: "gzip", suffix: ".gz"},
];

// brelloq.0123456789abcdef.wasm: the build names a file after its content, so it never changes.
const contentNamed = /\.[0-9a-f]{16}\.[a-z0-9]+$/;
const immutable = "public, max-age=31536000, immutable";

// The request target as the site's relative path, "" for the site's root; null when it is not a
// plain path of files: not origin-form, bad percent-encoding, empty, "." or ".." segments, or
// characters no file name here has.
export function sitePath(target) {
  if (typeof target !== "string" || !target.startsWith("/")) return null;
  let path = target.replace(/[?#].*$/s, "").slice(1);
  if (path === "") return "";
  // "/icons/" names a folder, as "/icons" does.
  if (path.endsWith("/")) path = path.slice(0, -1);
  const names = [];
  for (const segment of path.split("/")) {
    let name;
    try {
      name = decodeURIComponent(segment);
    } catch {
      return null;
    }
    if (name === "" || name === "." || name === ".." || /[/\\\x00-\x1f\x7f]/.test(name)) return null;
    names.push(name);
  }
  return names.join("/");
}

// The encodings the client takes, from Accept-Encoding ("br;q=1.0, gzip, *;q=0").
function acceptedEncodings(header) {
  const accepted = new Set();
  const refused = new Set();
  for (const part of (header || "").split(",")) {
    const [token, ...parameters] = part.trim().toLowerCase().split(";");
    if (!token) continue;
    const quality = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    (quality && Number(quality.slice(2)) === 0 ? refused : accepted).add(token);
  }
  return (name) => !refused.has(name) && (accepted.has(name) || (accepted.has("*") && !refused.has("*")));
}

// If-None-Match holds `tag` ("*" or a list; the comparison is weak, as for GET it must be).
function matches(ifNoneMatch, tag) {
  if (!ifNoneMatch) return false;
  const strip = (t) => t.trim().replace(/^W\//, "");
  return ifNoneMatch.split(",").some((candidate) => candidate.trim() === "*" || strip(candidate) === tag);
}

async function statFile(path) {
  try {
    const stat = await fs.stat(path);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

export function serve(root, {port = 0, host = "127.0.0.1", cert, key} = {}) {
  const base = resolve(root);
  const tags = new Map();  // file path -> {size, mtimeMs, tag}: hashed once per version of a file

  async function strongTag(path, stat) {
    const known = tags.get(path);
    if (known && known.size === stat.size && known.mtimeMs === stat.mtimeMs) return known.tag;
    const hash = createHash("sha256");
    for await (const chunk of createReadStream(path)) hash.update(chunk);
    const tag = `"${hash.digest("base64url").slice(0, 27)}"`;
    tags.set(path, {size: stat.size, mtimeMs: stat.mtimeMs, tag});
    return tag;
  }

  // The file for a site path and its best encoding for this request; null when there is none.
  async function choose(relative, acceptEncoding) {
    let path = join(base, relative);
    let stat = await statFile(path);
    if (!stat) {
      const index = join(path, "index.html");
      stat = await statFile(index);
      path = index;
    }
    if (!stat) return null;
    const takes = acceptedEncodings(acceptEncoding);
    let compressed = false;
    for (const encoding of encodings) {
      const variant = await statFile(path + encoding.suffix);
      if (!variant) continue;
      compressed = true;
      if (takes(encoding.name)) return {path: path + encoding.suffix, type: path, stat: variant, encoding: encoding.name, varies: true};
    }
    return {path, type: path, stat, encoding: null, varies: compressed};
  }

  async function answer(request, response) {
    const head = request.method === "HEAD";
    if (request.method !== "GET" && !head) {
      response.writeHead(405, {"Allow": "GET, HEAD", "Content-Length": 0}).end();
      return {status: 405, bytes: 0};
    }
    const relative = sitePath(request.url);
    if (relative === null) {
      response.writeHead(400, {"Content-Length": 0}).end();
      return {status: 400, bytes: 0};
    }
    const file = await choose(relative, request.headers["accept-encoding"]);
    if (!file) {
      response.writeHead(404, {"Content-Length": 0}).end();
      return {status: 404, bytes: 0};
    }
    const tag = await strongTag(file.path, file.stat);
    const headers = {
      "Cache-Control": contentNamed.test(file.type) ? immutable : "no-cache",
      "ETag": tag,
      "Last-Modified": file.stat.mtime.toUTCString(),
    };
    if (file.varies) headers["Vary"] = "Accept-Encoding";
    if (matches(request.headers["if-none-match"], tag)) {
      response.writeHead(304, headers).end();
      return {status: 304, bytes: 0};
    }
    headers["Content-Type"] = types[extname(file.type)] || "application/octet-stream";
    headers["Content-Length"] = file.stat.size;
    if (file.encoding) headers["Content-Encoding"] = file.encoding;
    response.writeHead(200, headers);
    if (head) {
      response.end();
      return {status: 200, bytes: 0, encoding: file.encoding};
    }
    await new Promise((done, fail) => {
      const stream = createReadStream(file.path);
      stream.on("error", fail);
      response.on("close", done);
      stream.pipe(response);
    });
    return {status: 200, bytes: file.stat.size, encoding: file.encoding};
  }

  const listener = (request, response) => {
    answer(request, response).then(
      // For tests and benchmarks: what went out for which request ("served" on the server).
      (outcome) => server.emit("served", {url: request.url, path: sitePath(request.url), ...outcome}),
      (error) => {
        // A file that vanished mid-answer, a reset connection: this request ends, the server goes on.
        if (!response.headersSent) {
          response.writeHead(500, {"Content-Length": 0}).end();
        } else {
          response.destroy();
        }
        console.error(`serve: ${request.method} ${request.url}: ${error.message}`);
      });
  };
  const server = cert ? createHttpsServer({cert, key}, listener) : createHttpServer(listener);
  // Requests that are not HTTP at all: a 400 where the socket can still take one.
  server.on("clientError", (error, socket) => {
    if (socket.writable && !socket.writableEnded) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    else socket.destroy();
  });
  return new Promise((resolveServer, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolveServer(server));
  });
}

function parseArguments(args) {
  const options = {host: "127.0.0.1", port: 8080};
  const positional = [];
  for (let i = 0; i < args.length; ++i) {
    const flag = args[i];
    if (["--host", "--cert", "--key"].includes(flag)) {
      if (i + 1 >= args.length) throw new Error(`${flag} needs a value`);
      options[flag.slice(2)] = args[++i];
    } else if (flag.startsWith("--")) {
      throw new Error(`unknown option ${flag}`);
    } else {
      positional.push(flag);
    }
  }
  if (positional.length < 1 || positional.length > 2) throw new Error("usage: serve.mjs SITE_DIR [PORT] [--host HOST] [--cert FILE --key FILE]");
  options.root = positional[0];
  if (positional[1] !== undefined) {
    options.port = Number(positional[1]);
    if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) throw new Error(`bad port ${positional[1]}`);
  }
  if (Boolean(options.cert) !== Boolean(options.key)) throw new Error("--cert and --key go together");
  return options;
}

if (import.meta.url === pathToFileURL(process.argv[1] || "").href) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
    if (options.cert) {
      options.cert = readFileSync(options.cert);
      options.key = readFileSync(options.key);
    }
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(2);
  }
  const server = await serve(options.root, options);
  const scheme = options.cert ? "https" : "http";
  const shown = options.host.includes(":") ? `[${options.host}]` : options.host;
  console.log(`serving ${scheme}://${shown}:${server.address().port}/`);
}
