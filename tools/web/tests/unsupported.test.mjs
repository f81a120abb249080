// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// What the page says, in Russian, where the program cannot run: a browser
// without WebAssembly or the unpacking of a download, and a download that
// fails. Never a blank page. A browser without WebGL runs the program.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let server;
before(async () => {
  server = await h.serve();
});
after(() => server?.close());

async function noticeIn(args, name, prepare = async () => {}) {
  const browser = await h.launch({ args });
  try {
    const page = await browser.newPage();
    await prepare(page);
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.state !== 'loading', { timeout: 60000 });
    await h.screenshot(page, name);
    return { state: await h.state(page), text: await h.notice(page) };
  } finally {
    await browser.close();
  }
}

// What the browser lacks, and how the page is told so.
for (const { lacking, args = [], prepare = async () => {}, says } of [
  { lacking: 'WebAssembly', prepare: (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly),
    says: /не умеет выполнять WebAssembly/ },
  { lacking: 'the unpacking of a download',
    prepare: (page) => page.evaluateOnNewDocument(() => delete window.DecompressionStream),
    says: /не умеет распаковывать программу, которая приходит сжатой/ },
]) {
  test(`a browser without ${lacking}`, async () => {
    const { state, text } = await noticeIn(args, `no-${lacking.replaceAll(' ', '-').toLowerCase()}`, prepare);
    assert.equal(state, 'failed');
    assert.match(text, says);
  });
}

test('a download that fails', async () => {
  const { state, text } = await noticeIn([], 'download-failed', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) =>
      request.url().endsWith('.wasm.gz') ? request.respond({ status: 404, body: '' }) : request.continue());
  });
  assert.equal(state, 'failed');
  assert.match(text, /^Не удалось загрузить программу \(.*404.*\)\. Проверьте подключение к сети и попробуйте снова\.$/);
});
