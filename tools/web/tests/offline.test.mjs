// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The site kept for use without a network, as a person meets it: installable;
// after one visit the page starts with the server gone; a new version on the
// server replaces the kept one whole, and the page says so, also where the
// kept one cannot start; a download cut short, or a file that is not this
// version's, is never kept, and the first is said in Russian and offered
// again; a kept file changed since is fetched again, or said to be damaged;
// two copies of the site on one origin keep theirs apart; a server that
// declares the packing as its transfer's is kept too; without service workers
// the page runs online and says nothing; with storage cleared or full the next
// visit downloads again. Each test has a browser profile of its own and a
// copy of the site that it may change.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';
import { serveSite } from './site-server.mjs';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

let browser;
const copies = [];
before(async () => {
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
  for (const dir of copies) rmSync(dir, { recursive: true, force: true });
});

// A copy of the packaged site in a folder of its own.
function siteCopy() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'spiral-site-'));
  copies.push(dir);
  cpSync(h.site, dir, { recursive: true });
  return dir;
}

// The files the service worker keeps, as [file, sha256] pairs, read from it.
function keptList(dir) {
  const worker = readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
  return JSON.parse(/const Files = (\[.*\]);/.exec(worker)[1]);
}

// Another version of the site in `dir`: the page and its script changed (the
// script made `script` first, if given), and the service worker told so, as
// packaging a new version would.
function makeNewVersion(dir, mark, script = null) {
  const list = keptList(dir);
  let worker = readFileSync(path.join(dir, 'service-worker.js'), 'utf8');
  for (const [file, comment, text] of [['index.html', `<!-- ${mark} -->\n`], ['page.js', `// ${mark}\n`, script]]) {
    const full = path.join(dir, file);
    writeFileSync(full, (text ?? readFileSync(full, 'utf8')) + comment);
    worker = worker.replace(list.find(([f]) => f === file)[1], sha256(readFileSync(full)));
  }
  worker = worker.replace(/const Version = '[0-9a-f]+'/, `const Version = '${sha256(mark).slice(0, 16)}'`);
  writeFileSync(path.join(dir, 'service-worker.js'), worker);
}

// The site's caches in the browser: {cache name: {file: sha256 of its bytes}}.
async function cachedFiles(page) {
  const caches = await page.evaluate(async () => {
    const result = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      result[name] = {};
      for (const request of await cache.keys()) {
        const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        result[name][new URL(request.url).pathname.slice(1)] = btoa(binary);
      }
    }
    return result;
  });
  return Object.fromEntries(Object.entries(caches).map(([name, files]) =>
    [name, Object.fromEntries(Object.entries(files).map(([f, b64]) => [f, sha256(Buffer.from(b64, 'base64'))]))]));
}

// What the kept version must hold: every listed file, as it is on disk.
function onDisk(dir) {
  return Object.fromEntries(keptList(dir).map(([file]) => [file, sha256(readFileSync(path.join(dir, file)))]));
}

// Resolves once the page runs its program or has said why it cannot. Polled
// on a timer: a page that has failed may draw no more frames.
const settled = (page) => page.waitForFunction(() => ['running', 'failed', 'ended'].includes(document.body.dataset.state),
  { timeout: 60000, polling: 100 });

async function openIn(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  await settled(page);
  return page;
}

const kept = (page) => page.waitForFunction(() => document.body.dataset.offline, { timeout: 60000 })
  .then(() => page.evaluate(() => document.body.dataset.offline));

// The page in a fresh browser profile, run once and kept.
async function firstVisit(site) {
  const context = await browser.createBrowserContext();
  const page = await openIn(context, site.url);
  assert.equal(await h.state(page), 'running', await h.notice(page));
  assert.equal(await kept(page), 'kept');
  return { context, page };
}

// A copy of the site served and visited once in a fresh profile, for `use`.
async function afterOneVisit(use) {
  const dir = siteCopy();
  const site = await serveSite(dir);
  const { context, page } = await firstVisit(site);
  try {
    await use({ dir, site, context, page });
  } finally {
    await context.close();
    await site.close();
  }
}

// The server gone, a new visit in the same profile: the page as it starts
// from what was kept.
async function visitOffline(site, context, query = '') {
  await site.close();
  const page = await openIn(context, site.url + query);
  assert.equal(await h.state(page), 'running', await h.notice(page));
  return page;
}

test('installable: a manifest with the name, the emblem at 192 and 512 px and a theme colour',
  { skip: h.inWebKit && "only Chromium's own protocol reports what keeps a page from being installed" }, async () => {
  const site = await serveSite(h.site);
  // Chromium installs nothing from a private profile: the browser's own one.
  const context = browser.defaultBrowserContext();
  try {
    const page = await openIn(context, site.url);
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = JSON.parse(readFileSync(path.join(h.site, 'manifest.json'), 'utf8'));
    assert.equal(manifest.name, 'Спиральная вставка');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    // Each emblem is a PNG of the size it claims (width and height in its header).
    for (const icon of manifest.icons) {
      const png = readFileSync(path.join(h.site, icon.src));
      assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
  } finally {
    await Promise.all((await context.pages()).map((page) => page.close()));
    await site.close();
  }
});

test('after one visit the page starts with the server gone, from the whole kept version', () =>
  afterOneVisit(async ({ dir, site, context, page }) => {
    // The files came once: the service worker had them from the browser's
    // cache, revalidated, rather than downloading them again.
    assert.deepEqual(site.requests['spiral-insert.wasm.gz'], [200, 304]);
    assert.deepEqual(Object.values(await cachedFiles(page)), [onDisk(dir)]);
    const offline = await visitOffline(site, context, '?test');
    assert.equal((await h.hook.dump(offline)).windows.Form1.visible, true);
    await h.screenshot(offline, 'offline-start');
    // The installed app's emblems are there too.
    const manifest = JSON.parse(readFileSync(path.join(dir, 'manifest.json'), 'utf8'));
    for (const { src } of manifest.icons) {
      const served = await offline.evaluate((url) => fetch(url).then(async (r) => [r.status, Array.from(
        new Uint8Array(await r.arrayBuffer()).subarray(0, 8))]).catch((error) => [String(error), []]), src);
      assert.deepEqual(served, [200, [...readFileSync(path.join(dir, src)).subarray(0, 8)]], src);
    }
  }));

test('after one visit, a reload with the server gone runs the program', () =>
  afterOneVisit(async ({ site, page }) => {
    await site.close();
    await page.reload();
    await settled(page);
    assert.equal(await h.state(page), 'running', await h.notice(page));
    await h.screenshot(page, 'offline-reload');
  }));

test('a new version replaces the kept one whole on the next visit, and the page says so', () =>
  afterOneVisit(async ({ dir, site, context, page }) => {
    makeNewVersion(dir, 'version two');
    await page.reload();
    // This visit still runs the kept version, which needs nothing more once
    // it runs; the new one is downloaded meanwhile and takes over.
    await page.waitForSelector('#update:not([hidden])', { timeout: 60000 });
    assert.equal(await h.state(page), 'running');
    assert.doesNotMatch(await page.content(), /version two/);
    assert.match(await page.$eval('#update', (e) => e.textContent), /Загружена новая версия программы/);
    await h.screenshot(page, 'new-version-loaded');
    const caches = await cachedFiles(page);
    assert.equal(Object.keys(caches).length, 1, Object.keys(caches).join());
    assert.deepEqual(Object.values(caches)[0], onDisk(dir));

    const next = await visitOffline(site, context);
    assert.match(await next.content(), /<!-- version two -->/);
    assert.match(await next.evaluate(() => fetch('page.js').then((r) => r.text())), /\/\/ version two/);
  }));

test('a new version whose download is cut short leaves the kept one whole and in use', () =>
  afterOneVisit(async ({ dir, site, context, page }) => {
    const first = onDisk(dir);
    makeNewVersion(dir, 'version two');
    site.cut = { file: 'index.html', after: 100 };
    site.reset();
    await page.reload();
    // The new version has been tried, and dropped.
    await h.until(() => site.requests['index.html']);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && !registration.installing && !registration.waiting;
    }, { timeout: 60000 });
    assert.equal(await page.$eval('#update', (e) => e.hidden), true);

    const offline = await visitOffline(site, context);
    assert.doesNotMatch(await offline.content(), /version two/);
    const caches = Object.values(await cachedFiles(offline)).filter((files) => Object.keys(files).length);
    assert.deepEqual(caches, [first]);
  }));

test('a kept version that cannot start lets the newer one the server has take over at «Попробовать снова»', async () => {
  const dir = siteCopy();
  const script = readFileSync(path.join(h.site, 'page.js'), 'utf8');
  // The kept version fails before it has drawn anything once the browser has
  // changed under it (here, once told so in its storage).
  makeNewVersion(dir, 'version one', script +
    "if (localStorage.getItem('fail')) WebAssembly.instantiateStreaming = WebAssembly.instantiate = " +
    "() => Promise.reject(new Error('cannot start'));\n");
  const site = await serveSite(dir);
  const { context, page } = await firstVisit(site);
  try {
    await page.evaluate(() => localStorage.setItem('fail', 'yes'));
    makeNewVersion(dir, 'version two', script);
    await page.reload();
    await settled(page);
    assert.equal(await h.state(page), 'failed');
    assert.equal(await page.$eval('#restart', (b) => (b.hidden ? '' : b.textContent)), 'Попробовать снова');

    await Promise.all([page.waitForNavigation({ timeout: 60000 }), page.click('#restart')]);
    await settled(page);
    assert.equal(await h.state(page), 'running', await h.notice(page));
    assert.match(await page.content(), /<!-- version two -->/);
    assert.match(await page.evaluate(() => fetch('page.js').then((r) => r.text())), /\/\/ version two/);
  } finally {
    await context.close();
    await site.close();
  }
});

test('a served file whose bytes are not its hash\'s is refused: the site is not kept', async () => {
  const dir = siteCopy();
  // The picture whole, one byte in its middle changed: not this version's.
  const file = path.join(dir, 'first-view.jpg');
  const bytes = readFileSync(file);
  bytes[bytes.length >> 1] ^= 0xff;
  writeFileSync(file, bytes);
  const site = await serveSite(dir);
  const context = await browser.createBrowserContext();
  try {
    const page = await openIn(context, site.url);
    assert.equal(await h.state(page), 'running', await h.notice(page));
    assert.equal(await kept(page), 'online only');
    const holding = Object.entries(await cachedFiles(page)).filter(([, files]) => 'first-view.jpg' in files);
    assert.deepEqual(holding, []);
  } finally {
    await context.close();
    await site.close();
  }
});

// A kept file changed in the cache since it was kept, by a script of the same
// origin: never run; with a network fetched again, without one the page says
// that the kept copy is damaged.
for (const { name, network } of [
  { name: 'with a network, fetched again', network: true },
  { name: 'without one, said to be damaged', network: false },
]) {
  test(`a kept file changed in the cache: ${name}`, () =>
    afterOneVisit(async ({ dir, site, context, page }) => {
      const replaced = await page.evaluate(async () => {
        let count = 0;
        for (const name of await caches.keys()) {
          const cache = await caches.open(name);
          if (!(await cache.match('page.js'))) continue;
          await cache.put('page.js', new Response(
            "document.body.dataset.replaced = 'yes'; document.body.dataset.state = 'running';",
            { headers: { 'Content-Type': 'text/javascript' } }));
          ++count;
        }
        return count;
      });
      assert.equal(replaced, 1);
      if (!network) await site.close();
      const next = await openIn(context, site.url);
      assert.equal(await next.evaluate(() => document.body.dataset.replaced), undefined);
      if (network) {
        assert.equal(await h.state(next), 'running', await h.notice(next));
        assert.deepEqual(Object.values(await cachedFiles(next)), [onDisk(dir)]);
      } else {
        assert.equal(await h.state(next), 'failed');
        assert.equal(await h.notice(next), 'Копия программы, сохранённая в браузере для работы без сети, ' +
          'повреждена, а без сети загрузить её заново нельзя. Подключитесь к сети и попробуйте снова.');
        await h.screenshot(next, 'kept-copy-damaged');
      }
    }));
}

test('two copies of the site on one origin keep a copy each, and neither deletes the other\'s', async () => {
  const root = mkdtempSync(path.join(os.tmpdir(), 'spiral-sites-'));
  copies.push(root);
  const copy = (name) => path.join(root, name);
  cpSync(h.site, copy('spiral-insert'), { recursive: true });
  cpSync(h.site, copy('spiral-insert-beta'), { recursive: true });
  makeNewVersion(copy('spiral-insert-beta'), 'beta');
  const site = await serveSite(root);
  const context = await browser.createBrowserContext();
  try {
    for (const name of ['spiral-insert/', 'spiral-insert-beta/']) {
      const page = await openIn(context, site.url + name);
      assert.equal(await kept(page), 'kept', name);
      await page.close();
    }
    // A new version of the first takes over, deleting its old one.
    makeNewVersion(copy('spiral-insert'), 'version two');
    const page = await openIn(context, site.url + 'spiral-insert/');
    await page.waitForSelector('#update:not([hidden])', { timeout: 60000 });
    assert.equal(Object.keys(await cachedFiles(page)).length, 2);
    await page.close();

    await site.close();
    for (const [name, mark] of [['spiral-insert/', 'version two'], ['spiral-insert-beta/', 'beta']]) {
      const offline = await openIn(context, site.url + name);
      assert.equal(await h.state(offline), 'running', `${name}: ${await h.notice(offline)}`);
      assert.match(await offline.content(), new RegExp(`<!-- ${mark} -->`), name);
    }
  } finally {
    await context.close();
    await site.close();
  }
});

test('a server that declares the packed files\' compression as their transfer\'s: kept all the same', async () => {
  const dir = siteCopy();
  const site = await serveSite(dir);
  site.gzipDeclared = true;
  const { context } = await firstVisit(site);
  try {
    const offline = await visitOffline(site, context, '?test');
    assert.equal((await h.hook.dump(offline)).windows.Form1.visible, true);
  } finally {
    await context.close();
    await site.close();
  }
});

test('the network lost halfway through the first download: said in Russian, tried again, never kept', async () => {
  const dir = siteCopy();
  const site = await serveSite(dir);
  const context = await browser.createBrowserContext();
  try {
    const program = readFileSync(path.join(dir, 'spiral-insert.wasm.gz'));
    site.cut = { file: 'spiral-insert.wasm.gz', after: Math.floor(program.length / 2) };
    const page = await openIn(context, site.url);
    assert.equal(await h.state(page), 'failed');
    assert.match(await h.notice(page),
      /^Связь с сетью прервалась во время загрузки программы \(загружено [\d,]+\u00a0МБ из [\d,]+\u00a0МБ\)\. Проверьте подключение и попробуйте снова\.$/);
    assert.equal(await page.$eval('#restart', (b) => (b.hidden ? '' : b.textContent)), 'Попробовать снова');
    await h.screenshot(page, 'download-cut-short');
    assert.deepEqual(await page.evaluate(() => caches.keys()), []);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistrations().then((r) => r.length)), 0);

    site.cut = null;
    await Promise.all([page.waitForNavigation(), page.click('#restart')]);
    await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 60000 });
    assert.equal(await kept(page), 'kept');
    assert.deepEqual(Object.values(await cachedFiles(page)), [onDisk(dir)]);
  } finally {
    await context.close();
    await site.close();
  }
});

test('without service workers (plain http on another host) the page runs online and says nothing', async () => {
  const site = await serveSite(h.site);
  const plain = await h.launch({ args: ['--host-resolver-rules=MAP spiral-insert.test 127.0.0.1'] });
  try {
    const messages = [];
    const page = await plain.newPage();
    page.on('console', (message) => messages.push(message.text()));
    page.on('pageerror', (error) => messages.push(error.message));
    await page.goto(`http://spiral-insert.test:${site.port}/`);
    await page.waitForFunction(() => ['running', 'failed'].includes(document.body.dataset.state), { timeout: 60000 });
    assert.equal(await h.state(page), 'running', await h.notice(page));
    assert.deepEqual(await page.evaluate(() => [isSecureContext, 'serviceWorker' in navigator]), [false, false]);
    await h.settle(page);
    assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
    assert.equal(await page.$eval('#update', (e) => e.hidden), true);
    assert.deepEqual(messages.filter((text) => /error|fail|ошибк/i.test(text)), []);
  } finally {
    await plain.close();
    await site.close();
  }
});

// Storage the browser has cleared, or none to spare: the page still runs, and
// the next visit downloads the program again.
for (const { name, prepare, between, expectKept } of [
  {
    name: 'storage cleared after a visit',
    prepare: async () => {},
    between: (cdp, origin) => Promise.all([
      cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' }),
      cdp.send('Network.clearBrowserCache'),
    ]),
    expectKept: 'kept',
  },
  {
    name: 'storage full',
    prepare: (cdp, origin) => cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1000000 }),
    between: (cdp) => cdp.send('Network.clearBrowserCache'),
    expectKept: 'online only',
  },
]) {
  test(`${name}: the page runs, and the next visit downloads again`, async () => {
    const site = await serveSite(h.site);
    const context = await browser.createBrowserContext();
    const origin = site.url.slice(0, -1);
    try {
      const page = await context.newPage();
      const cdp = await page.createCDPSession();
      await prepare(cdp, origin);
      await page.goto(site.url);
      await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 60000 });
      assert.equal(await kept(page), expectKept);

      await between(cdp, origin);
      site.reset();
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 60000 });
      assert.equal(site.sent['spiral-insert.wasm.gz'], readFileSync(path.join(h.site, 'spiral-insert.wasm.gz')).length);
      assert.equal(await kept(page), expectKept);
      assert.equal(await page.$eval('#update', (e) => e.hidden), true);
    } finally {
      await context.close();
      await site.close();
    }
  });
}
