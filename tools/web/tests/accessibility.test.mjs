// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The page as a screen reader meets it: the browser's own accessibility tree
// (Chromium's over the DevTools protocol, Firefox's through AT-SPI, which
// needs the accessibility bus: tools/web/ci gives it one) at each point of a
// student's work,
// the news the page's live regions say in order, presses made the way a
// screen reader makes them, Tab followed through the windows, and each
// element where its control is drawn, on a desktop and on a phone.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import * as h from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const run = promisify(execFile);

// Firefox tells the accessibility bus its tree only when shown on a display.
const shared = h.sharedBrowser({ shown: true });

const MainButtons = ['ПРОФИЛЬ', 'ОЧИСТИТЬ', 'ВЫХОД', 'Основная схема', 'Дросселирование'];

// The browser's tree as a screen reader gets it: {role, name, description,
// disabled, value, focused} of every node that is not ignored; Chromium's over
// its DevTools protocol, Firefox's through AT-SPI, as Orca reads it. A browser updates its tree a moment after the page changes: `until(nodes)`
// says when the tree has caught up with what the page shows, which it must
// within 10 s.
async function tree(page, until = () => true) {
  for (const end = Date.now() + 10000; ;) {
    const nodes = await readTree(page);
    if (until(nodes) || Date.now() > end) return nodes;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

async function readTree(page) {
  if (h.inFirefox) {
    const { stdout } = await run('/usr/bin/python3', [path.join(here, 'atspi-tree.py')]);
    return JSON.parse(stdout);
  }
  const client = await page.createCDPSession();
  await client.send('Accessibility.enable');
  const { nodes } = await client.send('Accessibility.getFullAXTree');
  await client.detach();
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value, name: node.name?.value ?? '', description: node.description?.value ?? '',
    disabled: property(node, 'disabled') === true, value: node.value?.value, focused: property(node, 'focused') === true,
  }));
}

function find(nodes, role, name) {
  const found = nodes.find((node) => node.role === role && node.name === name);
  assert.ok(found, `no ${role} «${name}» in ${JSON.stringify(nodes.map((n) => `${n.role}:${n.name}`))}`);
  return found;
}

// What the page's live regions have said since the page opened, in order.
async function listen(page) {
  await page.evaluate(() => {
    window.heard = [];
    for (const id of ['news', 'warning']) {
      const region = document.getElementById(id);
      new MutationObserver(() => { if (region.textContent) window.heard.push(region.textContent); })
        .observe(region, { childList: true, characterData: true, subtree: true });
    }
  });
}

async function hear(page, count) {
  await page.waitForFunction((n) => window.heard.length >= n, { timeout: 30000 }, count);
  await new Promise((resolve) => setTimeout(resolve, 600));
  return page.evaluate(() => window.heard.splice(0));
}

// A press as a screen reader makes it: the default action of the element named so.
async function pressNamed(page, name) {
  const pressed = await page.evaluate((n) => {
    const element = [...document.querySelectorAll('#accessible [data-role="button"]')]
      .find((e) => e.getAttribute('aria-label') === n);
    element?.click();
    return Boolean(element);
  }, name);
  assert.ok(pressed, `no element for «${name}»`);
}

// The drawing's words, once they hold `words`, if given.
async function drawing(page, words = '') {
  const isDrawing = (node) => node.role === 'image' && node.name === 'Чертёж профиля спиральной вставки';
  const nodes = await tree(page, (all) => all.some((node) => isDrawing(node) && node.description.includes(words)));
  return find(nodes, 'image', 'Чертёж профиля спиральной вставки').description;
}

// The student's way through the main window, and what must then be read.
const Journey = [
  { step: 'start', said: [], drawing: 'Профиль ещё не построен.', disabled: ['Дросселирование'] },
  { step: 'a run of 360', act: (page) => pressNamed(page, 'ПРОФИЛЬ'),
    said: ['Построение профиля на 360 градусов начато.', 'Четверть оборота: шаг 90.', 'Четверть оборота: шаг 180.',
      'Четверть оборота: шаг 270.', 'Четверть оборота: шаг 360.', 'Профиль на 360 градусов построен.'],
    drawing: 'Профиль построен на 360 градусов', disabled: ['ПРОФИЛЬ'] },
  { step: 'the dampers', act: (page) => pressNamed(page, 'Дросселирование'),
    said: ['Поставлено дроссельных заслонок: 5.'],
    drawing: 'Дроссельные заслонки стоят на шагах 2, 90, 180, 270 и 360, от меньшей к большей.', disabled: ['ПРОФИЛЬ'] },
  { step: 'the clear', act: (page) => pressNamed(page, 'ОЧИСТИТЬ'),
    said: ['Чертёж очищен.'], drawing: 'Чертёж очищен, профиль не построен.', disabled: ['Дросселирование'] },
];

test('every control by its Russian name, role and state, the drawing in words and the news in order', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await listen(page);
  // Whole once every button is in and the angle box holds its text, which
  // Firefox's tree takes a moment after the box itself.
  const whole = (all) => MainButtons.every((name) => all.some((node) => node.role === 'button' && node.name === name)) &&
    all.some((node) => node.role === 'textbox' && node.value === '360');
  let nodes = await tree(page, whole);
  find(nodes, 'dialog', 'изменяем угол поворота');
  for (const name of MainButtons) find(nodes, 'button', name);
  assert.equal(find(nodes, 'textbox', 'Указать угол поворота').value, '360');
  assert.match(find(nodes, 'image', 'Схема установки').description, /1 — топка.*7 — циклон/);
  assert.ok(!nodes.some((node) => /[A-Za-z]{3,}/.test(node.name) && node.role !== 'RootWebArea'),
    'English on the way');
  for (const { step, act, said, drawing: words, disabled } of Journey) {
    if (act) await act(page);
    assert.deepEqual(said.length ? await hear(page, said.length) : [], said, step);
    const read = await drawing(page, words);
    assert.ok(read.includes(words), `${step}: ${read}`);
    const asExpected = (all) => MainButtons.every((name) =>
      all.some((node) => node.role === 'button' && node.name === name && node.disabled === disabled.includes(name)));
    nodes = await tree(page, asExpected);
    for (const name of MainButtons)
      assert.equal(find(nodes, 'button', name).disabled, disabled.includes(name), `${step}: ${name}`);
  }
  await page.close();
});

// Firefox's tree is read by another process, which takes longer than a run.
test('the drawing read during a run', { skip: h.inFirefox && 'Firefox: reading its tree outlasts a run' }, async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await listen(page);
  await pressNamed(page, 'ПРОФИЛЬ');
  await hear(page, 2);
  assert.match(await drawing(page), /^Строится профиль на 360 градусов: нарисован шаг \d+\.$/);
  await h.hook.whenIdle(page);
  await page.close();
});

test('the warning is an alert, said at once, and its button closes it', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await listen(page);
  await h.hook.command(page, 'type 0');
  await pressNamed(page, 'ПРОФИЛЬ');
  assert.deepEqual(await hear(page, 1), ['Укажите угол поворота от 1 до 360 градусов.']);
  const alert = find(await tree(page, (all) => all.some((node) => node.role === 'alertdialog')),
    'alertdialog', 'изменяем угол поворота');
  assert.equal(alert.description, 'Укажите угол поворота от 1 до 360 градусов.');
  // Under the warning the main window's buttons cannot be pressed, as with the mouse.
  await pressNamed(page, 'ОЧИСТИТЬ');
  assert.deepEqual(await page.evaluate(() => window.heard.splice(0)), []);
  await page.evaluate(() => document.querySelector('#accessible [data-role="alert"] [data-role="button"]').click());
  await page.waitForFunction(() => !document.querySelector('#accessible [data-role="alert"]'));
  await page.close();
});

test('the scheme window read and used, and gone from the tree once closed', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  await listen(page);
  await pressNamed(page, 'Основная схема');
  await page.waitForFunction(() => document.querySelector('#accessible [data-role="window"]')
    ?.getAttribute('aria-label') === 'Основная схема');
  let nodes = await tree(page, (all) => !all.some((node) => node.name === 'изменяем угол поворота'));
  assert.ok(!nodes.some((node) => node.name === 'изменяем угол поворота'), 'the hidden main window is read');
  find(nodes, 'dialog', 'Основная схема');
  assert.match(find(nodes, 'image', 'Схема газоочистной установки').description, /Дымосос не выделен\.$/);
  find(nodes, 'image', 'Закрученный поток в сепараторе');
  await pressNamed(page, 'ДЫМОСОС');
  assert.deepEqual(await hear(page, 1), ['Дымосос выделен: красная линия к нему тонкая, зелёная линия показана.']);
  nodes = await tree(page, (all) => all.some((node) => /Дымосос выделен\.$/.test(node.description)));
  assert.match(find(nodes, 'image', 'Схема газоочистной установки').description, /Дымосос выделен\.$/);
  assert.equal(find(nodes, 'button', 'ДЫМОСОС').disabled, true);
  await pressNamed(page, 'Закрыть');
  await page.waitForFunction(() => document.querySelector('#accessible [data-role="window"]')
    ?.getAttribute('aria-label') === 'изменяем угол поворота');
  const isScheme = (node) => node.role === 'dialog' && node.name === 'Основная схема';
  assert.ok(!(await tree(page, (all) => !all.some(isScheme))).some(isScheme), 'the closed scheme window is read');
  await page.close();
});

test('Tab through the main window, followed by the screen reader, and the box value current', async () => {
  const page = await h.open(shared.browser, `${shared.server.url}?test`);
  const focused = () => page.evaluate(() =>
    document.getElementById(document.getElementById('screen').getAttribute('aria-activedescendant'))
      ?.getAttribute('aria-label'));
  // The element a screen reader then says, once the program has moved its focus.
  const focusMoved = async (from) => {
    await page.waitForFunction((f) => {
      const id = document.getElementById('screen').getAttribute('aria-activedescendant');
      const label = id && document.getElementById(id)?.getAttribute('aria-label');
      return label && label !== f;
    }, { timeout: 10000 }, from);
    return focused();
  };
  await page.focus('#screen');
  assert.equal(await focusMoved(null), 'ПРОФИЛЬ');
  const order = [];
  for (let i = 0; i < 5; ++i) {
    const before = await focused();
    await page.keyboard.press('Tab');
    order.push(await focusMoved(before));
  }
  assert.deepEqual(order, ['ОЧИСТИТЬ', 'Указать угол поворота', 'ВЫХОД', 'Основная схема', 'ПРОФИЛЬ']);
  // Each press waited for: the keys reach the program a moment later, and
  // the focus seen before either has moved is still «ПРОФИЛЬ».
  await page.keyboard.press('Tab');
  assert.equal(await focusMoved('ПРОФИЛЬ'), 'ОЧИСТИТЬ');
  await page.keyboard.press('Tab');
  assert.equal(await focusMoved('ОЧИСТИТЬ'), 'Указать угол поворота');
  for (const key of ['End', 'Backspace', '5']) await page.keyboard.press(key);
  await page.waitForFunction(() => document.querySelector('#accessible [data-role="textbox"]').value === '365',
    { timeout: 10000 });
  const typed = await tree(page, (all) => all.some((node) => node.role === 'textbox' && node.value === '365'));
  assert.equal(find(typed, 'textbox', 'Указать угол поворота').value, '365');
  await page.close();
});

// Each element lies over its control, so that a finger exploring the screen finds it.
for (const viewport of [{ width: 1280, height: 900, mobile: false }, { width: 390, height: 844, mobile: true, scale: 3 }]) {
  test(`each element where its control is drawn, ${viewport.width}×${viewport.height}`, async () => {
    const page = await h.open(shared.browser, `${shared.server.url}?test`, viewport);
    for (const [control, name] of [['Command1', 'ПРОФИЛЬ'], ['Command3', 'ВЫХОД'], ['Text1', 'Указать угол поворота']]) {
      const drawn = await h.hook.geometry(page, `Form1.${control}`);
      const element = await page.evaluate((n) => {
        const e = [...document.querySelectorAll('#accessible [data-role]')].find((x) => x.getAttribute('aria-label') === n);
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }, name);
      for (const key of ['x', 'y', 'width', 'height'])
        assert.ok(Math.abs(element[key] - drawn[key]) < 1, `${name} ${key}: ${element[key]} against ${drawn[key]}`);
    }
    if (viewport.mobile) {
      // A double tap on the angle box's element brings up the phone's keyboard with the box's text.
      await page.evaluate(() => document.querySelector('#accessible [data-role="textbox"]').click());
      await page.waitForFunction(() => document.activeElement?.id === 'keyboard' && document.activeElement.value === '360',
        { timeout: 10000 });
      // A tap on the element, as a screen reader's double tap makes it, presses the button.
      await pressNamed(page, 'Основная схема');
      await page.waitForFunction(() => document.querySelector('#accessible [data-role="window"]')
        ?.getAttribute('aria-label') === 'Основная схема');
    }
    await page.close();
  });
}
