// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// bench/web/measure.mjs LOADS RUNS: the figures of bench/web/run.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync, brotliCompressSync } from 'node:zlib';
import * as h from '../../tools/web/tests/harness.mjs';

const [loads, runs] = process.argv.slice(2).map(Number);
const Limit = 3.59; // a run of 360: 359 pauses of 10 ms
const StartTarget = 3; // seconds, navigation to the main window drawn
const SizeTarget = 5 * 1000 * 1000; // bytes gzipped

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const yes = (ok) => (ok ? 'yes' : '**no**');
const log = (text) => process.stderr.write(`${text}\n`);

// What a browser fetches to show the page (the zip is not among it).
function transfer() {
  const files = ['index.html', 'page.js', 'spiral-insert.js', 'spiral-insert.wasm', 'emblem-64.png', 'emblem-128.png'];
  let raw = 0, gzip = 0, brotli = 0, wasmGzip = 0;
  for (const file of files) {
    const data = readFileSync(path.join(h.site, file));
    const g = gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gzip += g;
    brotli += brotliCompressSync(data).length;
    if (file.endsWith('.wasm')) wasmGzip = g;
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

// Runs of 360 in one page, each from the press of "ПРОФИЛЬ" to its finish,
// with the main thread's busy time and the main window's paint events.
async function paceRuns(browser, url) {
  const page = await h.open(browser, `${url}?test`);
  const form1 = await h.hook.geometry(page, 'Form1');
  const results = [];
  for (let i = 0; i < runs; ++i) {
    await page.evaluate(() => window.spiralInsert.command('click Form1.Command2'));
    await new Promise((resolve) => setTimeout(resolve, 500));
    const before = await page.metrics();
    const r = await page.evaluate(async () => {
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
    const after = await page.metrics();
    r.busy = after.TaskDuration - before.TaskDuration;
    results.push(r);
  }
  await page.close();
  return { results, windowPixels: form1.width * form1.height };
}

const server = await h.serve();
const browser = await h.launch();
try {
  log('Size...');
  const size = transfer();
  log(`Start: ${loads} loads...`);
  const starts = await startTimes(browser, server.url);
  log(`Pace: ${runs} runs of 360...`);
  const { results, windowPixels } = await paceRuns(browser, server.url);

  const wall = median(results.map((r) => r.seconds));
  const least = Math.min(...results.map((r) => r.seconds));
  const busy = median(results.map((r) => r.busy / r.seconds));
  const frames = median(results.map((r) => r.frames));
  const meanArea = median(results.map((r) => r.pixels / r.frames));
  const largest = Math.max(...results.map((r) => r.largest));
  const start = median(starts);

  console.log(`Medians of ${loads} loads and ${runs} runs of 360, headless Chromium ${await browser.version()}, software WebGL.`);
  console.log('');
  console.log('| Figure | Ours | Reference | Ratio | Target | Within |');
  console.log('|---|---|---|---|---|---|');
  console.log(`| Transfer of the page, gzipped (-9) | ${mb(size.gzip)} (the .wasm ${mb(size.wasmGzip)}) | ${mb(SizeTarget)} | ${(size.gzip / SizeTarget).toFixed(2)} | at most 1 | ${yes(size.gzip <= SizeTarget)} |`);
  console.log(`| Start: navigation to the main window drawn | ${start.toFixed(2)} s (${Math.min(...starts).toFixed(2)} to ${Math.max(...starts).toFixed(2)}) | ${StartTarget} s | ${(start / StartTarget).toFixed(2)} | at most 1 | ${yes(start <= StartTarget)} |`);
  console.log(`| Pace: a run of 360, press to finish | ${wall.toFixed(3)} s (least ${least.toFixed(3)} s) | ${Limit} s (359 pauses of 10 ms) | ${(wall / Limit).toFixed(3)} | 1.00 to 1.05 | ${yes(wall <= 1.05 * Limit && least >= Limit)} |`);
  console.log(`| Repainted area of the main window per paint during the steps, mean | ${Math.round(meanArea)} px | ${windowPixels} px (the window) | ${((100 * meanArea) / windowPixels).toFixed(2)}% | far below the window | ${yes(meanArea <= 0.1 * windowPixels)} |`);
  console.log(`| Repainted area of one frame, largest | ${Math.round(largest)} px | ${windowPixels} px (the window) | ${((100 * largest) / windowPixels).toFixed(2)}% | far below the window | ${yes(largest <= 0.1 * windowPixels)} |`);
  console.log(`| Paint events of the main window during the steps | ${frames} | ${((wall - 0.15) / 0.05).toFixed(0)} (one each 50 ms) | | (for information) | |`);
  console.log(`| Main thread busy during a run | ${(100 * busy).toFixed(1)}% | | | (for information) | |`);
  console.log(`| Transfer of the page: uncompressed, brotli | ${mb(size.raw)}, ${mb(size.brotli)} | | | (for information) | |`);
} finally {
  await browser.close();
  server.close();
}
