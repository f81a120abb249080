// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The page in headless Chromium, used as a person would: real mouse clicks and
// key presses on the canvas, the program's state read through the test hook,
// and screenshots kept in build/wasm/screenshots/ to look at.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as h from './harness.mjs';

const shared = h.sharedBrowser();

const Green = 65280; // "ДЫМОСОС" once pressed
const Red = 255;
const Dampers = ['Shape0', 'Shape90', 'Shape180', 'Shape270', 'Shape360'];

function control(dump, name) {
  return dump.controls[name];
}

test('the page loads and draws the main window, at two display scales', async () => {
  for (const scale of [1, 2]) {
    const page = await h.open(shared.browser, `${shared.server.url}?test`, { scale });
    assert.equal(await h.state(page), 'running', await h.notice(page));
    // The browser offers no WebGL, and the program needs none.
    assert.deepEqual(await page.evaluate(() => ['webgl2', 'webgl'].map((kind) =>
      document.createElement('canvas').getContext(kind))), [null, null]);
    assert.equal(await page.title(), 'Спиральная вставка');
    const dump = await h.hook.dump(page);
    assert.equal(dump.windows.Form1.visible, true);
    assert.equal(dump.windows.Form2.created, false);
    // "ПРОФИЛЬ" is drawn in its own light green (&H80FF80& is blue, green, red).
    const button = await h.hook.geometry(page, 'Form1.Command1');
    assert.deepEqual(await h.pixel(page, button.x + 3, button.y + button.height / 2), [0x80, 0xff, 0x80]);
    await h.screenshot(page, `main-window-x${scale}`);
    await page.close();
  }
});

test('real clicks on the buttons do what they do on the desktop', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);

  let dump = await h.profile(page); // "ПРОФИЛЬ" with the default 360
  assert.equal(control(dump, 'Form1.Command1').enabled, false);
  assert.equal(control(dump, 'Form1.Command5').enabled, true);
  // The start radius, two half-diameters for each of 359 steps, 4 quarter
  // labels of three operations, 45 red rings and the final ring.
  assert.equal(dump.ops.length, 1 + 2 * 359 + 4 * 3 + 45 + 1);
  assert.deepEqual(dump.ops.at(-1).color, Red);
  await h.screenshot(page, 'after-profile');

  await h.click(page, 'Form1.Command5'); // " Дросселирование"
  dump = await h.hook.dump(page);
  for (const damper of Dampers) assert.equal(control(dump, `Form1.${damper}`).visible, true, damper);
  await h.screenshot(page, 'after-dampers');

  await h.click(page, 'Form1.Command4'); // "Основная схема"
  dump = await h.hook.dump(page);
  assert.equal(dump.windows.Form1.visible, false);
  assert.equal(dump.windows.Form2.visible, true);
  await h.screenshot(page, 'scheme-window');

  await h.click(page, 'Form2.Command2'); // "ДЫМОСОС"
  dump = await h.hook.dump(page);
  assert.equal(control(dump, 'Form2.Line2').visible, true);
  assert.equal(control(dump, 'Form2.Command2').enabled, false);
  assert.equal(control(dump, 'Form2.Command2').backColor, Green);
  await h.screenshot(page, 'scheme-highlight');

  await h.click(page, 'Form2.Command1'); // "Закрыть"
  dump = await h.hook.dump(page);
  assert.equal(dump.windows.Form2.visible, false);
  assert.equal(dump.windows.Form1.visible, true);
  assert.equal(control(dump, 'Form2.Command2').enabled, true);
  assert.equal(control(dump, 'Form2.Command2').backColor, Red);
  for (const damper of Dampers) assert.equal(control(dump, `Form1.${damper}`).visible, true, damper);

  await h.click(page, 'Form1.Command2'); // "ОЧИСТИТЬ"
  dump = await h.hook.dump(page);
  assert.equal(dump.ops.length, 0);
  for (const damper of Dampers) assert.equal(control(dump, `Form1.${damper}`).visible, false, damper);

  await h.click(page, 'Form1.Command3'); // "ВЫХОД"
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  assert.equal(await h.notice(page), 'Программа завершена.');
  dump = await h.hook.dump(page);
  assert.equal(dump.exited, true);
  await h.screenshot(page, 'ended');

  // "Запустить снова" starts the program afresh.
  await Promise.all([page.waitForNavigation(), page.click('#restart')]);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  dump = await h.hook.dump(page);
  assert.equal(dump.exited, false);
  assert.equal(dump.ops.length, 0);
  await page.close();
});

test('each window\'s canvas shows what the window paints, to the pixel, at three display scales', async () => {
  const steps = [
    ['Form1', 'at the start', null],
    ['Form1', 'after a run of 360', 'Form1.Command1'],
    ['Form1', 'with the dampers', 'Form1.Command5'],
    ['Form1', 'cleared', 'Form1.Command2'],
    ['Form2', 'the scheme', 'Form1.Command4'],
    ['Form1', 'back from the scheme', 'Form2.Command1'],
  ];
  // 1.5 as well: where a logical pixel is not a whole number of device
  // pixels, a changed rectangle must still reach the canvas whole.
  for (const scale of [1, 1.5, 2]) {
    const page = await h.open(shared.browser, `${shared.server.url}?test`, { scale });
    for (const [window, when, button] of steps) {
      if (button) {
        await h.click(page, button);
        await h.hook.whenIdle(page);
      }
      const seen = await h.canvasAgainstPicture(page, window);
      assert.equal(seen.differing, 0, `${window} ${when} at scale ${scale}: ${seen.differing} of its ${seen.width}x${seen.height} pixels differ, within ${JSON.stringify(seen.where)}`);
    }
    await page.close();
  }
});

test('a total outside 1 to 360 is refused with a warning that does not block', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await h.click(page, 'Form1.Text1');
  await h.withControl(page, 'KeyA');
  await page.keyboard.type('361');
  await h.click(page, 'Form1.Command1');
  let dump = await h.hook.dump(page);
  assert.equal(control(dump, 'Form1.Text1').text, '361');
  assert.deepEqual(dump.messages, [
    { title: 'изменяем угол поворота', text: 'Укажите угол поворота от 1 до 360 градусов.' },
  ]);
  assert.equal(dump.running, false);
  await h.screenshot(page, 'warning');

  // Enter presses the box's OK; the angle box then has the focus with its text
  // selected, so typing replaces it.
  await page.keyboard.press('Enter');
  await h.settle(page);
  await page.keyboard.type('45');
  dump = await h.hook.dump(page);
  assert.equal(control(dump, 'Form1.Text1').text, '45');
  dump = await h.profile(page);
  assert.equal(dump.vars.CIKL, 45);
  assert.equal(dump.messages.length, 1);
  await h.screenshot(page, 'after-45');
  await page.close();
});

test('the title-bar close buttons: the scheme window goes back, the main window ends the program', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await h.click(page, 'Form1.Command4');
  const scheme = await h.hook.geometry(page, 'Form2');
  await h.screenshot(page, 'scheme-title-bar');
  let close = h.closeButton(scheme);
  await page.mouse.click(close.x, close.y);
  let dump = await h.hook.dump(page);
  assert.equal(dump.windows.Form2.visible, false);
  assert.equal(dump.windows.Form1.visible, true);

  // In the middle of a run, too.
  await h.click(page, 'Form1.Command1');
  close = h.closeButton(await h.hook.geometry(page, 'Form1'));
  await page.mouse.click(close.x, close.y);
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  dump = await h.hook.dump(page);
  assert.equal(dump.exited, true);
  assert.equal(dump.running, true);
  await page.close();
});

test('random real clicks anywhere on the page never break the program', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  const viewport = page.viewport();
  // A fixed sequence (xorshift), so that a failure can be run again.
  let seed = 6;
  const random = (n) => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return (seed >>> 0) % n;
  };
  const inside = (r, x, y) => r && x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  for (let click = 0; click < 200; ++click) {
    // Mostly on the buttons of the window shown, else anywhere; never on
    // "ВЫХОД" nor on the main window's title bar, which would end the program.
    const buttons = ['Form1.Command1', 'Form1.Command2', 'Form1.Command4', 'Form1.Command5', 'Form1.Text1',
      'Form2.Command1', 'Form2.Command2'];
    const target = random(3) ? await h.hook.geometry(page, buttons[random(buttons.length)]) : null;
    const x = target ? target.x + random(target.width) : random(viewport.width);
    const y = target ? target.y + random(target.height) : random(viewport.height);
    const exit = await h.hook.geometry(page, 'Form1.Command3');
    const main = await h.hook.geometry(page, 'Form1');
    if (inside(exit, x, y) || (main && y < main.y && y >= main.y - 30)) continue;
    await page.mouse.click(x, y);
    const dump = await h.hook.dump(page);
    assert.equal(await h.state(page), 'running', `after click ${click} at ${x},${y}`);
    assert.ok(!(dump.windows.Form1.visible && dump.windows.Form2.visible), 'both windows shown');
  }
  // Back to the main window, then "ВЫХОД" ends the program.
  if (await h.hook.geometry(page, 'Form2')) await h.click(page, 'Form2.Command1');
  await h.hook.whenIdle(page);
  await h.screenshot(page, 'after-random-clicks');
  await h.click(page, 'Form1.Command3');
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  await page.close();
});

test('a total pasted into the angle box is read as a typed one',
  { skip: (h.inFirefox && "Firefox's WebDriver BiDi grants no clipboard permissions") ||
    (h.inWebKit && "WebKit's WebDriver grants no clipboard permissions") }, async () => {
  const context = shared.browser.defaultBrowserContext();
  await context.overridePermissions(shared.server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await page.evaluate(() => navigator.clipboard.writeText('  90 градусов'));
  await h.click(page, 'Form1.Text1');
  await h.withControl(page, 'KeyA');
  await h.withControl(page, 'KeyV');
  await h.settle(page);
  let dump = await h.hook.dump(page);
  assert.equal(control(dump, 'Form1.Text1').text, '  90 градусов');
  dump = await h.profile(page);
  assert.equal(dump.vars.CIKL, 90);
  assert.equal(dump.messages.length, 0);
  await page.close();
});
