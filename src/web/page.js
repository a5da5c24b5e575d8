// The web page around the program: it paints what the program's console
// hands it, turns keyboard, paste and touch into the program's key bytes,
// clicks the beep, lists the results files and starts the program (again).
// A classic script, not an ES module: a browser refuses modules on a page
// opened from the disk.
(function () {
  'use strict';

  const TEXT_W = 640, TEXT_H = 400, CHART_W = 640, CHART_H = 480;
  const CELL_W = 8, CELL_H = 16;
  const CURSOR_FIRST_LINE = 13, CURSOR_LINES = 2;
  // The VGA cursor blinks every 16 frames of its 70 Hz refresh.
  const BLINK_MS = Math.round(16000 / 70);
  const MUTE_KEY = 'vlnoskop.mute';

  const screenCanvas = document.getElementById('screen');
  const chartCanvas = document.getElementById('chart');
  const box = document.getElementById('screen-box');
  const input = document.getElementById('keys');
  const mirror = document.getElementById('mirror');
  const ended = document.getElementById('ended');
  const restart = document.getElementById('restart');
  const mute = document.getElementById('mute');
  const filesBox = document.getElementById('files-box');
  const filesList = document.getElementById('files');
  const screenCtx = screenCanvas.getContext('2d', { alpha: false });
  const chartCtx = chartCanvas.getContext('2d', { alpha: false });

  // ---- keys ---------------------------------------------------------------

  // Keys that arrive as 0 and a scan code, as the PC keyboard gives them.
  const SCAN_CODES = {
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F5: 0x3f, F6: 0x40, F7: 0x41, F8: 0x42,
    F9: 0x43, F10: 0x44, F11: 0x85, F12: 0x86,
    Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
    End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const PLAIN_KEYS = { Enter: 13, Backspace: 8, Escape: 27 };
  const CONTROL_KEYS = new Set(['Enter', ' ', 'Tab']);

  let kamOf = null;  // Unicode code point -> Kamenický byte
  const queue = [];
  let wake = null;   // resolves the program's wait for a key
  let running = false;

  function push(bytes) {
    if (!running) return;
    for (const b of bytes) queue.push(b);
    if (wake && queue.length > 0) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // Text as the program's bytes: a line end is Enter, a letter the code
  // page lacks is dropped (as the terminal edition does).
  function typeText(text) {
    if (!kamOf) return;  // the program has not started yet
    const bytes = [];
    for (const ch of text.replace(/\r\n?/g, '\n').normalize('NFC')) {
      if (ch === '\n') {
        bytes.push(13);
        continue;
      }
      const b = kamOf.get(ch.codePointAt(0));
      if (b !== undefined && b >= 0x20) bytes.push(b);
    }
    push(bytes);
  }

  function onKeyDown(e) {
    startAudio();
    if (e.ctrlKey || e.metaKey || e.altKey) return;  // the browser's shortcuts
    const t = e.target;
    // A focused link, button or switch keeps the keys that work it (and Tab
    // moves on); every other key is the program's, wherever the focus is.
    const onControl = t !== input && t !== document.body && t !== box;
    if (onControl && CONTROL_KEYS.has(e.key)) return;
    if (e.isComposing || e.keyCode === 229) return;  // a composition: see onInput
    if (Object.hasOwn(SCAN_CODES, e.key)) {
      e.preventDefault();
      push([0, SCAN_CODES[e.key]]);
    } else if (Object.hasOwn(PLAIN_KEYS, e.key)) {
      e.preventDefault();
      push([PLAIN_KEYS[e.key]]);
    } else if (t !== input && typeof e.key === 'string' && e.key.length === 1) {
      // Typed while the keyboard field does not have the focus.
      e.preventDefault();
      typeText(e.key);
    } else {
      return;
    }
    if (t !== input) input.focus();
  }

  // What the field takes (letters, dead keys, compositions, paste, the
  // phone's keyboard) is typed in and the field emptied. A few blanks stay
  // in front, so that a phone's Backspace has something to delete.
  const SENTINEL = '  ';
  function resetInput() {
    input.value = SENTINEL;
    input.setSelectionRange(SENTINEL.length, SENTINEL.length);
  }
  function takeInput() {
    const v = input.value;
    if (v.length < SENTINEL.length) {
      push(new Array(SENTINEL.length - v.length).fill(8));
    } else if (v.startsWith(SENTINEL)) {
      typeText(v.slice(SENTINEL.length));
    } else {
      typeText(v.trim());
    }
    resetInput();
  }
  function onInput(e) {
    startAudio();
    if (e.isComposing) return;
    takeInput();
  }

  // ---- sound --------------------------------------------------------------

  let audio = null;
  let muted = false;
  try {
    muted = window.localStorage.getItem(MUTE_KEY) === '1';
  } catch (err) {
    muted = false;
  }
  mute.checked = muted;
  mute.addEventListener('change', () => {
    muted = mute.checked;
    try {
      window.localStorage.setItem(MUTE_KEY, muted ? '1' : '0');
    } catch (err) {
      // Without storage the switch holds for this visit only.
    }
    // The keys belong to the program again, not to the switch.
    setTimeout(() => input.focus());
  });

  // Browsers allow sound after a user's gesture: the first key makes it.
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
  }

  // The short click of an accepted key: 1000 Hz, square, 10 ms.
  function beep() {
    if (muted || !audio) return;
    if (audio.state === 'suspended') audio.resume();
    const t = audio.currentTime;
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = 1000;
    gain.gain.value = 0.08;
    osc.connect(gain).connect(audio.destination);
    osc.start(t);
    osc.stop(t + 0.01);
  }

  // ---- the screen ---------------------------------------------------------

  // The text screen as last painted, without the cursor: one image for the
  // page's life, into which a paint copies the rows that changed.
  const image = new ImageData(TEXT_W, TEXT_H);
  const chartImage = new ImageData(CHART_W, CHART_H);
  let cursor = null;      // {col, row, colour} while the cursor is shown
  let awaiting = false;   // the program waits for a key
  let blinkOn = false;
  let blinkTimer = null;

  // The cursor's cell as painted, then the underline on it while it blinks on.
  function drawCursor() {
    if (!cursor) return;
    const x = (cursor.col - 1) * CELL_W, y = (cursor.row - 1) * CELL_H;
    screenCtx.putImageData(image, 0, 0, x, y, CELL_W, CELL_H);
    if (awaiting && blinkOn) {
      screenCtx.fillStyle = cursor.colour;
      screenCtx.fillRect(x, y + CURSOR_FIRST_LINE, CELL_W, CURSOR_LINES);
    }
  }

  function setAwaiting(on) {
    awaiting = on;
    clearInterval(blinkTimer);
    blinkTimer = null;
    blinkOn = on;
    if (on && cursor) {
      blinkTimer = setInterval(() => {
        blinkOn = !blinkOn;
        drawCursor();
      }, BLINK_MS);
    }
    drawCursor();
  }

  // The cells from (firstCol, firstRow) to (lastCol, lastRow) changed: their
  // rows come out of the program's heap into the image, and only that block
  // goes onto the canvas (none when only the cursor moved).
  function paint(heap, at, firstCol, firstRow, lastCol, lastRow, cursorVisible, col, row, r, g, b) {
    if (cursor) {
      // The old cursor's cell without its underline.
      const was = cursor;
      cursor = null;
      screenCtx.putImageData(image, 0, 0, (was.col - 1) * CELL_W, (was.row - 1) * CELL_H, CELL_W, CELL_H);
    }
    if (lastRow >= firstRow) {
      const rowBytes = TEXT_W * 4;
      const from = (firstRow - 1) * CELL_H * rowBytes, to = lastRow * CELL_H * rowBytes;
      image.data.set(heap.subarray(at + from, at + to), from);
      const x = (firstCol - 1) * CELL_W, y = (firstRow - 1) * CELL_H;
      screenCtx.putImageData(image, 0, 0, x, y, (lastCol - firstCol + 1) * CELL_W, (lastRow - firstRow + 1) * CELL_H);
    }
    if (cursorVisible) {
      cursor = { col, row, colour: `rgb(${r},${g},${b})` };
      drawCursor();
    }
    keepCursorRowInView();
  }

  const rows = [];
  for (let r = 0; r < 25; r++) {
    const div = document.createElement('div');
    mirror.appendChild(div);
    rows.push(div);
  }
  function setMirror(text) {
    const lines = text.split('\n');
    for (let r = 0; r < rows.length; r++) {
      const line = lines[r] || '';
      if (rows[r].textContent !== line) rows[r].textContent = line;
    }
  }

  function showChart(heap, at) {
    chartImage.data.set(heap.subarray(at, at + CHART_W * CHART_H * 4));
    chartCtx.putImageData(chartImage, 0, 0);
    screenCanvas.hidden = true;
    chartCanvas.hidden = false;
    fit();
  }
  function hideChart() {
    chartCanvas.hidden = true;
    screenCanvas.hidden = false;
    fit();
  }

  // Whole factors of the canvas's own size in device pixels (so that every
  // canvas pixel is the same square of the display's pixels, whatever the
  // display's pixel ratio), the largest that fits the window. Where that
  // would leave the screen much smaller than the window's width (a phone held
  // upright, with its 3 device pixels to a CSS pixel), the screen takes the
  // width it has, still without smoothing.
  function fit() {
    const canvas = chartCanvas.hidden ? screenCanvas : chartCanvas;
    const w = canvas.width, h = canvas.height;
    const dpr = window.devicePixelRatio || 1;
    const availW = document.documentElement.clientWidth - 24;
    const availH = window.innerHeight - 40;
    const whole = Math.floor((Math.min(availW / w, availH / h) * dpr) + 1e-9);
    const widthFit = Math.min(1, availW / w);
    let scale = whole / dpr;
    if (whole < 1 || scale < 0.75 * widthFit) scale = widthFit;
    for (const c of [screenCanvas, chartCanvas]) {
      c.style.width = (c.width * scale) + 'px';
      c.style.height = (c.height * scale) + 'px';
    }
  }
  window.addEventListener('resize', () => {
    fit();
    keepCursorRowInView();
  });
  // A new pixel ratio (zoom, another display) need not resize the window.
  function watchPixelRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => {
        fit();
        watchPixelRatio();
      }, { once: true });
  }
  watchPixelRatio();

  // With a phone's keyboard open, the row being typed stays above it.
  function keepCursorRowInView() {
    if (!cursor || document.activeElement !== input || !window.visualViewport) return;
    const rect = screenCanvas.getBoundingClientRect();
    const rowBottom = rect.top + (cursor.row * CELL_H) * (rect.height / TEXT_H);
    const rowTop = rowBottom - CELL_H * (rect.height / TEXT_H);
    const vv = window.visualViewport;
    if (rowBottom > vv.height - 8) window.scrollBy(0, rowBottom - vv.height + 8);
    else if (rowTop < 0) window.scrollBy(0, rowTop);
  }
  if (window.visualViewport) window.visualViewport.addEventListener('resize', keepCursorRowInView);

  // ---- results files ------------------------------------------------------

  // One item of the list per file, kept while the file is there, so that
  // the list (a live region) announces a file that is new and not the
  // others again; `shown` is what the item shows: {bytes, open}.
  const items = new Map();  // name -> {li, state, links, remove, urls, shown}
  let store = null;          // the browser's storage, once opened
  const kept = new Map();    // name -> what the storage holds: {bytes, complete}
  let filesBeingWritten = 0;

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function listFiles(files) {
    const names = new Set(files.map((f) => f.name));
    for (const [name, item] of items) {
      if (names.has(name)) continue;
      for (const u of item.urls) URL.revokeObjectURL(u);
      item.li.remove();
      items.delete(name);
    }
    filesBeingWritten = 0;
    files.forEach((f, i) => {
      if (f.open) filesBeingWritten++;
      let item = items.get(f.name);
      if (!item) {
        item = newItem(f.name);
        items.set(f.name, item);
      }
      // The list keeps the program's order; an item already in its place
      // stays put, so that it is not read out again.
      const there = filesList.children[i] || null;
      if (there !== item.li) filesList.insertBefore(item.li, there);
      if (item.shown && item.shown.open === f.open && item.shown.interrupted === f.interrupted &&
          sameBytes(item.shown.bytes, f.bytes)) return;
      showFile(item, f);
    });
    filesBox.hidden = files.length === 0;
    keepFiles(files);
  }

  function newItem(name) {
    const li = document.createElement('li');
    const label = document.createElement('span');
    label.className = 'file-name';
    label.textContent = name;
    const state = document.createElement('span');
    state.className = 'file-state';
    const links = document.createElement('span');
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'file-delete';
    remove.textContent = 'zmazať';
    remove.setAttribute('aria-label', `Zmazať súbor ${name}`);
    remove.addEventListener('click', () => {
      program.ccall('vlnoskop_delete_file', 'number', ['string'], [name]);
      setTimeout(() => input.focus());
    });
    li.append(label, ' ', state, links, remove);
    return { li, state, links, remove, urls: [], shown: null };
  }

  // A file still being written says so, and so do its downloads (their
  // names and their texts): what they give is the part written so far. So
  // does a file whose writing a page left earlier cut short.
  function showFile(item, f) {
    for (const u of item.urls) URL.revokeObjectURL(u);
    item.urls = [];
    item.links.textContent = '';
    const part = f.open || f.interrupted;
    item.state.textContent = f.open ? '(program doň ešte zapisuje)'
      : f.interrupted ? '(neúplný: stránka bola zatvorená počas zápisu)' : '';
    item.links.append(
      link(item, f.bytes, f.downloadName, part
        ? 'stiahnuť doteraz zapísanú časť (Kamenický)' : 'stiahnuť (Kamenický, ako ho program zapísal)'),
      link(item, f.utf8, f.copyName, part ? 'jej kópia v UTF-8' : 'kópia v UTF-8 na čítanie'));
    item.remove.disabled = f.open;
    item.remove.title = f.open ? 'Program do súboru ešte zapisuje' : '';
    item.shown = { bytes: f.bytes, open: f.open, interrupted: f.interrupted };
  }

  function link(item, bytes, name, label) {
    const a = document.createElement('a');
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    item.urls.push(url);
    a.href = url;
    a.download = name;
    a.textContent = label;
    // After the download starts, the keys belong to the program again.
    a.addEventListener('click', () => setTimeout(() => input.focus()));
    return a;
  }

  // The storage follows the list: a new or changed file is kept, a deleted
  // one forgotten. A storage that fails (full, switched off) leaves the
  // files to this page, as they were before there was one.
  function keepFiles(files) {
    if (!store) return;
    const names = new Set();
    for (const f of files) {
      names.add(f.name);
      // A file kept while it is written is not complete if the page is left.
      const complete = !f.open && !f.interrupted;
      const was = kept.get(f.name);
      if (was && was.complete === complete && sameBytes(was.bytes, f.bytes)) continue;
      kept.set(f.name, { bytes: f.bytes, complete });
      store.put(f.name, f.bytes, complete).catch(() => kept.delete(f.name));
    }
    for (const name of [...kept.keys()]) {
      if (names.has(name)) continue;
      kept.delete(name);
      store.remove(name).catch(() => {});
    }
  }

  // The files of earlier visits, read from the storage while the program
  // loads, and among its files again before it starts.
  const storedFiles = window.vlnoskopStoredFiles.open()
    .then((s) => (s ? s.all().then((files) => ({ s, files })) : null))
    .catch(() => null);
  async function restoreFiles(m) {
    const stored = await storedFiles;
    if (!stored) return;
    try {
      store = stored.s;
      for (const f of stored.files) {
        const at = m.ccall('vlnoskop_stored_file_room', 'number', ['number'], [f.bytes.length]);
        m.HEAPU8.set(f.bytes, at);
        m.ccall('vlnoskop_keep_stored_file', null, ['string', 'number'], [f.name, f.complete ? 1 : 0]);
        kept.set(f.name, { bytes: f.bytes, complete: f.complete });
      }
    } catch (err) {
      store = null;
    }
  }

  // Leaving the page while the program writes a file asks first: what the
  // program has not yet written would be lost.
  window.addEventListener('beforeunload', (e) => {
    if (filesBeingWritten === 0) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // ---- the program --------------------------------------------------------

  const hooks = {
    vlnoskopPaint: paint,
    vlnoskopMirror: setMirror,
    vlnoskopTakeKey: () => (queue.length > 0 ? queue.shift() : -1),
    vlnoskopWaitForKey: () => new Promise((resolve) => {
      wake = () => {
        setAwaiting(false);
        resolve();
      };
      setAwaiting(true);
      if (queue.length > 0) wake();
    }),
    vlnoskopBeep: beep,
    vlnoskopShowChart: showChart,
    vlnoskopHideChart: hideChart,
    vlnoskopFiles: listFiles,
  };

  let program = null;
  function run() {
    queue.length = 0;
    ended.hidden = true;
    running = true;
    program.ccall('vlnoskop_run', 'number', [], [], { async: true }).then(() => {
      running = false;
      setAwaiting(false);
      ended.hidden = false;
    });
  }

  restart.addEventListener('click', () => {
    run();
    input.focus();
  });

  document.addEventListener('keydown', onKeyDown);
  input.addEventListener('input', onInput);
  input.addEventListener('compositionend', () => takeInput());
  input.addEventListener('focus', () => box.classList.add('focused'));
  input.addEventListener('blur', () => box.classList.remove('focused'));
  // A tap on the screen opens the phone's keyboard; on the chart it is a key.
  box.addEventListener('pointerup', () => {
    startAudio();
    if (!chartCanvas.hidden) push([13]);
    input.focus();
  });

  resetInput();
  fit();
  // Served over HTTP(S), the page keeps its files for opening with no
  // network (and as an installed app); opened from the disk it needs none.
  // (From the disk the browser would refuse the manifest, with an error.)
  // Offered once the menu is on the screen, so as not to delay it.
  function offerApp() {
    if (location.protocol !== 'https:' && location.protocol !== 'http:') return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if (navigator.serviceWorker) navigator.serviceWorker.register('service_worker.js').catch(() => {});
  }

  createVlnoskop(hooks).then(async (m) => {
    program = m;
    kamOf = new Map();
    for (let b = 0; b < 256; b++) kamOf.set(m._vlnoskop_unicode_of(b), b);
    await restoreFiles(m);
    input.focus();
    run();
    requestAnimationFrame(() => setTimeout(offerApp));
  });
})();
