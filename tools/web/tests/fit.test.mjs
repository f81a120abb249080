// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The page on screens of every size, and by touch: each window shown is seen
// whole, zoomed out where the viewport is smaller than the window and at its
// natural size elsewhere; the canvas covers every device pixel; the phone
// turned in the middle of a run loses nothing, and a viewport with no room
// changes nothing; a tap is a click everywhere, the angle box takes the
// phone's own keyboard, as the box is at every tap, Enter included where it
// ends a composition, and a finger neither zooms nor scrolls the page. Screenshots of every size go to build/wasm/screenshots/.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as h from './harness.mjs';

const shared = h.sharedBrowser();

// The windows' client areas as designed, in twips, 15 to a pixel.
const Natural = {
  Form1: { width: 11880 / 15, height: 7065 / 15 },
  Form2: { width: 13125 / 15, height: 10440 / 15 },
};
const Room = 4; // what the page keeps free around a window, on each side
const EmptyScreen = 0x33; // the screen's grey where no window is
// A button of each window, and its colour inside its right edge: "ПРОФИЛЬ"
// light green (&H80FF80&), "Закрыть" red.
const Drawn = { Form1: ['Form1.Command1', [0x80, 0xff, 0x80]], Form2: ['Form2.Command1', [0xff, 0, 0]] };

// The zoom at which a window fits the viewport with its frame and room around
// it, never above its natural size.
function expectedZoom(name, viewport) {
  const framed = h.frame({ x: 0, y: 0, ...Natural[name] });
  return Math.min(1, viewport.width / (framed.width + 2 * Room), viewport.height / (framed.height + 2 * Room));
}

// Phones and a tablet held both ways, browser windows from tiny to a 4K screen.
const Screens = [
  { name: 'phone-upright', width: 390, height: 844, scale: 3, mobile: true },
  { name: 'phone-sideways', width: 844, height: 390, scale: 3, mobile: true },
  { name: 'tablet-upright', width: 768, height: 1024, scale: 2, mobile: true },
  { name: 'tiny', width: 320, height: 480, scale: 2, mobile: true },
  { name: 'small-laptop-window', width: 760, height: 420, scale: 1, mobile: false },
  { name: 'desktop-window', width: 1280, height: 900, scale: 1, mobile: false },
  { name: 'huge', width: 3840, height: 2160, scale: 1, mobile: false },
];

// Asserts that window `name` is shown whole inside the viewport, at its
// natural size times the zoom expected there.
async function assertFits(page, name, viewport) {
  const zoom = await h.hook.zoom(page);
  assert.ok(Math.abs(zoom - expectedZoom(name, viewport)) < 1e-9, `${name}: zoom ${zoom}`);
  const client = await h.hook.geometry(page, name);
  assert.ok(Math.abs(client.width - Natural[name].width * zoom) < 1e-6, `${name}: width ${client.width}`);
  assert.ok(Math.abs(client.height - Natural[name].height * zoom) < 1e-6, `${name}: height ${client.height}`);
  // The window's controls are drawn: a button in its own colour, to within
  // what the browser's reduction of the drawing blends in.
  const [button, colour] = Drawn[name];
  const b = await h.hook.geometry(page, button);
  const seen = await h.pixel(page, b.x + b.width - 12 * zoom, b.y + b.height / 2);
  assert.ok(seen.every((c, i) => Math.abs(c - colour[i]) <= 8), `${button} drawn as ${seen}`);
  const framed = h.frame(client, zoom);
  assert.ok(framed.x >= 0 && framed.y >= 0 && framed.x + framed.width <= viewport.width &&
    framed.y + framed.height <= viewport.height, `${name} outside ${JSON.stringify(viewport)}: ${JSON.stringify(framed)}`);
  return framed;
}

// A person's press, a finger on a touch screen or else the mouse, and what it
// changed drawn.
async function press(page, viewport, name) {
  await (viewport.mobile && h.touches ? h.tap(page, name) : h.click(page, name));
  await h.settle(page);
}

for (const viewport of Screens) {
  test(`every window fits: ${viewport.name} (${viewport.width} x ${viewport.height}, x${viewport.scale})`, async () => {
    const page = await h.open(shared.browser, `${shared.server.url}?test`, viewport);
    assert.equal(await h.state(page), 'running', await h.notice(page));
    await assertFits(page, 'Form1', viewport);
    // Qt draws every device pixel of the window, to the pixel, and never
    // fewer pixels than the program's: sharp, and no more than that.
    const zoom = await h.hook.zoom(page);
    const perPixel = Math.max(viewport.scale * zoom, 1); // device pixels per pixel of the program's
    const canvases = await h.windowCanvases(page);
    assert.equal(canvases.length, 1, JSON.stringify(canvases));
    const [canvas] = canvases;
    assert.ok(Math.abs(canvas.width - Natural.Form1.width * perPixel) <= 1 &&
      Math.abs(canvas.height - Natural.Form1.height * perPixel) <= 1, JSON.stringify(canvas));
    // Nothing of the window is drawn outside it: the screen's corners are the
    // screen's grey, darker where the window's shadow falls, or at most a
    // pixel's blend of those with the zoomed screen's edge; the window's
    // frame (211) or content would be far lighter.
    for (const [x, y] of [[0, 0], [viewport.width - 1, 0], [0, viewport.height - 1],
      [viewport.width - 1, viewport.height - 1]]) {
      const [r, g, b] = await h.pixel(page, x, y);
      assert.ok(r === g && g === b && r <= EmptyScreen + 16, `at ${x}, ${y}: ${[r, g, b]}`);
    }
    await h.screenshot(page, `fit-${viewport.name}`);

    await press(page, viewport, 'Form1.Command4'); // "Основная схема"
    await assertFits(page, 'Form2', viewport);
    await h.screenshot(page, `fit-${viewport.name}-scheme`);
    await press(page, viewport, 'Form2.Command1'); // "Закрыть"
    await assertFits(page, 'Form1', viewport);
    await page.close();
  });
}

test('the phone turned in the middle of a run: the window fits again at once and the run loses nothing', async () => {
  const upright = Screens.find((s) => s.name === 'phone-upright');
  const sideways = Screens.find((s) => s.name === 'phone-sideways');
  const page = await h.open(shared.browser, `${shared.server.url}?test`, upright);
  await press(page, upright, 'Form1.Command1'); // "ПРОФИЛЬ" with the default 360
  await page.setViewport({ ...sideways, deviceScaleFactor: sideways.scale, isMobile: true, hasTouch: true });
  await h.settle(page);
  assert.equal((await h.hook.dump(page)).running, true, 'turned while the run was going on');
  await assertFits(page, 'Form1', sideways);
  await page.setViewport({ ...upright, deviceScaleFactor: upright.scale, isMobile: true, hasTouch: true });
  await h.settle(page);
  await assertFits(page, 'Form1', upright);
  await h.hook.whenIdle(page);
  const dump = await h.hook.dump(page);
  // The start radius, two half-diameters for each of 359 steps, 4 quarter
  // labels of three operations, 45 red rings and the final ring.
  assert.equal(dump.ops.length, 1 + 2 * 359 + 4 * 3 + 45 + 1);
  // And what the window shows is all of it: the canvas, cleared by each turn,
  // holds what the window paints.
  const seen = await h.canvasAgainstPicture(page, 'Form1');
  assert.equal(seen.differing, 0, `${seen.differing} of the window's ${seen.width}x${seen.height} pixels differ, within ${JSON.stringify(seen.where)}`);
  await h.screenshot(page, 'turned-during-run');
  await page.close();
});

// Taps on every button and both title-bar closes, in the order a student
// might make them; each with what it must have done.
const Dampers = ['Shape0', 'Shape90', 'Shape180', 'Shape270', 'Shape360'];
const control = (dump, name) => dump.controls[name];
const Taps = [
  { tap: 'Form1.Command1', done: (d) => d.ops.length === 1 + 2 * 359 + 4 * 3 + 45 + 1 }, // "ПРОФИЛЬ"
  { tap: 'Form1.Command5', done: (d) => Dampers.every((s) => control(d, `Form1.${s}`).visible) }, // " Дросселирование"
  { tap: 'Form1.Command4', done: (d) => d.windows.Form2.visible && !d.windows.Form1.visible }, // "Основная схема"
  { tap: 'Form2.Command2', done: (d) => control(d, 'Form2.Line2').visible }, // "ДЫМОСОС"
  { tap: 'Form2.Command1', done: (d) => d.windows.Form1.visible && !d.windows.Form2.visible }, // "Закрыть"
  { tap: 'Form1.Command2', done: (d) => d.ops.length === 0 }, // "ОЧИСТИТЬ"
  { tap: 'Form1.Command4', done: (d) => d.windows.Form2.visible },
  { close: 'Form2', done: (d) => d.windows.Form1.visible && !d.windows.Form2.visible },
  { close: 'Form1', done: (d) => d.exited },
];

test('a tap works as a click on every button and on both title-bar closes', { skip: !h.touches && h.NoTouch }, async () => {
  const viewport = Screens.find((s) => s.name === 'phone-upright');
  const page = await h.open(shared.browser, `${shared.server.url}?test`, viewport);
  for (const step of Taps) {
    if (step.tap) {
      await h.tap(page, step.tap);
    } else {
      const close = h.closeButton(await h.hook.geometry(page, step.close), await h.hook.zoom(page));
      await page.touchscreen.tap(close.x, close.y);
    }
    await h.hook.whenIdle(page);
    assert.ok(step.done(await h.hook.dump(page)), `after a tap on ${step.tap || `${step.close}'s close`}`);
  }
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  await page.close();
});

test('a tap on the angle box brings up the phone\'s keyboard, and what is typed there reaches the box',
  { skip: !h.touches && h.NoTouch }, async () => {
  const viewport = Screens.find((s) => s.name === 'phone-upright');
  const page = await h.open(shared.browser, `${shared.server.url}?test`, viewport);
  await h.tap(page, 'Form1.Text1');
  const focused = await page.evaluate(() => ({ tag: document.activeElement.tagName, type: document.activeElement.type }));
  assert.deepEqual(focused, { tag: 'INPUT', type: 'text' }, 'a real text input has the focus');
  await page.keyboard.press('End');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');
  assert.equal(control(await h.hook.dump(page), 'Form1.Text1').text, '');
  await page.keyboard.type('45');
  assert.equal(control(await h.hook.dump(page), 'Form1.Text1').text, '45');
  // Enter reaches the box as the key, never as text; the box keeps the focus.
  await page.keyboard.press('Enter');
  await h.settle(page);
  assert.equal(control(await h.hook.dump(page), 'Form1.Text1').text, '45');
  await h.screenshot(page, 'phone-keyboard-typed');

  // A tap elsewhere takes the keyboard away, and the run uses what was typed.
  await h.tap(page, 'Form1.Command1');
  assert.notEqual(await page.evaluate(() => document.activeElement.tagName), 'INPUT');
  await h.hook.whenIdle(page);
  assert.equal((await h.hook.dump(page)).vars.CIKL, 45);
  await page.close();
});

test('at every tap the phone\'s keyboard takes the box as it is: its text, the tapped cursor, a whole selection',
  { skip: !h.touches && h.NoTouch }, async () => {
  const viewport = Screens.find((s) => s.name === 'phone-upright');
  const page = await h.open(shared.browser, `${shared.server.url}?test`, viewport);
  const box = await h.hook.geometry(page, 'Form1.Text1');
  // A tap across the box, from its left end (0) to its right (1); its text is
  // centred. Well apart from the last tap, which the program would otherwise
  // take for a double click, selecting a word (Qt's interval is 400 ms).
  const tapAcross = async (fraction) => {
    await new Promise((resolve) => setTimeout(resolve, 700));
    await page.touchscreen.tap(box.x + box.width * fraction, box.y + box.height / 2);
    // The keyboard is up: the page's input has the focus.
    await page.waitForFunction(() => document.activeElement.id === 'keyboard', { polling: 50, timeout: 5000 });
    await h.settle(page);
  };
  const input = () => page.$eval('#keyboard', (k) => [k.value, k.selectionStart, k.selectionEnd]);
  const text = async () => control(await h.hook.dump(page), 'Form1.Text1').text;

  await tapAcross(0.97);
  assert.deepEqual(await input(), ['360', 3, 3]);
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('35');
  // Tapped again with the focus still in the box: what was typed stays.
  await tapAcross(0.97);
  await page.keyboard.type('0');
  assert.equal(await text(), '350');
  await tapAcross(0.03);
  assert.deepEqual(await input(), ['350', 0, 0]);
  await page.keyboard.type('1');
  assert.equal(await text(), '1350');

  // A composition under way when the box is tapped (Chromium's input method
  // controls make one): what it has composed is kept.
  if (!h.inFirefox) {
    const cdp = await page.createCDPSession();
    await tapAcross(0.97);
    await cdp.send('Input.imeSetComposition', { text: '7', selectionStart: 1, selectionEnd: 1 });
    assert.equal(await text(), '13507');
    await tapAcross(0.97);
    await page.keyboard.type('2');
    assert.equal(await text(), '135072');
  }
  const total = await text();

  // The warning for that total leaves the box with its text selected whole;
  // the tap that brings the keyboard up again keeps it so, and typing replaces it.
  await h.tap(page, 'Form1.Command1');
  assert.equal((await h.hook.dump(page)).messages.length, 1);
  // The warning takes the focus a moment later, and the page hides its input;
  // a keyboard's Enter on the program's screen, as a tablet's, then closes it,
  // and the box has the focus back.
  const keyboardHidden = (hidden) => page.waitForFunction((h) => document.getElementById('keyboard').hidden === h,
    { polling: 50, timeout: 5000 }, hidden);
  await keyboardHidden(true);
  await page.$eval('#screen', (screen) => screen.focus());
  await page.keyboard.press('Enter');
  await keyboardHidden(false);
  await tapAcross(0.5);
  assert.deepEqual(await input(), [total, 0, total.length]);
  await page.keyboard.type('45');
  assert.equal(await text(), '45');
  await page.close();
});

// Enter where it ends a composition, as each browser tells of it: Safari once
// the composition has ended, with the key code 229 of a key the input method
// took; Chromium on some systems while it goes on, as the key "Process". It
// acts as Enter once, with the composed text in the box.
const CompositionEnds = [
  { name: 'after the end, key code 229', enterFirst: false, key: { key: 'Enter', code: 'Enter' } },
  { name: 'before the end, the key "Process"', enterFirst: true, key: { key: 'Process', code: 'Enter' } },
];

for (const { name, enterFirst, key } of CompositionEnds) {
  // Chromium's input method controls make the composition.
  test(`Enter that ends a composition acts as Enter: ${name}`, { skip: h.browserName !== 'chromium' }, async () => {
    const viewport = Screens.find((s) => s.name === 'phone-upright');
    const page = await shared.browser.newPage();
    // What the program hears of Enter, and the box's text then, seen by
    // wrapping the program's own call once its start-up script defines it.
    await page.evaluateOnNewDocument(() => {
      window.entersHeard = [];
      let create;
      Object.defineProperty(window, 'createQtAppInstance', {
        configurable: true,
        get: () => create,
        set(real) {
          create = (settings) => real(settings).then((module) => {
            const enter = module.spiralInsertEnter;
            module.spiralInsertEnter = () => {
              window.entersHeard.push(JSON.parse(window.spiralInsert.dump()).controls['Form1.Text1'].text);
              enter();
            };
            return module;
          });
        },
      });
    });
    await page.setViewport({ width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.scale,
      isMobile: true, hasTouch: true });
    await page.goto(`${shared.server.url}?test`);
    await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 60000 });
    const box = await h.hook.geometry(page, 'Form1.Text1');
    await page.touchscreen.tap(box.x + box.width * 0.97, box.y + box.height / 2);
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');

    const cdp = await page.createCDPSession();
    const enter = () => cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key, windowsVirtualKeyCode: 229 });
    await cdp.send('Input.imeSetComposition', { text: '45', selectionStart: 2, selectionEnd: 2 });
    if (enterFirst) await enter();
    await cdp.send('Input.insertText', { text: '45' });
    if (!enterFirst) await enter();
    await h.settle(page);
    assert.deepEqual(await page.evaluate(() => window.entersHeard), ['45']);
    assert.equal(control(await h.hook.dump(page), 'Form1.Text1').text, '45');
    await page.close();
  });
}

test('a viewport with no room (a frame of width 0) leaves the zoom as it was, and the next one fits',
  { skip: h.inWebKit && 'the WebKit client here reaches no page inside a frame' }, async () => {
  const page = await shared.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  // A frame of the site's own origin, so that its page can be reached.
  await page.goto(`${shared.server.url}licenses/index.html`);
  const frame = await (await page.evaluateHandle((url) => {
    const element = document.createElement('iframe');
    element.style.cssText = 'position: fixed; left: 0; top: 0; width: 390px; height: 844px; border: 0';
    element.src = url;
    document.body.append(element);
    return element;
  }, `${shared.server.url}?test`)).contentFrame();
  // Polled on a timer: headless Firefox gives a frame's page no animation
  // frames for the waiting to run in.
  await frame.waitForFunction(() => document.body.dataset.state === 'running', { polling: 100, timeout: 60000 });
  const upright = { width: 390, height: 844 };
  const zoomed = await h.hook.zoom(frame);
  assert.ok(Math.abs(zoomed - expectedZoom('Form1', upright)) < 1e-9, `zoom ${zoomed}`);
  const resize = (width) => page.evaluate((w) => {
    document.querySelector('iframe').style.width = `${w}px`;
    return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  }, width);

  await resize(0);
  assert.equal(await h.hook.zoom(frame), zoomed);
  const laidOut = await frame.$eval('#screen', (s) => [s.style.width, s.style.height]);
  assert.ok(laidOut.every((length) => /^\d+(\.\d+)?px$/.test(length)), laidOut.join());
  await resize(upright.width);
  assert.equal(await h.hook.zoom(frame), zoomed);
  await page.close();
});

test('a finger neither zooms nor scrolls the page', { skip: !h.touches && h.NoTouch }, async () => {
  const viewport = Screens.find((s) => s.name === 'phone-sideways');
  const page = await h.open(shared.browser, `${shared.server.url}?test`, viewport);
  const view = () => page.evaluate(() =>
    ({ scale: visualViewport.scale, left: visualViewport.pageLeft, top: visualViewport.pageTop }));
  const still = await view();
  const picture = await h.hook.geometry(page, 'Form1');
  const x = picture.x + picture.width * 0.7;
  const y = picture.y + picture.height * 0.6;
  // A double tap on the drawing area.
  await page.touchscreen.tap(x, y);
  await page.touchscreen.tap(x, y);
  await h.settle(page);
  assert.deepEqual(await view(), still);
  // A drag across the window.
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 10; ++step) await page.touchscreen.touchMove(x - 20 * step, y - 10 * step);
  await page.touchscreen.touchEnd();
  await h.settle(page);
  assert.deepEqual(await view(), still);
  assert.deepEqual(await h.hook.geometry(page, 'Form1'), picture);
  await page.close();
});
