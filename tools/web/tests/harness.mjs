// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// What the browser tests and benchmarks share: the site served by Python's
// http.server on a free local port, Debian's Chromium driven headless by
// puppeteer-core (or Debian's Firefox ESR, with SPIRAL_WEB_BROWSER=firefox, or
// WebKitGTK's MiniBrowser through WebKitWebDriver, with
// SPIRAL_WEB_BROWSER=webkit: webkit.mjs), and the page opened until its
// program has started.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webkit.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const site = process.env.SPIRAL_WEB_SITE || path.join(repo, 'build/wasm/site');
export const shots = process.env.SPIRAL_WEB_SHOTS || path.join(repo, 'build/wasm/screenshots');

// Serves `dir` on 127.0.0.1; resolves to {url, close()}.
export function serve(dir = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, '0'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    let said = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}: ${said}`)));
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) {
        server.removeAllListeners('exit');
        resolve({ url: `http://127.0.0.1:${port[1]}/`, close: () => server.kill() });
      }
    });
  });
}

// For a file of tests: the site served and a browser started before its
// tests, both stopped after them; {server, browser} once started.
export function sharedBrowser(options = {}) {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch(options);
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// Which browser the tests drive: "chromium", "firefox" or "webkit".
export const browserName = process.env.SPIRAL_WEB_BROWSER || 'chromium';
export const inFirefox = browserName === 'firefox';
export const inWebKit = browserName === 'webkit';
// WebKitGTK gives a page touch events only from a real touch screen: its
// WebDriver's touch actions reach the page as the mouse. There, taps are not
// tested, and a phone's viewport is pressed with the mouse.
export const NoTouch = 'WebKitGTK gives a page no touch events without a real touch screen';
export const touches = !inWebKit;

// The browsers offer the page no WebGL, as on a computer without a usable
// graphics driver, where they no longer fall back to drawing it in software:
// the page needs none. Firefox, over WebDriver BiDi, runs headless, or `shown`
// on the X display in DISPLAY (Xvfb), where it tells the accessibility bus
// its tree; WebKitGTK's MiniBrowser on that display.
export function launch({ args = [], shown = false } = {}) {
  if (inWebKit) return launchWebKit();
  if (inFirefox) return launchFirefox({ args, shown });
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--disable-3d-apis',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      ...args,
    ],
  });
}

// Firefox ESR over WebDriver BiDi, without WebGL: headless unless `shown`.
export function launchFirefox({ args = [], shown = false } = {}) {
  return puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: !shown, args, extraPrefsFirefox: { 'webgl.disabled': true } });
}

// Opens the page at `url` in a viewport of that size and display scale, as a
// phone or tablet with a touch screen if `mobile`, and waits until the program
// has drawn its main window or the page has said why it cannot.
export async function open(browser, url, { scale = 1, width = 1280, height = 900, mobile = false } = {}) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: mobile });
  await page.goto(url);
  await page.waitForFunction(() => ['running', 'failed', 'ended'].includes(document.body.dataset.state),
    { timeout: 60000 });
  return page;
}

export function state(page) {
  return page.evaluate(() => document.body.dataset.state);
}

export function notice(page) {
  return page.evaluate(() => document.getElementById('message').textContent);
}

// The test hook's calls.
export const hook = {
  command: (page, line) => page.evaluate((l) => window.spiralInsert.command(l), line),
  dump: async (page) => JSON.parse(await page.evaluate(() => window.spiralInsert.dump())),
  rawDump: (page) => page.evaluate(() => window.spiralInsert.dump()),
  whenIdle: (page) => page.evaluate(() => window.spiralInsert.whenIdle()),
  geometry: (page, name) => page.evaluate((n) => window.spiralInsert.geometry(n), name),
  zoom: (page) => page.evaluate(() => window.spiralInsert.zoom()),
};

// What a window's canvas shows, held against what the window paints when Qt
// renders it afresh, once all its drawing is shown and the frame that puts it
// on the canvas has passed: {width, height, differing, where}, the picture's
// size in device pixels, how many of them the canvas shows otherwise and the
// rectangle that holds those ({left, top, right, bottom}, inclusive).
export async function canvasAgainstPicture(page, name) {
  await page.waitForFunction((n) => window.spiralInsert.picture(n) !== null, {}, name);
  return page.evaluate((n) => new Promise((resolve, reject) => {
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const picture = window.spiralInsert.picture(n);
      const window_ = window.spiralInsert.geometry(n);
      // Qt keeps its windows in the screen element's shadow tree.
      const all = (root) => [...root.querySelectorAll('*')].flatMap((e) => [e, ...(e.shadowRoot ? all(e.shadowRoot) : [])]);
      const canvases = all(document).filter((c) => c.localName === 'canvas').filter((c) => {
        const r = c.getBoundingClientRect();
        return Math.abs(r.x - window_.x) < 1 && Math.abs(r.y - window_.y) < 1 && r.width > 0;
      });
      if (canvases.length !== 1) return reject(new Error(`${canvases.length} canvases where ${n} is`));
      const canvas = canvases[0];
      if (canvas.width !== picture.width || canvas.height !== picture.height)
        return reject(new Error(`${n}'s canvas is ${canvas.width}x${canvas.height}, its picture ${picture.width}x${picture.height}`));
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let differing = 0;
      const where = { left: canvas.width, top: canvas.height, right: -1, bottom: -1 };
      for (let i = 0; i < shown.length; i += 4) {
        if (shown[i] !== picture.data[i] || shown[i + 1] !== picture.data[i + 1] || shown[i + 2] !== picture.data[i + 2]) {
          ++differing;
          const x = (i / 4) % canvas.width, y = Math.floor(i / 4 / canvas.width);
          Object.assign(where, { left: Math.min(where.left, x), top: Math.min(where.top, y),
            right: Math.max(where.right, x), bottom: Math.max(where.bottom, y) });
        }
      }
      resolve({ width: picture.width, height: picture.height, differing, where });
    }));
  }), name);
}

// A real click of the mouse in the middle of a window or control.
export async function click(page, name) {
  const r = await hook.geometry(page, name);
  if (!r) throw new Error(`${name} is not shown`);
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
}

// A real click on "ПРОФИЛЬ"; the dump once the run it starts has finished.
export async function profile(page) {
  await click(page, 'Form1.Command1');
  await hook.whenIdle(page);
  return hook.dump(page);
}

// A key pressed with Control held, as a person does it.
export async function withControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// Resolves once `condition()` (here, in Node) is true, checking every 50 ms;
// throws after `timeout` ms.
export async function until(condition, timeout = 60000) {
  for (const end = Date.now() + timeout; !condition(); ) {
    if (Date.now() > end) throw new Error(`not so after ${timeout} ms: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Lets the page draw what the last events changed: two animation frames.
export function settle(page) {
  return page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(() => resolve()))));
}

export async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  await settle(page);
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// The colour of one CSS pixel of the page as it is on the screen: [r, g, b].
export async function pixel(page, x, y) {
  const png = await page.screenshot({ encoding: 'base64', clip: { x, y, width: 1, height: 1 } });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png);
}

// The canvases of the windows shown, each window's own, inside the screen's
// element: their width and height in pixels.
export function windowCanvases(page) {
  return page.evaluate(() => [...document.getElementById('screen').children]
    .flatMap((host) => [...(host.shadowRoot?.querySelectorAll('canvas') ?? [])])
    .filter((canvas) => canvas.offsetWidth > 0)
    .map((canvas) => ({ width: canvas.width, height: canvas.height })));
}

// A tap of a finger in the middle of a window or control.
export async function tap(page, name) {
  const r = await hook.geometry(page, name);
  if (!r) throw new Error(`${name} is not shown`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

// Qt's window frame in the browser: a 4 px border all round, and above the
// client area an 18 px title bar with another 4 px under it; in the program's
// pixels, which the page's zoom makes smaller.
export function frame(client, zoom = 1) {
  const border = 4 * zoom;
  const title = (18 + 4) * zoom;
  return {
    x: client.x - border, y: client.y - border - title,
    width: client.width + 2 * border, height: client.height + 2 * border + title,
  };
}

// The middle of the close button, 14 px wide and 2 px in from the title bar's
// right end.
export function closeButton(client, zoom = 1) {
  return { x: client.x + client.width - 10 * zoom, y: client.y - 13 * zoom };
}
