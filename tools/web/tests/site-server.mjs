// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// A static server for the tests of the site's offline use and for the
// benchmark: like Python's http.server it sends every file as it is, never
// compressed, and answers a revalidation of an unchanged file with "not
// modified"; besides, it counts what it sends, can be pointed at another
// version of the site at the same address, can lose the connection halfway
// through a file, as a failing network does, and can declare the packed
// files' compression as their transfer's, as some servers do.
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.json': 'application/json',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.gz': 'application/gzip', '.txt': 'text/plain; charset=utf-8',
};

// Serves `root` on 127.0.0.1; resolves to the server, whose fields can be
// changed as it runs:
//   root       the site's folder
//   cut        {file, after}: the file whose transfer stops after that many bytes
//   gzipDeclared  true: every .gz file is sent with "Content-Encoding: gzip",
//              which has the browser unpack it
//   sent       {file: bytes of bodies sent}, since the last reset()
//   requests   {file: [status, ...]}, likewise
export async function serveSite(root) {
  const site = { root, cut: null, gzipDeclared: false, sent: {}, requests: {} };
  const server = createServer((request, response) => answer(site, request, response));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.port = server.address().port;
  site.reset = () => { site.sent = {}; site.requests = {}; };
  site.totalSent = () => Object.values(site.sent).reduce((a, b) => a + b, 0);
  site.close = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return site;
}

function answer(site, request, response) {
  let file = decodeURIComponent(new URL(request.url, 'http://host').pathname).replace(/^\/+/, '');
  if (file === '' || file.endsWith('/')) file += 'index.html';
  const full = path.resolve(site.root, file);
  const record = (status, bytes = 0) => {
    (site.requests[file] ||= []).push(status);
    site.sent[file] = (site.sent[file] || 0) + bytes;
  };
  if (!full.startsWith(path.resolve(site.root) + path.sep) || !statSync(full, { throwIfNoEntry: false })?.isFile()) {
    record(404);
    response.writeHead(404).end();
    return;
  }
  const body = readFileSync(full);
  const etag = `"${createHash('sha256').update(body).digest('hex').slice(0, 32)}"`;
  if (request.headers['if-none-match'] === etag) {
    record(304);
    response.writeHead(304, { ETag: etag }).end();
    return;
  }
  const type = Types[path.extname(file)] || 'application/octet-stream';
  const encoding = site.gzipDeclared && file.endsWith('.gz') ? { 'Content-Encoding': 'gzip' } : {};
  response.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length, ETag: etag, ...encoding });
  if (site.cut?.file === file) {
    record(200, site.cut.after);
    response.write(body.subarray(0, site.cut.after), () => response.destroy());
    return;
  }
  record(200, body.length);
  response.end(body);
}
