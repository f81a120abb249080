// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// While the program downloads over a slow network, the page is worth looking
// at: a picture of the main window as it will start, whole on the screen,
// under the progress of the download, on a desktop's screen and a phone's.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { serveSite } from './site-server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
// Slow enough that the download lasts the whole test.
const SlowNetwork = { offline: false, latency: 150, downloadThroughput: 100000, uploadThroughput: 100000 };

const shared = h.sharedBrowser();

// Width and height from a PNG's header.
function pngSize(file) {
  const png = readFileSync(file);
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

for (const { screen, width, height, scale } of [
  { screen: 'desktop', width: 1280, height: 900, scale: 1 },
  { screen: 'phone', width: 390, height: 844, scale: 3 },
]) {
  test(`on a slow network, a ${screen} shows the main window's picture under the progress`, async () => {
    const site = await serveSite(h.site);
    const page = await shared.browser.newPage();
    try {
      await page.setViewport({ width, height, deviceScaleFactor: scale });
      const cdp = await page.createCDPSession();
      await cdp.send('Network.emulateNetworkConditions', SlowNetwork);
      await page.goto(site.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => {
        const picture = document.getElementById('first-view');
        return picture.complete && picture.naturalWidth > 0 && document.getElementById('progress').value > 0;
      }, { timeout: 30000 });
      assert.equal(await h.state(page), 'loading');
      assert.match(await h.notice(page), /^Загрузка программы… \d+ %$/);
      const [progress, picture] = await page.evaluate(() => ['progress', 'first-view'].map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }));
      assert.ok(picture.top >= progress.bottom, 'under the progress bar');
      assert.ok(picture.left >= 0 && picture.right <= width && picture.bottom <= height, 'whole on the screen');
      assert.ok(picture.right - picture.left >= Math.min(300, width / 2), 'large enough to look at');
      // The picture is the main window as the README's screenshot shows it.
      assert.deepEqual(await page.$eval('#first-view', (i) => [i.naturalWidth, i.naturalHeight]),
        pngSize(path.join(repo, 'docs/main-window.png')));
      await h.screenshot(page, `loading-${screen}`);
    } finally {
      await page.close();
      await site.close();
    }
  });
}
