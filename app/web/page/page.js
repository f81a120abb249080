// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The page of spiral-insert: loads the program with its progress, says in
// Russian what stops it (a browser without WebAssembly or WebGL, a failed
// download, a crash), hands it the screen, and offers to start it again once
// it has ended. Opened with "?test", it offers window.spiralInsert, the test
// hook that speaks the replay tool's commands.
'use strict';

(function () {
  const script = document.currentScript;
  const wasmBytes = Number(script.dataset.wasmBytes) || 0; // set when the site is packaged
  const testHook = new URLSearchParams(location.search).has('test');

  const notice = document.getElementById('notice');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const restart = document.getElementById('restart');
  const screen = document.getElementById('screen');

  // The page's state, for the person (the notice) and for tests (data-state).
  function show(state, text, { error = false, fraction = null, canRestart = false } = {}) {
    document.body.dataset.state = state;
    notice.hidden = false;
    message.textContent = text;
    message.className = error ? 'error' : '';
    progress.hidden = fraction === null;
    if (fraction !== null) progress.value = fraction;
    restart.hidden = !canRestart;
  }

  // Starting again helps after a failed download or a crash, not in a browser
  // that lacks what the program needs.
  function failed(text, { canRestart = true } = {}) {
    screen.hidden = true;
    show('failed', text, { error: true, canRestart });
  }

  restart.addEventListener('click', () => location.reload());

  // What the browser lacks that the program cannot do without, or null.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'Этот браузер не умеет выполнять WebAssembly, а без него программа не работает. ' +
        'Откройте страницу в современном браузере: Chrome, Edge, Firefox или Safari.';
    const canvas = document.createElement('canvas');
    if (!canvas.getContext('webgl2') && !canvas.getContext('webgl'))
      return 'В этом браузере нет WebGL (или он выключен), а программа рисует через него. ' +
        'Включите в настройках браузера аппаратное ускорение или откройте страницу в другом браузере.';
    return null;
  }

  function megabytes(bytes) {
    return (bytes / 1048576).toLocaleString('ru-RU', { maximumFractionDigits: 1 }) + ' МБ';
  }

  function loading(received, total) {
    if (total > 0)
      show('loading', `Загрузка программы… ${Math.min(100, Math.floor((100 * received) / total))} %`,
        { fraction: Math.min(1, received / total) });
    else
      show('loading', `Загрузка программы… ${megabytes(received)}`, { fraction: null });
  }

  // The program's code, counted as it arrives.
  async function fetchProgram(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    // A compressed transfer gives the compressed length; the site says the real one.
    const total = wasmBytes || (response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')));
    let received = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.byteLength;
        loading(received, total);
        controller.enqueue(chunk);
      },
    }));
    return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  }

  // Compiles while it downloads where the browser can; else once it has it all.
  async function instantiate(imports) {
    const response = await fetchProgram('spiral-insert.wasm');
    if (typeof WebAssembly.instantiateStreaming === 'function')
      return WebAssembly.instantiateStreaming(response, imports);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  // What a page opened for tests hears of the profile runs.
  const runs = { running: false, log: [], waiting: [] };
  function runStateChanged(running) {
    runs.running = running;
    runs.log.push({ running, at: performance.now() });
    if (!running) runs.waiting.splice(0).forEach((resolve) => resolve());
  }

  function exposeTestHook(module) {
    window.spiralInsert = {
      // One command of the replay tool's language but "steps" and "finish";
      // returns what it prints (a dump, or nothing); throws for a refused one.
      command(line) {
        const reply = module.spiralInsertCommand(String(line));
        if (!reply.ok) throw new Error(reply.output);
        return reply.output;
      },
      // The replay tool's dump as a JSON string.
      dump() {
        return module.spiralInsertDump();
      },
      // Resolves once no profile run is in progress (at once when none is).
      whenIdle() {
        return runs.running ? new Promise((resolve) => runs.waiting.push(resolve)) : Promise.resolve();
      },
      // Every start and finish of a run: {running, at}, at as performance.now().
      runLog: runs.log,
      // The main window's paint events since the last call: {count, pixels,
      // largest}, in device pixels.
      paints() {
        return module.spiralInsertPaints();
      },
      // Where "Form1", "Form2" or a windowed control such as "Form1.Command1"
      // is on the page: {x, y, width, height} in CSS pixels, or null when hidden.
      geometry(name) {
        return module.spiralInsertGeometry(String(name));
      },
    };
  }

  function start() {
    const missing = missingFeature();
    if (missing) return failed(missing, { canRestart: false });
    if (typeof createQtAppInstance !== 'function')
      return failed('Не удалось загрузить программу: файл spiral-insert.js не найден. Обновите страницу.');
    loading(0, wasmBytes);
    createQtAppInstance({
      qtContainerElements: [screen],
      arguments: testHook ? ['--test-hook'] : [],
      instantiateWasm(imports, receive) {
        instantiate(imports)
          .then(({ instance, module }) => {
            show('starting', 'Запуск программы…');
            receive(instance, module);
          })
          .catch((error) => failed(`Не удалось загрузить программу (${error.message || error}). ` +
            'Проверьте подключение к сети и обновите страницу.'));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => failed(`Программа остановилась из-за внутренней ошибки (${what}).`),
      // The main window has reached the screen.
      spiralInsertDrawn() {
        performance.mark('spiral-insert-drawn');
        document.body.dataset.state = 'running';
        notice.hidden = true;
      },
      spiralInsertRunState: runStateChanged,
      // "ВЫХОД" or the main window's close; a run-time error ends it too.
      spiralInsertEnded(status, error) {
        if (runs.running) runStateChanged(false);
        screen.hidden = true;
        const text = status === 0 ? 'Программа завершена.' :
          `Программа завершена из-за ошибки${error ? `: ${error}` : ''}.`;
        show('ended', text, { error: status !== 0, canRestart: true });
      },
    }).then((module) => {
      if (testHook) exposeTestHook(module);
    }, (error) => failed(`Программа не запустилась (${error.message || error}).`));
  }

  start();
})();
