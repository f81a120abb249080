// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// What the page says, in Russian, where the program cannot run: a browser
// without WebAssembly or WebGL, and a download that fails. Never a blank page.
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

test('a browser without WebAssembly', async () => {
  const { state, text } = await noticeIn([], 'no-webassembly', (page) =>
    page.evaluateOnNewDocument(() => delete window.WebAssembly));
  assert.equal(state, 'failed');
  assert.match(text, /не умеет выполнять WebAssembly/);
});

test('a browser without WebGL', async () => {
  const { state, text } = await noticeIn(['--disable-webgl', '--disable-3d-apis'], 'no-webgl');
  assert.equal(state, 'failed');
  assert.match(text, /нет WebGL/);
});

test('a download that fails', async () => {
  const { state, text } = await noticeIn([], 'download-failed', async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) =>
      request.url().endsWith('.wasm') ? request.respond({ status: 404, body: '' }) : request.continue());
  });
  assert.equal(state, 'failed');
  assert.match(text, /^Не удалось загрузить программу \(.*404.*\)\. Проверьте подключение к сети и обновите страницу\.$/);
});
