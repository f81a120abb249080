// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// WebKitGTK's MiniBrowser driven through WebKitWebDriver (WebDriver classic,
// plain HTTP), behind the part of puppeteer's Browser and Page that the tests
// use, so that they stay the same in every browser. Puppeteer cannot drive
// WebKit.
//
// A page is a MiniBrowser of its own, started when the page is first used,
// so that setViewport can still choose its display scale: WebKitGTK takes
// the device pixel ratio from GTK's scale (GDK_SCALE), which is the whole
// process's. A browser context is one MiniBrowser, and so one profile, whose
// pages are its windows. A WebKitWebDriver drives one MiniBrowser at a time,
// so each has its own.
// The MiniBrowser's own header bar is made small (minibrowser/gtk-3.0/gtk.css):
// at its usual size it would keep the window wider than a phone's viewport.
import { spawn } from 'node:child_process';
import { closeSync, mkdirSync, openSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const MiniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const Driver = process.env.WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver';

const Keys = {
  Enter: '\uE007', Backspace: '\uE003', End: '\uE010', Home: '\uE011', Tab: '\uE004', Escape: '\uE00C',
  Control: '\uE009', Shift: '\uE008', ArrowLeft: '\uE012', ArrowRight: '\uE014',
};
// puppeteer's key names ("KeyA", "Enter") as WebDriver's key values.
const keyValue = (key) => Keys[key] ?? (/^Key[A-Z]$/.test(key) ? key.slice(3).toLowerCase() : key);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// One WebKitWebDriver, whose MiniBrowsers draw at GTK scale `scale`.
async function startDriver(scale) {
  const port = await freePort();
  // What the driver, the MiniBrowser and its page process say goes to the
  // file in SPIRAL_WEBKIT_LOG, if set.
  const log = process.env.SPIRAL_WEBKIT_LOG ? openSync(process.env.SPIRAL_WEBKIT_LOG, 'a') : 'ignore';
  // WebAssembly without JavaScriptCore's quick tier (BBQ): its interpreter,
  // then its optimizing tier. While the quick tier compiles, on Linux, a JSC
  // helper thread stops the page's thread with a signal, thousands of times
  // as the page starts, and the handler's sigsuspend leaves errno set; Skia,
  // compiling its shaders on that thread, then takes a literal for out of
  // range ("integer is too large: 255") and aborts: the page process died now
  // and then as the page started. Safari stops threads through Mach, with no
  // signal, and draws without Skia.
  const driver = spawn(Driver, [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', log, log],
    env: { ...process.env, GDK_SCALE: String(scale), XDG_CONFIG_HOME: path.join(here, 'minibrowser'),
      JSC_useBBQJIT: 'false' },
  });
  if (log !== 'ignore') closeSync(log); // the driver has its own copy
  const url = `http://127.0.0.1:${port}`;
  for (const end = Date.now() + 20000; ; await sleep(50)) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended with ${driver.exitCode}`);
    if (await fetch(`${url}/status`).then((r) => r.ok, () => false)) break;
    if (Date.now() > end) throw new Error('WebKitWebDriver did not answer');
  }
  return { url, stop: () => driver.kill() };
}

// A WebDriver session: one MiniBrowser drawing at GTK scale `scale`, its
// windows and the one commands go to.
class Session {
  static async start(scale) {
    const session = new Session(await startDriver(scale));
    const { sessionId, capabilities } = await session.send('POST', '/session', {
      // No WebGL, as the other browsers: the page needs none.
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions':
        { binary: MiniBrowser, args: ['--automation', '--enable-webgl=false'] } } },
    });
    session.id = sessionId;
    session.version = capabilities.browserVersion;
    session.current = await session.command('GET', '/window');
    session.unused = session.current; // the window the MiniBrowser opened with, or one left blank
    session.windows = 1;
    await session.command('POST', '/timeouts', { script: 300000, pageLoad: 120000 });
    return session;
  }

  constructor(driver) {
    this.driver = driver;
  }

  async send(method, route, body) {
    const answer = await fetch(this.driver.url + route, {
      method, headers: { 'content-type': 'application/json' },
      body: method === 'POST' ? JSON.stringify(body ?? {}) : undefined,
    });
    const { value } = await answer.json();
    if (!answer.ok) throw new Error(`WebDriver ${method} ${route}: ${value.error}: ${value.message}`);
    return value;
  }

  command(method, route, body) {
    return this.send(method, `/session/${this.id}${route}`, body);
  }

  // A command to window `handle`.
  async to(handle, method, route, body) {
    if (this.current !== handle) {
      await this.command('POST', '/window', { handle });
      this.current = handle;
    }
    return this.command(method, route, body);
  }

  async newWindow() {
    if (this.unused) {
      const handle = this.unused;
      this.unused = null;
      return handle;
    }
    this.windows += 1;
    return (await this.command('POST', '/window/new', { type: 'window' })).handle;
  }

  // The last window is left open and blank: closing it would end the session.
  async closeWindow(handle) {
    if (this.windows > 1) {
      await this.to(handle, 'DELETE', '/window');
      this.windows -= 1;
    } else {
      await this.to(handle, 'POST', '/url', { url: 'about:blank' });
      this.unused = handle;
    }
  }

  async end() {
    try {
      await this.command('DELETE', '');
    } finally {
      this.driver.stop();
    }
  }
}

// Runs `fn` (source) with `args` in the page, awaiting what it returns; a
// throw in the page rejects here with its message.
const Evaluate = `const [source, args, done] = [arguments[0], arguments[1], arguments[2]];
  Promise.resolve().then(() => (0, eval)('(' + source + ')')(...args))
    .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e && e.message || e) }));`;

class Page {
  constructor(browser, context = null) {
    this.browser = browser;
    this.context = context;
    this.scale = 1;
    this.size = { width: 1280, height: 900 };
    this.mouse = { click: (x, y) => this.clickAt(x, y) };
    this.keyboard = {
      down: (key) => this.keys([{ type: 'keyDown', value: keyValue(key) }]),
      up: (key) => this.keys([{ type: 'keyUp', value: keyValue(key) }]),
      press: (key) => this.keys([{ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }]),
      type: (text) => this.keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
    };
  }

  // The page's session and window, started on first use.
  async window() {
    if (!this.opened) {
      this.opened = (async () => {
        const session = await (this.context ?? this.browser).session(this.scale);
        const handle = await session.newWindow();
        return { session, handle };
      })();
    }
    return this.opened;
  }

  async send(method, route, body) {
    const { session, handle } = await this.window();
    return session.to(handle, method, route, body);
  }

  // WebDriver classic tells of no errors in the page; a test sees them in
  // what the page then does or fails to do.
  on() {}

  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    if (!this.opened) this.scale = deviceScaleFactor;
    if (deviceScaleFactor !== this.scale) throw new Error(`a page of scale ${this.scale} cannot take ${deviceScaleFactor}`);
    this.size = { width, height };
    this.sized = true;
    // The window's outer size is set; the header bar takes the difference.
    let outer = { width, height };
    let inner = await this.innerSize();
    for (let tries = 0; tries < 5; ++tries) {
      const before = await this.send('GET', '/window/rect');
      const after = await this.send('POST', '/window/rect', outer);
      if (after.width !== before.width || after.height !== before.height) inner = await this.innerSize(inner);
      if (inner[0] === width && inner[1] === height) return;
      outer = { width: outer.width + width - inner[0], height: outer.height + height - inner[1] };
    }
    throw new Error(`no MiniBrowser window gives a viewport of ${width} x ${height}`);
  }

  // The viewport's size, [width, height], once it is other than `old` and
  // has stayed the same over two frames: the page hears of a resized window
  // a moment after it.
  innerSize(old = [NaN, NaN]) {
    return this.waitForFunction((o) => new Promise((resolve) => {
      const size = [innerWidth, innerHeight];
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(
        size[0] === innerWidth && size[1] === innerHeight && (size[0] !== o[0] || size[1] !== o[1]) && size)));
    }), { polling: 50, timeout: 10000 }, old);
  }

  viewport() {
    return this.size;
  }

  async goto(url) {
    if (!this.sized) await this.setViewport({ ...this.size, deviceScaleFactor: this.scale });
    await this.send('POST', '/url', { url });
    this.document = await this.evaluate(() => performance.timeOrigin);
  }

  async reload() {
    await this.send('POST', '/refresh');
    this.document = await this.evaluate(() => performance.timeOrigin);
  }

  // Resolves once another document than the last one seen here has loaded.
  async waitForNavigation() {
    await this.waitForFunction((seen) => performance.timeOrigin !== seen && document.readyState === 'complete',
      { polling: 50 }, this.document);
    this.document = await this.evaluate(() => performance.timeOrigin);
  }

  async evaluate(fn, ...args) {
    const result = await this.send('POST', '/execute/async', { script: Evaluate, args: [String(fn), args] });
    if ('error' in result) throw new Error(result.error);
    return result.value;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate((s, source, rest) => (0, eval)(`(${source})`)(document.querySelector(s), ...rest),
      selector, String(fn), args);
  }

  async waitForFunction(fn, { polling = 100, timeout = 30000 } = {}, ...args) {
    for (const end = Date.now() + timeout; ; await sleep(polling)) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > end) throw new Error(`not so after ${timeout} ms: ${fn}`);
    }
  }

  waitForSelector(selector, options) {
    return this.waitForFunction((s) => document.querySelector(s) !== null, options, selector);
  }

  title() {
    return this.send('GET', '/title');
  }

  content() {
    return this.send('GET', '/source');
  }

  async clickAt(x, y) {
    await this.pointer([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
  }

  pointer(actions) {
    return this.send('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }

  keys(actions) {
    return this.send('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  // A click on the element `selector`.
  async click(selector) {
    const element = await this.send('POST', '/element', { using: 'css selector', value: selector });
    await this.send('POST', `/element/${Object.values(element)[0]}/click`);
  }

  // The viewport as drawn, in device pixels; `clip` (CSS pixels) cut out of
  // it by the page itself, which reads PNGs.
  async screenshot({ path: file, encoding, clip } = {}) {
    let png = await this.send('GET', '/screenshot');
    if (clip) {
      png = await this.evaluate(async (data, c) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const ratio = image.naturalWidth / innerWidth;
        const canvas = document.createElement('canvas');
        canvas.width = Math.max(1, Math.round(c.width * ratio));
        canvas.height = Math.max(1, Math.round(c.height * ratio));
        canvas.getContext('2d').drawImage(image, c.x * ratio, c.y * ratio, canvas.width, canvas.height,
          0, 0, canvas.width, canvas.height);
        return canvas.toDataURL('image/png').split(',')[1];
      }, png, clip);
    }
    if (file) {
      mkdirSync(path.dirname(file), { recursive: true });
      writeFileSync(file, Buffer.from(png, 'base64'));
    }
    return encoding === 'base64' ? png : Buffer.from(png, 'base64');
  }

  async close() {
    if (!this.opened) return;
    const { session, handle } = await this.opened;
    if (this.context) await session.closeWindow(handle);
    else await session.end();
  }
}

// A MiniBrowser of its own (one profile), whose pages are its windows.
class Context {
  constructor(browser) {
    this.browser = browser;
  }

  session() {
    this.started ??= this.browser.session(1);
    return this.started;
  }

  async newPage() {
    return new Page(this.browser, this);
  }

  async close() {
    if (this.started) await (await this.started).end().catch(() => {});
  }
}

class Browser {
  constructor() {
    this.sessions = new Set(); // each once started, ended or not
  }

  session(scale) {
    const started = Session.start(scale);
    this.sessions.add(started);
    return started;
  }

  async newPage() {
    return new Page(this);
  }

  async createBrowserContext() {
    return new Context(this);
  }

  async version() {
    const session = await Session.start(1);
    await session.end();
    return `WebKitGTK ${session.version}`;
  }

  // Ends every session a test left open, a failed one's too.
  async close() {
    for (const started of this.sessions) await started.then((session) => session.end()).catch(() => {});
    this.sessions.clear();
  }
}

// WebKitGTK through WebKitWebDriver, on the X display in DISPLAY.
export async function launchWebKit() {
  return new Browser();
}
