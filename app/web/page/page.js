// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The page of spiral-insert: loads the program with its progress, says in
// Russian what stops it (a browser without WebAssembly or without
// DecompressionStream, a failed download, a crash), hands it the screen, and
// offers to start it again once it has ended. Once the program runs, a service worker keeps the site for
// visits without a network, and the page says when a newer version has been
// loaded. Opened with "?test", it offers window.spiralInsert, the test hook
// that speaks the replay tool's commands.
'use strict';

(function () {
  const script = document.currentScript;
  const downloadBytes = Number(script.dataset.downloadBytes) || 0; // the packed program's, set when the site is packaged
  const testHook = new URLSearchParams(location.search).has('test');

  const notice = document.getElementById('notice');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const restart = document.getElementById('restart');
  const screen = document.getElementById('screen');
  const update = document.getElementById('update');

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

  // Trying again helps after a failed download or a crash, not in a browser
  // that lacks what the program needs.
  function failed(text, { canRestart = true } = {}) {
    screen.hidden = true;
    show('failed', text, { error: true, canRestart });
    restart.textContent = 'Попробовать снова';
  }

  restart.addEventListener('click', tryAgain);
  document.getElementById('update-open').addEventListener('click', () => location.reload());
  document.getElementById('update-close').addEventListener('click', () => { update.hidden = true; });

  // Starts the page again. A kept version that cannot start never says
  // "take over" to a newer one, which the service worker has then downloaded
  // whole and holds waiting: it takes over first, else trying again would
  // start the same kept version again.
  async function tryAgain() {
    const registration = await navigator.serviceWorker?.getRegistration().catch(() => null);
    if (registration) {
      await registration.update().catch(() => {}); // no network: nothing newer to be had
      const next = (await past(registration.installing, ['installing'])) || registration.waiting;
      if (next) {
        next.postMessage('take over');
        await past(next, ['installed', 'activating']);
      }
    }
    location.reload();
  }

  // Resolves to the worker once its state is none of `states`, or to null if
  // it is dropped (or there is none).
  function past(worker, states) {
    return new Promise((resolve) => {
      const changed = () => {
        if (!worker || worker.state === 'redundant') resolve(null);
        else if (!states.includes(worker.state)) resolve(worker);
      };
      worker?.addEventListener('statechange', changed);
      changed();
    });
  }

  // What the browser lacks that the program cannot do without, or null.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'Этот браузер не умеет выполнять WebAssembly, а без него программа не работает. ' +
        'Откройте страницу в современном браузере: Chrome, Edge, Firefox или Safari.';
    if (typeof DecompressionStream !== 'function')
      return 'Этот браузер устарел: он не умеет распаковывать программу, которая приходит сжатой. ' +
        'Обновите браузер или откройте страницу в другом: Chrome, Edge, Firefox или Safari.';
    return null;
  }

  function megabytes(bytes) {
    return (bytes / 1048576).toLocaleString('ru-RU', { maximumFractionDigits: 1 }) + '\u00a0МБ';
  }

  // The download's progress; none once the page has failed, for a download
  // whose program could not start may still be arriving, and the failure
  // stays said.
  function loading(received, total) {
    if (document.body.dataset.state !== 'loading') return;
    if (total > 0)
      show('loading', `Загрузка программы… ${Math.min(100, Math.floor((100 * received) / total))} %`,
        { fraction: Math.min(1, received / total) });
    else
      show('loading', `Загрузка программы… ${megabytes(received)}`, { fraction: null });
  }

  // How far the program's download got, for telling one cut short from one
  // that never began.
  const download = { begun: false, received: 0, total: downloadBytes };

  // The program's code, counted as it arrives, and unpacked.
  async function fetchProgram(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    download.begun = true;
    // A compressed transfer gives the compressed length; the site says the real one.
    download.total ||= response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        download.received += chunk.byteLength;
        loading(download.received, download.total);
        controller.enqueue(chunk);
      },
    }));
    return new Response(await unpacked(counted), { headers: { 'Content-Type': 'application/wasm' } });
  }

  // The site carries the program gzipped, so that a server which does not
  // compress sends no more; the browser unpacks it. A server that declares the
  // file's compression as its transfer's has had the browser unpack it already.
  async function unpacked(stream) {
    const [peek, whole] = stream.tee();
    const reader = peek.getReader();
    const { value } = await reader.read();
    reader.cancel();
    const gzipped = value !== undefined && value[0] === 0x1f; // a program's code starts with 0
    return gzipped ? whole.pipeThrough(new DecompressionStream('gzip')) : whole;
  }

  // Compiles while it downloads where the browser can; else once it has it all.
  async function instantiate(imports) {
    const response = await fetchProgram('spiral-insert.wasm.gz');
    if (typeof WebAssembly.instantiateStreaming === 'function')
      return WebAssembly.instantiateStreaming(response, imports);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  function downloadFailed(error) {
    const cutShort = download.begun && !(download.total && download.received >= download.total);
    failed(cutShort ?
      `Связь с сетью прервалась во время загрузки программы (загружено ${megabytes(download.received)}` +
        `${download.total ? ` из ${megabytes(download.total)}` : ''}). ` +
        'Проверьте подключение и попробуйте снова.' :
      `Не удалось загрузить программу (${error.message || error}). Проверьте подключение к сети и попробуйте снова.`);
  }

  // Once the program runs, it needs nothing more from the network: the
  // service worker may keep this version for visits without one, and a newer
  // version that it has downloaded meanwhile may take over. Without service
  // workers (a private window, or plain http on another host than this
  // machine) the page simply keeps working online, as it does when storage
  // has no room for the site. data-offline tells tests how it went.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    const sw = navigator.serviceWorker;
    const hadVersion = Boolean(sw.controller);
    const kept = (yes) => { document.body.dataset.offline = yes ? 'kept' : 'online only'; };
    sw.addEventListener('message', ({ data }) => kept(data.kept));
    // A worker being installed: the first version starts by itself once it is
    // whole, a newer one takes over now and has replaced this one's files once
    // active; one that cannot have the whole version (no room, no network) is
    // dropped.
    const follow = (worker, registration) => {
      if (!worker) return;
      const changed = () => {
        if (worker.state === 'installed' && hadVersion) worker.postMessage('take over');
        if (worker.state === 'activated' && hadVersion) update.hidden = false;
        if (worker.state === 'redundant' && !registration.active) kept(false);
      };
      worker.addEventListener('statechange', changed);
      changed();
    };
    sw.register('service-worker.js').then((registration) => {
      follow(registration.installing || registration.waiting, registration);
      registration.addEventListener('updatefound', () => follow(registration.installing, registration));
      // The version in use keeps itself whole again, should storage have been cleared.
      (registration.active ? Promise.resolve(registration) : sw.ready).then((r) => r.active.postMessage('keep'));
    }, (error) => console.info(`spiral-insert runs online only here: ${error.message || error}`));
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
        return onPage(module.spiralInsertGeometry(String(name)));
      },
      // What a window ("Form1", "Form2") paints now, rendered afresh by Qt:
      // {width, height, data}, data its device pixels' RGBA bytes, to hold
      // against its canvas; null when hidden or while it has drawing that it
      // does not show yet.
      picture(name) {
        return module.spiralInsertPicture(String(name));
      },
      // How much the program's screen is zoomed out to fit the viewport: 1 when not at all.
      zoom() {
        return zoom.scale;
      },
    };
  }

  // The program's screen, zoomed out when the viewport is smaller than the
  // windows shown (a phone, a tablet, a small browser window), never enlarged:
  // at their natural size the windows look as designed, and a projector's
  // audience gets them larger with the browser's own zoom, which Qt follows.
  // Qt for WebAssembly measures its screen in the screen element's CSS
  // pixels and draws at the page's device pixel ratio; so the element is
  // laid out larger by the zoom's inverse and scaled down by a CSS transform,
  // tells Qt its laid-out size, and the page's pixel ratio includes the zoom,
  // so that Qt draws every device pixel of the screen. Never fewer than one
  // pixel for each of the program's, though: Qt's widgets lose their controls
  // and their edges below that, so there the browser reduces the drawing.
  const zoom = { scale: 1, needs: null };
  // The program's module, once it is starting: Emscripten makes the settings
  // the page gives it the module itself.
  let program = null;
  const pixelRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');

  function zoomScreen() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    // A viewport with no room at all (a frame of width 0, say) has nothing to
    // fit: the zoom stays as it was until it has some.
    if (width > 0 && height > 0)
      zoom.scale = zoom.needs ? Math.min(1, width / zoom.needs.width, height / zoom.needs.height) : 1;
    screen.style.width = `${width / zoom.scale}px`;
    screen.style.height = `${height / zoom.scale}px`;
    screen.style.transform = zoom.scale === 1 ? '' : `scale(${zoom.scale})`;
    program?.qtResizeAllScreens?.(null);
    placeAccessible();
  }

  function zoomableScreen() {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: () => Math.max(1, pixelRatio.get.call(window) * zoom.scale),
    });
    // Qt takes the screen's size from the element's bounding rectangle, which
    // the transform shrinks: it is given the size the element is laid out at.
    screen.getBoundingClientRect = () => new DOMRect(0, 0, screen.offsetWidth, screen.offsetHeight);
    // Before Qt's own handler, which then finds the screen resized.
    window.addEventListener('resize', zoomScreen);
    watchPixelRatio();
    zoomScreen();
  }

  // Qt reads the pixel ratio again only when its screens are resized; the
  // browser's ratio changes without a resize when the page moves to a screen
  // of another ratio.
  function watchPixelRatio() {
    matchMedia(`(resolution: ${pixelRatio.get.call(window)}dppx)`).addEventListener('change', () => {
      zoomScreen();
      watchPixelRatio();
    }, { once: true });
  }

  // A rectangle of the program's screen, {x, y, width, height}, in the page's CSS pixels.
  function onPage(rect) {
    return rect && Object.fromEntries(Object.entries(rect).map(([key, value]) => [key, value * zoom.scale]));
  }

  // A phone shows its keyboard only for a real text input: while the
  // program's text box has the focus, the page keeps one over it, focuses it
  // when the box is tapped, and hands what is typed there, Enter included, to
  // the box. At every tap the input takes the box's text, cursor and
  // selection as they are then: typed into since, the cursor moved by this
  // very tap.
  const keyboard = document.getElementById('keyboard');
  // The box with the focus (where it is), whether the tap under way keeps its
  // text selected whole, and whether an Enter waits for its composition's end.
  const editing = { box: null, keepAll: false, enterAfterComposition: false };

  function boxFocused(box) {
    editing.box = box;
    if (!box) {
      keyboard.blur();
      keyboard.hidden = true;
      return;
    }
    const where = onPage(box);
    Object.assign(keyboard.style, {
      left: `${where.x}px`, top: `${where.y}px`, width: `${where.width}px`, height: `${where.height}px`,
    });
    keyboard.hidden = false;
  }

  const byFinger = (event) => screen.contains(event.target) && event.pointerType !== 'mouse';
  const wholeSelected = (box) => box.text.length > 0 && box.selectionStart === 0 && box.selectionEnd === box.text.length;

  // The input's text and selection handed to the box: the selection as
  // anchor and cursor, for it may run backwards.
  function typedIntoBox() {
    const backwards = keyboard.selectionDirection === 'backward';
    const end = keyboard.selectionEnd ?? keyboard.value.length;
    const start = keyboard.selectionStart ?? end;
    program.spiralInsertTyped(keyboard.value, backwards ? end : start, backwards ? start : end);
  }

  // The box's text, cursor and selection given to the input, which takes the
  // focus and so brings up the keyboard. The tap that brings it up keeps the
  // box's text selected whole, as the program leaves it after the warning,
  // so that what is typed replaces it.
  function keyboardUp() {
    const box = program.spiralInsertBox();
    if (!box) return;
    if (editing.keepAll) {
      Object.assign(box, { selectionStart: 0, selectionEnd: box.text.length, cursor: box.text.length });
      program.spiralInsertTyped(box.text, 0, box.text.length);
    }
    if (keyboard.value !== box.text) keyboard.value = box.text;
    keyboard.focus();
    const backwards = box.cursor === box.selectionStart && box.selectionStart !== box.selectionEnd;
    keyboard.setSelectionRange(box.selectionStart, box.selectionEnd, backwards ? 'backward' : 'forward');
  }

  // Enter, also the one that ends a composition: Chromium tells of that one
  // while the composition still goes on (on some systems as the key
  // "Process"), Safari once it has ended, with the key code 229 of a key the
  // input method took.
  function isEnter(event) {
    return event.key === 'Enter' ||
      (event.keyCode === 229 && (event.code === 'Enter' || event.code === 'NumpadEnter'));
  }

  function phoneKeyboard() {
    // Before the program hears the tap, which moves the box's cursor.
    window.addEventListener('pointerdown', (event) => {
      if (!byFinger(event)) return;
      const box = editing.box && document.activeElement !== keyboard && program.spiralInsertBox();
      editing.keepAll = Boolean(box) && wholeSelected(box);
    }, { capture: true });
    window.addEventListener('pointerup', (event) => {
      if (byFinger(event) && editing.box) keyboardUp();
    }, { capture: true });
    keyboard.addEventListener('input', typedIntoBox);
    // A screen reader meets the input only while it is typed in; otherwise the
    // box's own element stands for the box.
    keyboard.addEventListener('focus', () => keyboard.removeAttribute('aria-hidden'));
    keyboard.addEventListener('blur', () => keyboard.setAttribute('aria-hidden', 'true'));
    keyboard.addEventListener('keydown', (event) => {
      if (!isEnter(event)) return;
      // The input method still needs the key that ends its composition; the
      // box hears Enter once the composed text is in.
      if (event.isComposing) {
        editing.enterAfterComposition = true;
        return;
      }
      event.preventDefault();
      program.spiralInsertEnter();
    });
    keyboard.addEventListener('compositionend', () => {
      if (!editing.enterAfterComposition) return;
      editing.enterAfterComposition = false;
      typedIntoBox();
      program.spiralInsertEnter();
    });
  }

  // Qt takes the keys in the canvas of the window it has activated, which it
  // focuses; a screen reader, though, follows the focus, and reads the
  // program from the page's own elements (below) as the active descendants of
  // the screen. So the focus stays with the screen, and the keys it gets are
  // handed on to the canvas that Qt last focused, as if typed there.
  const keys = { canvas: null };

  function keysThroughScreen() {
    screen.tabIndex = 0;
    screen.addEventListener('focusin', (event) => {
      const inner = event.composedPath()[0];
      if (inner === screen) return;
      keys.canvas = inner;
      screen.focus();
    });
    for (const type of ['keydown', 'keyup'])
      screen.addEventListener(type, (event) => {
        if (event.target !== screen || !keys.canvas?.isConnected) return;
        // A key Qt takes (Tab among the controls, say) does nothing more in
        // the page; one it leaves keeps the browser's own meaning.
        if (!keys.canvas.dispatchEvent(new KeyboardEvent(type, event))) event.preventDefault();
      });
  }

  // Qt's own elements (the windows' canvases, title bars and buttons) are
  // left out of what a screen reader reads: the page's stand for them.
  function qtElementsUnread() {
    for (const element of screen.children) element.setAttribute('aria-hidden', 'true');
  }

  // What a screen reader finds in the page. It cannot look into the canvas, so
  // the program tells the page its windows and controls, with the names,
  // descriptions and states that a screen reader reads on the desktop, and
  // the page keeps an element for each where the control is drawn: a finger
  // exploring the screen finds it there, and a press or a tap on it reaches
  // the program. The keyboard stays with the screen, which hands the keys to
  // the program; the element of the control that has the program's focus is
  // the screen's active descendant, so a screen reader follows Tab through
  // the windows. News goes to a polite live region, a warning to an assertive one.
  const accessible = document.getElementById('accessible');
  const descriptions = document.getElementById('descriptions');
  const news = document.getElementById('news');
  const warning = document.getElementById('warning');
  const shown = { nodes: [] };

  const tags = { window: 'section', alert: 'section', button: 'button', textbox: 'input', image: 'div', text: 'p' };

  function accessibleElement(node) {
    const id = `accessible-${node.id}`;
    let element = document.getElementById(id);
    if (element?.dataset.role !== node.role) {
      element?.remove();
      element = document.createElement(tags[node.role]);
      element.id = id;
      element.dataset.role = node.role;
      element.tabIndex = -1;
      if (node.role === 'window') element.setAttribute('role', 'dialog');
      if (node.role === 'alert') element.setAttribute('role', 'alertdialog');
      if (node.role === 'image') element.setAttribute('role', 'img');
      if (node.role === 'button') element.type = 'button';
      if (node.role === 'textbox') element.type = 'text';
      // A press, or a screen reader moving to a control, reaches the program.
      // The keys then go on to the screen, as they do without a screen reader;
      // for the text box, to the page's own input over it, which also brings
      // up a phone's keyboard, as a tap on the box does.
      const toControl = () => {
        program.spiralInsertFocus(Number(element.dataset.node));
        if (element.dataset.role === 'textbox' && editing.box) keyboardUp();
        else screen.focus();
      };
      if (node.role === 'button') {
        element.addEventListener('click', () => program.spiralInsertPress(Number(element.dataset.node)));
        element.addEventListener('focus', toControl);
      }
      if (node.role === 'textbox') {
        element.addEventListener('click', toControl);
        element.addEventListener('focus', toControl);
      }
    }
    element.dataset.node = node.id;
    return element;
  }

  function describe(element, node) {
    const describedBy = `${element.id}-description`;
    let description = document.getElementById(describedBy);
    if (!node.description) {
      description?.remove();
      element.removeAttribute('aria-describedby');
      return;
    }
    if (!description) {
      description = document.createElement('span');
      description.id = describedBy;
      descriptions.append(description);
    }
    description.textContent = node.description;
    element.setAttribute('aria-describedby', describedBy);
  }

  function placeAccessible() {
    for (const node of shown.nodes) {
      const element = document.getElementById(`accessible-${node.id}`);
      const where = onPage({ x: node.x, y: node.y, width: node.width, height: node.height });
      if (element) Object.assign(element.style, {
        left: `${where.x}px`, top: `${where.y}px`, width: `${where.width}px`, height: `${where.height}px`,
      });
    }
  }

  function accessibilityChanged(nodes) {
    shown.nodes = nodes;
    const kept = new Set();
    const lastPlaced = new Map(); // in each parent, the element placed last
    let focused = null;
    for (const node of nodes) {
      const element = accessibleElement(node);
      kept.add(element.id);
      // In the program's order, each element moved only when it is out of place.
      const parent = node.parent ? document.getElementById(`accessible-${node.parent}`) : accessible;
      const previous = lastPlaced.get(parent) ?? null;
      if (element.parentElement !== parent || element.previousElementSibling !== previous)
        parent.insertBefore(element, previous ? previous.nextElementSibling : parent.firstElementChild);
      lastPlaced.set(parent, element);
      if (node.role === 'textbox') {
        element.setAttribute('aria-label', node.name);
        keyboard.setAttribute('aria-label', node.name); // the page's input over the box, while it is typed in
        if (element.value !== node.text) element.value = node.text;
      } else if (node.role === 'text') {
        element.textContent = node.name;
      } else {
        element.setAttribute('aria-label', node.name);
        if (node.role === 'button') element.textContent = node.name;
      }
      if (node.role === 'alert') {
        const text = nodes.find((n) => n.parent === node.id && n.role === 'text');
        if (text) element.setAttribute('aria-describedby', `accessible-${text.id}`);
      } else {
        describe(element, node);
      }
      if (node.disabled) element.setAttribute('aria-disabled', 'true');
      else element.removeAttribute('aria-disabled');
      if (node.focused) focused = element;
    }
    for (const element of [...accessible.querySelectorAll('[data-role]')])
      if (!kept.has(element.id)) {
        document.getElementById(`${element.id}-description`)?.remove();
        element.remove();
      }
    if (focused) screen.setAttribute('aria-activedescendant', focused.id);
    else screen.removeAttribute('aria-activedescendant');
    placeAccessible();
    const alert = nodes.find((n) => n.role === 'alert');
    const alertText = alert && nodes.find((n) => n.parent === alert.id && n.role === 'text');
    // Said once as the warning appears, not again whenever something else changes.
    const warned = alertText ? alertText.name : '';
    if (warning.textContent !== warned) warning.textContent = warned;
  }

  // The live region says what it is given when its text changes: the same
  // news twice running is said again by clearing it first.
  function newsCame(text) {
    news.textContent = '';
    requestAnimationFrame(() => { news.textContent = text; });
  }

  // The program's start-up script comes gzipped too, and runs as the page's own.
  async function loadStartUp(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const code = await new Response(await unpacked(response.body)).blob();
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    await new Promise((resolve, reject) => {
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${url}: not a script`));
      document.head.append(script);
    });
    if (typeof createQtAppInstance !== 'function') throw new Error(`${url}: not the program's start-up`);
  }

  async function start() {
    const missing = missingFeature();
    if (missing) return failed(missing, { canRestart: false });
    loading(0, downloadBytes);
    try {
      await loadStartUp('spiral-insert.js.gz');
    } catch (error) {
      return downloadFailed(error);
    }
    zoomableScreen();
    phoneKeyboard();
    keysThroughScreen();
    program = {
      qtContainerElements: [screen],
      arguments: testHook ? ['--test-hook'] : [],
      instantiateWasm(imports, receive) {
        instantiate(imports)
          .then(({ instance, module }) => {
            show('starting', 'Запуск программы…');
            receive(instance, module);
          })
          .catch(downloadFailed);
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
        qtElementsUnread();
        keepForOffline();
      },
      spiralInsertRunState: runStateChanged,
      // The size the screen must have for the windows shown to be seen whole.
      spiralInsertScreenNeeds(width, height) {
        zoom.needs = { width, height };
        zoomScreen();
      },
      spiralInsertEditing: boxFocused,
      spiralInsertAccessibility: accessibilityChanged,
      spiralInsertNews: newsCame,
      // "ВЫХОД" or the main window's close; a run-time error ends it too.
      spiralInsertEnded(status, error) {
        if (runs.running) runStateChanged(false);
        screen.hidden = true;
        const text = status === 0 ? 'Программа завершена.' :
          `Программа завершена из-за ошибки${error ? `: ${error}` : ''}.`;
        show('ended', text, { error: status !== 0, canRestart: true });
      },
    };
    createQtAppInstance(program).then((module) => {
      if (testHook) exposeTestHook(module);
    }, (error) => failed(`Программа не запустилась (${error.message || error}).`));
  }

  start();
})();
