// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// bench/web/measure.mjs LOADS RUNS SLOW: the figures of bench/web/run.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import * as h from '../../tools/web/tests/harness.mjs';
import { launchWebKit } from '../../tools/web/tests/webkit.mjs';
import { serveSite } from '../../tools/web/tests/site-server.mjs';

const [loads, runs, slowLoads] = process.argv.slice(2).map(Number);
const Limit = 3.59; // a run of 360: 359 pauses of 10 ms
const StartTarget = 3; // seconds, navigation to the main window drawn
const SizeTarget = 4.42 * 1000 * 1000; // bytes, gzipped or as a server that does not compress sends them
const Throttling = 4; // a mid-tier phone's processor, as page-speed tools take it
// A slow 4G link, as page-speed tools take it: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips.
const SlowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const FirstViewTarget = 1.5; // seconds on the slow network
const SlowStartTarget = 25; // seconds on the slow network, the first visit
const CachedStartTarget = 2; // seconds on the slow network, a later visit

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const yes = (ok) => (ok ? 'yes' : '**no**');
const log = (text) => process.stderr.write(`${text}\n`);

// What a browser fetches to show the page and keep it (the service worker's
// list), compressed by a server that compresses; the zip is not among it.
function transfer() {
  const worker = readFileSync(path.join(h.site, 'service-worker.js'), 'utf8');
  const files = [...JSON.parse(/const Files = (\[.*\]);/.exec(worker)[1]).map(([file]) => file), 'service-worker.js'];
  let raw = 0, gzip = 0, brotli = 0, wasmGzip = 0;
  for (const file of files) {
    const data = readFileSync(path.join(h.site, file));
    const g = gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gzip += g;
    brotli += brotliCompressSync(data).length;
    if (file.endsWith('.wasm.gz')) wasmGzip = g;
  }
  return { raw, gzip, brotli, wasmGzip };
}

// From navigation to the page's mark of the main window drawn, with nothing cached.
async function startTimes(browser, url) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 60000 });
    times.push(await page.evaluate(() => performance.getEntriesByName('spiral-insert-drawn')[0].startTime / 1000));
    await page.close();
  }
  return times;
}

// The drawing cleared in `page`, and a moment for the page to settle.
async function clearDrawing(page) {
  await page.evaluate(() => window.spiralInsert.command('click Form1.Command2'));
  await new Promise((resolve) => setTimeout(resolve, 500));
}

// One run of 360 in `page`, from the press of "ПРОФИЛЬ" to its finish, with
// the main window's paint events: {seconds, frames, pixels, largest}.
function oneRun(page) {
  return page.evaluate(async () => {
    const hook = window.spiralInsert;
    const start = performance.now();
    hook.command('click Form1.Command1');
    // The set-up's repaint (the clicked button, the path line moved) is
    // left out, as in bench/run: the paint figures are those of the steps.
    await new Promise((resolve) => setTimeout(resolve, 150));
    hook.paints();
    await hook.whenIdle();
    const end = hook.runLog.at(-1).at;
    const paints = hook.paints();
    return { seconds: (end - start) / 1000, frames: paints.count, pixels: paints.pixels, largest: paints.largest };
  });
}

// Runs of 360 in another browser, `launchBrowser()` (WebKitGTK's MiniBrowser
// or Firefox, on the X display in DISPLAY), in seconds: its pace beside
// Chromium's, measured in the same minutes. Resolves to {version, seconds}.
async function otherBrowserRuns(launchBrowser, url) {
  const other = await launchBrowser();
  try {
    const page = await h.open(other, `${url}?test`);
    const seconds = [];
    for (let i = 0; i < runs; ++i) {
      await clearDrawing(page);
      seconds.push((await oneRun(page)).seconds);
    }
    await page.close();
    return { version: await other.version(), seconds };
  } finally {
    await other.close();
  }
}

// Runs of 360 in one page, with the main thread's busy time besides; the
// processor slowed `throttling` times.
async function paceRuns(browser, url, throttling = 1) {
  const page = await h.open(browser, `${url}?test`);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  const form1 = await h.hook.geometry(page, 'Form1');
  const results = [];
  for (let i = 0; i < runs; ++i) {
    await clearDrawing(page);
    const before = await page.metrics();
    const r = await oneRun(page);
    const after = await page.metrics();
    r.busy = after.TaskDuration - before.TaskDuration;
    results.push(r);
  }
  await page.close();
  return { results, form1Size: { width: form1.width, height: form1.height } };
}

// Runs of the bare page (bare-pauses.html): the run's pauses alone, and with a
// picture the size of the main window each frame, with the processor slowed
// `throttling` times: the floor that the browser's emulation and the machine
// set under any program's run. Seconds: {pauses: [...], frames: [...]}.
async function bareRuns(browser, throttling, width, height) {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(path.join(path.dirname(fileURLToPath(import.meta.url)), 'bare-pauses.html')).href);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  const seconds = { pauses: [], frames: [] };
  for (let i = 0; i < runs; ++i) {
    seconds.pauses.push(await page.evaluate((w, h) => window.bareRun(false, w, h), width, height));
    seconds.frames.push(await page.evaluate((w, h) => window.bareRun(true, w, h), width, height));
  }
  await page.close();
  return seconds;
}

// A first visit on the slow network in a fresh profile, and `slowLoads - 1`
// later ones from what the service worker kept: the seconds from navigation to
// the picture shown while loading (its largest contentful paint) and to the
// main window drawn, and the bytes the server sent, not compressing, until
// the site was kept.
async function slowNetworkVisits(browser) {
  const site = await serveSite(h.site);
  const context = await browser.createBrowserContext();
  const visit = async () => {
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SlowNetwork);
    await page.evaluateOnNewDocument(() => {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
          if (entry.element?.id === 'first-view') window.firstViewShown = entry.startTime;
      }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
    await page.goto(site.url);
    await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 120000, polling: 100 });
    await page.waitForFunction(() => document.body.dataset.offline, { timeout: 120000 });
    const times = await page.evaluate(() => ({
      firstView: (window.firstViewShown ?? NaN) / 1000,
      start: performance.getEntriesByName('spiral-insert-drawn')[0].startTime / 1000,
    }));
    await page.close();
    return times;
  };
  try {
    const first = await visit();
    const sent = site.totalSent();
    const later = [];
    for (let i = 1; i < slowLoads; ++i) later.push((await visit()).start);
    return { first, sent, later };
  } finally {
    await context.close();
    await site.close();
  }
}

const server = await h.serve();
const browser = await h.launch();
try {
  log('Size...');
  const size = transfer();
  log(`Start: ${loads} loads...`);
  const starts = await startTimes(browser, server.url);
  log(`Pace: ${runs} runs of 360...`);
  const { results, form1Size } = await paceRuns(browser, server.url);
  const windowPixels = form1Size.width * form1Size.height;
  log(`Pace in WebKitGTK: ${runs} runs of 360...`);
  const webkit = await otherBrowserRuns(launchWebKit, server.url);
  log(`Pace in Firefox: ${runs} runs of 360...`);
  const firefox = await otherBrowserRuns(() => h.launchFirefox({ shown: true }), server.url);
  log(`Pace with the processor slowed ${Throttling} times: ${runs} runs of 360...`);
  const throttled = (await paceRuns(browser, server.url, Throttling)).results.map((r) => r.seconds);
  log(`The bare page with the processor slowed ${Throttling} times: ${runs} runs of its pauses, alone and with frames...`);
  const bare = await bareRuns(browser, Throttling, form1Size.width, form1Size.height);
  log(`Slow network: a first visit and ${slowLoads - 1} later ones...`);
  const slow = await slowNetworkVisits(browser);

  const wall = median(results.map((r) => r.seconds));
  const least = Math.min(...results.map((r) => r.seconds));
  const busy = median(results.map((r) => r.busy / r.seconds));
  const frames = median(results.map((r) => r.frames));
  const meanArea = median(results.map((r) => r.pixels / r.frames));
  const largest = Math.max(...results.map((r) => r.largest));
  const start = median(starts);
  const throttledWall = median(throttled);
  const cachedStart = median(slow.later);

  console.log(`Medians of ${loads} loads and ${runs} runs of 360 (${slowLoads - 1} later visits on the slow network), headless Chromium ${await browser.version()}, without WebGL.`);
  console.log('');
  console.log('| Figure | Ours | Reference | Ratio | Target | Within |');
  console.log('|---|---|---|---|---|---|');
  console.log(`| Transfer of the site, gzipped (-9) | ${mb(size.gzip)} (the program ${mb(size.wasmGzip)}) | ${mb(SizeTarget)} | ${(size.gzip / SizeTarget).toFixed(2)} | at most 1 | ${yes(size.gzip <= SizeTarget)} |`);
  console.log(`| Sent by a server that does not compress, a first visit until the site is kept | ${mb(slow.sent)} | ${mb(SizeTarget)} | ${(slow.sent / SizeTarget).toFixed(2)} | at most 1 | ${yes(slow.sent <= SizeTarget)} |`);
  console.log(`| Start: navigation to the main window drawn | ${start.toFixed(2)} s (${Math.min(...starts).toFixed(2)} to ${Math.max(...starts).toFixed(2)}) | ${StartTarget} s | ${(start / StartTarget).toFixed(2)} | at most 1 | ${yes(start <= StartTarget)} |`);
  console.log(`| Pace: a run of 360, press to finish | ${wall.toFixed(3)} s (least ${least.toFixed(3)} s) | ${Limit} s (359 pauses of 10 ms) | ${(wall / Limit).toFixed(3)} | 1.00 to 1.05 | ${yes(wall <= 1.05 * Limit && least >= Limit)} |`);
  console.log(`| Pace with the processor slowed ${Throttling} times | ${throttledWall.toFixed(3)} s (${Math.min(...throttled).toFixed(3)} to ${Math.max(...throttled).toFixed(3)}) | ${Limit} s | ${(throttledWall / Limit).toFixed(3)} | 1.00 to 1.05 | ${yes(throttledWall <= 1.05 * Limit)} |`);
  for (const [name, other] of [['MiniBrowser', webkit], ['shown', firefox]]) {
    const otherWall = median(other.seconds);
    console.log(`| Pace in ${other.version} (${name} on Xvfb, without WebGL), in the same minutes | ${otherWall.toFixed(3)} s (${Math.min(...other.seconds).toFixed(3)} to ${Math.max(...other.seconds).toFixed(3)}) | ${Limit} s | ${(otherWall / Limit).toFixed(3)} | 1.00 to 1.05 | ${yes(otherWall <= 1.05 * Limit)} |`);
  }
  const barePauses = median(bare.pauses), bareFrames = median(bare.frames);
  console.log(`| The same, a bare page: the run's pauses alone, and with a window-sized picture each 50 ms (the floor this emulation sets here) | ${barePauses.toFixed(3)} s, ${bareFrames.toFixed(3)} s | ${Limit} s | ${(barePauses / Limit).toFixed(3)}, ${(bareFrames / Limit).toFixed(3)} | (for information) | |`);
  console.log(`| Slow network (1.6 Mbit/s, 150 ms): the picture shown while loading, first visit | ${slow.first.firstView.toFixed(2)} s | ${FirstViewTarget} s | ${(slow.first.firstView / FirstViewTarget).toFixed(2)} | at most 1 | ${yes(slow.first.firstView <= FirstViewTarget)} |`);
  console.log(`| Slow network: navigation to the main window drawn, first visit | ${slow.first.start.toFixed(2)} s | ${SlowStartTarget} s | ${(slow.first.start / SlowStartTarget).toFixed(2)} | at most 1 | ${yes(slow.first.start <= SlowStartTarget)} |`);
  console.log(`| Slow network: the same at a later visit, from the kept site | ${cachedStart.toFixed(2)} s (${Math.min(...slow.later).toFixed(2)} to ${Math.max(...slow.later).toFixed(2)}) | ${CachedStartTarget} s | ${(cachedStart / CachedStartTarget).toFixed(2)} | at most 1 | ${yes(cachedStart <= CachedStartTarget)} |`);
  console.log(`| Repainted area of the main window per paint during the steps, mean | ${Math.round(meanArea)} px | ${windowPixels} px (the window) | ${((100 * meanArea) / windowPixels).toFixed(2)}% | far below the window | ${yes(meanArea <= 0.1 * windowPixels)} |`);
  console.log(`| Repainted area of one frame, largest | ${Math.round(largest)} px | ${windowPixels} px (the window) | ${((100 * largest) / windowPixels).toFixed(2)}% | far below the window | ${yes(largest <= 0.1 * windowPixels)} |`);
  console.log(`| Paint events of the main window during the steps | ${frames} | ${((wall - 0.15) / 0.05).toFixed(0)} (one each 50 ms) | | (for information) | |`);
  console.log(`| Main thread busy during a run | ${(100 * busy).toFixed(1)}% | | | (for information) | |`);
  console.log(`| Transfer of the page: uncompressed, brotli | ${mb(size.raw)}, ${mb(size.brotli)} | | | (for information) | |`);
} finally {
  await browser.close();
  server.close();
}
