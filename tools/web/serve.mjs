// Serves the browser build (build-web/) on 127.0.0.1 only. Files of the build folder's top level
// only, by a name of plain characters; anything else is 404. Used by tools/web/run and the test.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { join } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// Starts serving `root` on `port` (0: any free one); resolves to the server once it listens.
export function serve(root, port = 0) {
  const server = createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name = new URL(request.url, "http://127.0.0.1").pathname.slice(1);
    if (name === "") name = "index.html";
    const dot = name.lastIndexOf(".");
    const type = dot > 0 ? types[name.slice(dot)] : undefined;
    if (!/^[A-Za-z0-9_-]+\.[a-z]+$/.test(name) || !type) {
      response.writeHead(404).end();
      return;
    }
    const path = join(root, name);
    let info;
    try {
      info = statSync(path);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (!info.isFile()) {
      response.writeHead(404).end();
      return;
    }
    // Revalidated every time, so a new build is never hidden by the browser's cache, and an
    // unchanged one comes from it.
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = { "Content-Type": type, "Cache-Control": "no-cache", ETag: tag };
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Length": info.size });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(path).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

// node serve.mjs ROOT [PORT]: serves until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2];
  const port = Number(process.argv[3] ?? 8024);
  const server = await serve(root, port);
  console.log(`ShuttleDuel is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
}
