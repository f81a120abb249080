// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The site ships Qt, Emscripten's runtime and the Liberation faces inside the
// program: their licence texts must be served beside it, reachable from the
// page, every link whole.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

let server;
before(async () => {
  server = await h.serve();
});
after(() => server?.close());

async function get(relative) {
  const answer = await fetch(new URL(relative, server.url));
  assert.equal(answer.status, 200, `${relative} is not served`);
  return answer.text();
}

test('the page links to the list of licences, and every listed text is served', async () => {
  const page = await get('index.html');
  assert.match(page, /<a href="licenses\/index.html"[^>]*>Лицензии<\/a>/);
  const list = await get('licenses/index.html');
  const links = [...list.matchAll(/href="([^"]+)"/g)].map((m) => m[1]);
  for (const wanted of ['spiral-insert-LICENSE.txt', 'qt/LGPL-3.0-only.txt', 'qt/qt6-base-copyright.txt',
    'emscripten-copyright.txt', 'fonts-liberation-copyright.txt']) {
    assert.ok(links.includes(wanted), `${wanted} is not listed`);
  }
  for (const link of links) assert.ok((await get(`licenses/${link}`)).length > 0, `${link} is empty`);
});

test('the program\'s own licence is served unchanged', async () => {
  assert.equal(await get('licenses/spiral-insert-LICENSE.txt'), readFileSync(path.join(repo, 'LICENSE'), 'utf8'));
});
