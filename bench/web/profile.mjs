// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// bench/web/profile.mjs [THROTTLING]: where the page's main thread spends a
// run of 360, with the processor slowed THROTTLING times (4 unless given), in
// Debian's headless Chromium: Chromium's own trace of the run split by what
// started each task (the step's timer, the compositor's animation frame,
// anything else), then its sampling profiler's functions by their own time.
// Run tools/web/package first.
import * as h from '../../tools/web/tests/harness.mjs';

const throttling = Number(process.argv[2] || 4);
const Categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8', 'gpu'];

const ms = (microseconds) => `${(microseconds / 1000).toFixed(1)} ms`;

async function oneRun(page) {
  await page.evaluate(() => window.spiralInsert.command('click Form1.Command2'));
  await new Promise((resolve) => setTimeout(resolve, 500));
  return page.evaluate(async () => {
    const start = performance.now();
    window.spiralInsert.command('click Form1.Command1');
    await window.spiralInsert.whenIdle();
    return (window.spiralInsert.runLog.at(-1).at - start) / 1000;
  });
}

// The trace's top-level tasks on the page's main thread during the run,
// summed by the event that each task ran: {name: [microseconds, count]}.
const Kinds = new Set(['TimerFire', 'FireAnimationFrame', 'EventDispatch', 'FunctionCall', 'PrePaint', 'Paint',
  'Layerize', 'Commit', 'UpdateLayoutTree', 'Layout', 'MajorGC', 'MinorGC']);

function tasksByKind(trace) {
  const events = JSON.parse(trace).traceEvents;
  // The page's renderer is the one whose main thread ran the timers.
  const timer = events.find((e) => e.name === 'TimerFire');
  const onMain = events.filter((e) => e.pid === timer.pid && e.tid === timer.tid && e.ph === 'X')
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const kinds = {};
  for (let i = 0; i < onMain.length; ++i) {
    const task = onMain[i];
    if (task.name !== 'RunTask') continue;
    let kind = 'other';
    for (let j = i + 1; j < onMain.length && onMain[j].ts < task.ts + task.dur; ++j) {
      if (Kinds.has(onMain[j].name)) {
        kind = onMain[j].name;
        break;
      }
    }
    kinds[kind] ||= [0, 0];
    kinds[kind][0] += task.dur;
    kinds[kind][1] += 1;
  }
  return kinds;
}

// The sampling profiler's functions by self time: [[name, microseconds], ...].
function functionsBySelfTime(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const self = new Map();
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id).callFrame;
    const name = `${frame.functionName || '(anonymous)'} ${frame.url ? frame.url.split('/').pop() : ''}`.trim();
    self.set(name, (self.get(name) || 0) + (profile.timeDeltas[i] || 0));
  });
  return [...self].sort((a, b) => b[1] - a[1]);
}

const server = await h.serve();
const browser = await h.launch();
try {
  const page = await h.open(browser, `${server.url}?test`);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  console.log(`A run of 360 with the processor slowed ${throttling} times, headless Chromium ${await browser.version()}.`);

  await page.tracing.start({ categories: Categories });
  const traced = await oneRun(page);
  const trace = Buffer.from(await page.tracing.stop()).toString();
  console.log(`\nTraced run: ${traced.toFixed(3)} s. The main thread's tasks, by what ran them:\n`);
  console.log('| Task | Time | Count | Per task |');
  console.log('|---|---|---|---|');
  for (const [kind, [time, count]] of Object.entries(tasksByKind(trace)).sort((a, b) => b[1][0] - a[1][0]))
    console.log(`| ${kind} | ${ms(time)} | ${count} | ${ms(time / count)} |`);

  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  const profiled = await oneRun(page);
  const { profile } = await cdp.send('Profiler.stop');
  const functions = functionsBySelfTime(profile);
  const total = functions.reduce((sum, [, time]) => sum + time, 0);
  console.log(`\nProfiled run: ${profiled.toFixed(3)} s. Functions by their own time (of ${ms(total)} sampled):\n`);
  console.log('| Function | Own time | Share |');
  console.log('|---|---|---|');
  for (const [name, time] of functions.slice(0, 25))
    console.log(`| ${name} | ${ms(time)} | ${((100 * time) / total).toFixed(1)}% |`);
} finally {
  await browser.close();
  server.close();
}
