// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The page's dumps equal the Linux replay tool's, byte for byte, operations
// included, after the same commands at the same window height. The browser's
// clock is real, so each command is followed there by waiting for any run to
// finish, and in the replay tool by "finish". Besides a tour of every button,
// storm sequences from the replay storms' generator (their clock commands left
// out) bring texts of every kind, clicks on every control, closes and heights.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import * as h from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const linux = process.env.SPIRAL_LINUX_BUILD || path.join(repo, 'build/default');
const replayTool = path.join(linux, 'tools/replay/spiral-insert-replay');
const stormScript = path.join(linux, 'tests/storm/spiral-storm-script');

const shared = h.sharedBrowser();

// What the command printed, if anything, and one dump after each command, up
// to the one that ends the program.
async function inBrowser(lines) {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  const dumps = [];
  for (const line of lines) {
    const printed = await h.hook.command(page, line); // what the tool prints: a dump for "dump"
    if (printed) dumps.push(printed);
    await h.hook.whenIdle(page);
    dumps.push(await h.hook.rawDump(page));
    if (JSON.parse(dumps.at(-1)).exited) break;
  }
  await page.close();
  return dumps;
}

function inReplay(lines) {
  const input = lines.map((line) => `${line}\nfinish\ndump\n`).join('');
  const result = spawnSync(replayTool, [], {
    input: Buffer.from(input, 'utf8'),
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    maxBuffer: 1 << 30,
  });
  assert.equal(result.status, 0, result.stderr.toString());
  return result.stdout.toString('utf8').split('\n').filter((line) => line !== '');
}

async function assertSameDumps(lines) {
  const web = await inBrowser(lines);
  const replay = inReplay(lines);
  assert.equal(web.length, replay.length, 'as many dumps on both sides');
  for (let i = 0; i < web.length; ++i)
    if (web[i] !== replay[i]) assert.fail(`dump ${i + 1} differs:\n${web[i]}\n${replay[i]}`);
  return web.length;
}

test('a tour of every button: the same dumps as the replay tool', async () => {
  const tour = [
    'height 7575', 'dump', 'type 45', 'click Form1.Command1', 'click Form1.Command5', 'click Form1.Command4',
    'click Form2.Command2', 'close Form2', 'click Form1.Command2', 'type 0', 'click Form1.Command1', 'type 90,5',
    'height 4500.5', 'click Form1.Command1', 'click Form1.Command5', 'click Form1.Command2', '# a comment', '',
    'type 360', 'height 100000', 'click Form1.Command1', 'click Form1.Command4', 'click Form2.Command1',
    'click Form1.Command5', 'type 1', 'click Form1.Command2', 'click Form1.Command1', 'type abc',
    'click Form1.Command1', 'click Form1.Label1', 'click Form2.Picture2', 'click Form1.Command3',
  ];
  // One dump after each command, and the one that "dump" prints.
  assert.equal(await assertSameDumps(tour), tour.length + 1);
});

for (const seed of [1, 2, 3, 4, 5, 6]) {
  test(`storm sequence ${seed}: the same dumps as the replay tool`, async () => {
    const script = spawnSync(stormScript, [String(seed), '120']);
    assert.equal(script.status, 0, script.stderr.toString());
    // Both sides get the text as the page does: bytes that are not UTF-8 read
    // as replacement characters.
    const lines = new TextDecoder().decode(script.stdout).split('\n').filter((line) => line !== '');
    await assertSameDumps(['height 7575', ...lines]);
  });
}

test('the hook refuses the clock commands, unknown ones, and any after the end', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  for (const line of ['steps 5', 'finish', 'bogus', 'click Form3.Command1', 'height 0', 'type 1\ntype 2'])
    await assert.rejects(h.hook.command(page, line), undefined, line);
  await h.hook.command(page, 'click Form1.Command3');
  await assert.rejects(h.hook.command(page, 'dump'), /ended/);
  await page.close();
});

test('without ?test the page offers no hook', async () => {
  const page = await h.open(shared.browser, shared.server.url);
  assert.equal(await h.state(page), 'running');
  assert.equal(await page.evaluate(() => typeof window.spiralInsert), 'undefined');
  await page.close();
});
