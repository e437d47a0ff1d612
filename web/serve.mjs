// Serves the built page as static files on localhost: node web/serve.mjs SITE_DIR [PORT]
// (PORT 0 picks a free one). Prints "serving http://127.0.0.1:PORT/" once it listens. Compresses
// with gzip when the browser accepts it, as a real host would.
import {createReadStream, promises as fs} from "node:fs";
import {createServer} from "node:http";
import {extname, join, normalize, sep} from "node:path";
import {createGzip} from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

export function serve(root, port) {
  const base = normalize(root) + sep;
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the site is served.
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await fs.stat(file)).isFile()) throw new Error("not a file");
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = {"Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache"};
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "") && extname(file) !== ".png";
    if (gzip) headers["Content-Encoding"] = "gzip";
    response.writeHead(200, headers);
    const stream = createReadStream(file);
    (gzip ? stream.pipe(createGzip()) : stream).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = "8080"] = process.argv.slice(2);
  const server = await serve(root, Number(port));
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
}
