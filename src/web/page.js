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
  const filesLink = document.getElementById('files-link');
  const view = document.getElementById('view');
  const stage = document.getElementById('stage');
  const keypad = document.getElementById('keypad');
  const phoneKeyboard = document.getElementById('phone-keyboard');
  const screenCtx = screenCanvas.getContext('2d', { alpha: false });
  const viewCtx = view.getContext('2d', { alpha: false });
  const SCREEN_LABEL = view.getAttribute('aria-label');
  const CHART_LABEL =
    'Graf biorytmov: fyzický, citový a intelektuálny cyklus; ďalej ľubovoľná klávesa alebo ťuknutie';
  const chartCtx = chartCanvas.getContext('2d', { alpha: false });

  // ---- keys ---------------------------------------------------------------

  // Keys that arrive as 0 and a scan code, as the PC keyboard gives them.
  // F5, F11 and F12 stay the browser's (reload, full screen, its tools).
  const SCAN_CODES = {
    F1: 0x3b, F2: 0x3c, F3: 0x3d, F4: 0x3e, F6: 0x40, F7: 0x41, F8: 0x42,
    F9: 0x43, F10: 0x44,
    Home: 0x47, ArrowUp: 0x48, PageUp: 0x49, ArrowLeft: 0x4b, ArrowRight: 0x4d,
    End: 0x4f, ArrowDown: 0x50, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const PLAIN_KEYS = { Enter: 13, Backspace: 8, Escape: 27 };
  const CONTROL_KEYS = new Set(['Enter', ' ', 'Tab']);
  // "A paste is waiting": 0 and this scan code, after the paste was offered.
  const PASTE_SCAN_CODE = 0xfe;
  // The PC's keyboard buffer: keys beyond these wait nowhere (the PC beeped).
  const TYPE_AHEAD = 15;
  // A paste's first line is what the program can take; more is not copied.
  const PASTE_MAX_CHARS = 1024;

  let kamOf = null;  // Unicode code point -> Kamenický byte
  const unicodeOf = new Array(256);  // and back
  const waiting = [];  // keys not yet taken, each its bytes (a special key two)
  let taking = [];     // what is left of the key being taken (a scan code)
  let wake = null;     // resolves the program's wait for a key
  let running = false;

  function wakeProgram() {
    if (wake && (waiting.length > 0 || taking.length > 0)) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // One key for the program, if it has room for it.
  function pushKey(bytes) {
    if (!running) return;
    if (waiting.length >= TYPE_AHEAD) {
      beep(FULL);
      return;
    }
    waiting.push(bytes.slice());
    wakeProgram();
  }

  function takeByte() {
    if (taking.length === 0) {
      if (waiting.length === 0) return -1;
      taking = waiting.shift();
    }
    return taking.shift();
  }

  // The program's byte of a character, or undefined where the code page has
  // none (such a letter is dropped, as the terminal edition drops it) or the
  // byte is a control character.
  function byteOf(ch) {
    const b = kamOf.get(ch.codePointAt(0));
    return b !== undefined && b >= 0x20 ? b : undefined;
  }

  // Typed text, each character one key: a line end is Enter.
  function typeText(text) {
    if (!kamOf) return;  // the program has not started yet
    for (const ch of text.replace(/\r\n?/g, '\n').normalize('NFC')) {
      if (ch === '\n') {
        pushKey([13]);
        continue;
      }
      const b = byteOf(ch);
      if (b !== undefined) pushKey([b]);
    }
  }

  // A paste: its first line, in the program's bytes, handed over at once;
  // the program types it in where it reads a line and drops it elsewhere.
  function offerPaste(text) {
    if (!kamOf || !running) return;
    const line = text.split(/[\r\n]/, 1)[0].normalize('NFC');
    const bytes = [];
    for (const ch of line) {
      if (bytes.length >= PASTE_MAX_CHARS) break;
      const b = byteOf(ch);
      if (b !== undefined) bytes.push(b);
    }
    if (bytes.length === 0 || !program._vlnoskop_offer_paste) return;
    program.ccall('vlnoskop_offer_paste', null, ['array', 'number'], [new Uint8Array(bytes), bytes.length]);
    // Not held to the type-ahead: a paste is one line given at once.
    waiting.push([0, PASTE_SCAN_CODE]);
    wakeProgram();
  }

  let composing = false;

  function onKeyDown(e) {
    startAudio();
    if (e.key === 'F5' || e.key === 'F11' || e.key === 'F12') return;  // the browser's
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if ((e.ctrlKey || e.metaKey || e.altKey) && !altGraph) return;  // the browser's shortcuts
    const t = e.target;
    // A focused link, button or switch keeps the keys that work it (and Tab
    // moves on); every other key is the program's, wherever the focus is.
    const onControl = t !== input && t !== document.body && t !== box;
    if (onControl && CONTROL_KEYS.has(e.key)) return;
    // A dead key, an input method or a phone's keyboard: the text comes
    // with the composition's end (or beforeinput).
    if (composing || e.isComposing || e.keyCode === 229) return;
    if (Object.hasOwn(SCAN_CODES, e.key)) {
      pushKey([0, SCAN_CODES[e.key]]);
    } else if (Object.hasOwn(PLAIN_KEYS, e.key)) {
      pushKey([PLAIN_KEYS[e.key]]);
      if (e.key === 'Enter') closePhoneKeyboard();
    } else if (typeof e.key === 'string' && [...e.key].length === 1) {
      typeText(e.key);
    } else {
      return;  // Shift, a dead key, ...: nothing for the program
    }
    // The field never takes a key: what it holds is never the program's.
    e.preventDefault();
    if (t !== input && !touch) input.focus();
  }

  // The field is only a place where text arrives: beforeinput says what
  // (a letter from the phone's keyboard, its Enter or Backspace), and the
  // field's own change is cancelled, so that its content (a few blanks, for
  // a phone's Backspace to delete) is never read. A selection, Ctrl+A, a
  // double click or autocorrect therefore cannot add or remove a character.
  const SENTINEL = '  ';
  function resetInput() {
    if (input.value !== SENTINEL) input.value = SENTINEL;
    input.setSelectionRange(SENTINEL.length, SENTINEL.length);
  }
  function onBeforeInput(e) {
    startAudio();
    // A composition's text is taken when it ends (compositionend).
    if (e.inputType === 'insertCompositionText' || e.isComposing) return;
    e.preventDefault();
    switch (e.inputType) {
      case 'insertText':
        if (e.data) typeText(e.data);
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        pushKey([13]);
        closePhoneKeyboard();
        break;
      case 'deleteContentBackward':
        pushKey([8]);
        break;
      default:
        // A paste comes by its own event; a drop, a cut, an undo, a
        // replacement by autocorrect or a word deleted: nothing typed.
        break;
    }
  }
  function onCompositionEnd(e) {
    composing = false;
    if (e.data) typeText(e.data);
    // The composed text leaves the field (the field's own words are never
    // read: an input method would compose them again).
    setTimeout(() => {
      if (!composing) resetInput();
    });
  }
  function onInput() {
    // Whatever reached the field all the same, leaves it unread.
    if (!composing) resetInput();
  }

  // A paste (Ctrl+V, the context menu) is offered as a paste. A middle
  // click's paste of the selection (Linux) is not a paste the user asked
  // for: it is dropped.
  let middleClick = false;
  function onPaste(e) {
    e.preventDefault();
    if (middleClick) return;
    const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    if (text) offerPaste(text);
  }
  function onMouseDown(e) {
    if (e.button === 1) {
      middleClick = true;
      e.preventDefault();
    }
  }
  function onMouseUp(e) {
    if (e.button !== 1) return;
    e.preventDefault();
    // The paste of a middle click comes before the next task.
    setTimeout(() => {
      middleClick = false;
    });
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
    setTimeout(giveKeysBack);
  });

  // Browsers allow sound after a user's gesture: the first key makes it.
  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
  }

  // The short click of an accepted key: 1000 Hz, square, 10 ms. A key that
  // finds the type-ahead full is dropped with a lower, longer tone (as the
  // PC's keyboard beeped), unlike any of the program's.
  const CLICK = { hz: 1000, s: 0.01 };
  const FULL = { hz: 440, s: 0.06 };
  function beep(tone = CLICK) {
    if (muted || !audio) return;
    if (audio.state === 'suspended') audio.resume();
    const t = audio.currentTime;
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.type = 'square';
    osc.frequency.value = tone.hz;
    gain.gain.value = 0.08;
    osc.connect(gain).connect(audio.destination);
    osc.start(t);
    osc.stop(t + tone.s);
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
    present();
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
    present();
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
    view.setAttribute('aria-label', CHART_LABEL);
    present();
  }
  function hideChart() {
    chartCanvas.hidden = true;
    screenCanvas.hidden = false;
    view.setAttribute('aria-label', SCREEN_LABEL);
    present();
  }

  // ---- the box: one for the text screen and the chart ------------------------

  // The box has the shape of the monitor (4:3), which both pictures filled:
  // the 640 x 480 chart with square pixels, the 640 x 400 text screen with
  // pixels 1.2 times as tall as wide.
  const BOX_ASPECT = 4 / 3;
  const sharp = document.createElement('canvas');
  const sharpCtx = sharp.getContext('2d', { alpha: false });
  let viewW = 0, viewH = 0;  // the box in device pixels
  let presentPending = false;

  // The picture drawn "sharp bilinear" into the box's device pixels: the
  // largest whole factor in each direction by nearest neighbour, then the
  // fraction that remains smoothed, so that every pixel keeps its edges and
  // none is dropped or doubled unevenly (below 1x only the smoothing).
  function present() {
    if (presentPending) return;
    presentPending = true;
    requestAnimationFrame(drawView);
  }
  function drawView() {
    presentPending = false;
    const src = chartCanvas.hidden ? screenCanvas : chartCanvas;
    if (viewW === 0 || viewH === 0) return;
    if (view.width !== viewW || view.height !== viewH) {
      view.width = viewW;
      view.height = viewH;
    }
    const kx = Math.max(1, Math.floor(viewW / src.width));
    const ky = Math.max(1, Math.floor(viewH / src.height));
    let from = src;
    if (kx > 1 || ky > 1) {
      if (sharp.width !== src.width * kx || sharp.height !== src.height * ky) {
        sharp.width = src.width * kx;
        sharp.height = src.height * ky;
      }
      sharpCtx.imageSmoothingEnabled = false;
      sharpCtx.drawImage(src, 0, 0, sharp.width, sharp.height);
      from = sharp;
    }
    viewCtx.imageSmoothingEnabled = true;
    viewCtx.imageSmoothingQuality = from.width > viewW || from.height > viewH ? 'high' : 'low';
    viewCtx.drawImage(from, 0, 0, from.width, from.height, 0, 0, viewW, viewH);
  }

  // The largest 4:3 box in the room the page leaves it (#stage, which the
  // layout sizes from the window less the header, the switch, the files
  // and the keypad), in whole device pixels.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const roomW = Math.floor(stage.clientWidth * dpr);
    const roomH = Math.floor(stage.clientHeight * dpr);
    if (roomW <= 0 || roomH <= 0) return;
    const w = Math.max(1, Math.min(roomW, Math.floor(roomH * BOX_ASPECT)));
    const h = Math.max(1, Math.floor(w / BOX_ASPECT));
    box.style.width = (w / dpr) + 'px';
    box.style.height = (h / dpr) + 'px';
    viewW = w;
    viewH = h;
    present();
  }
  new ResizeObserver(fit).observe(stage);
  // The view's canvas gets exactly the device pixels it covers on the
  // display, so that nothing scales it again: as the browser counts them
  // where that agrees with the pixel ratio (it may differ by the rounding
  // to whole pixels), else the box's size times the ratio. A browser that
  // imitates a denser display (a phone in its developer tools) counts CSS
  // pixels here, and the picture would be drawn small and blown up.
  function deviceSize(cssSize, counted, dpr) {
    const exact = cssSize * dpr;
    if (counted !== undefined && Math.abs(counted - exact) < 2) return counted;
    return Math.max(1, Math.round(exact));
  }
  try {
    new ResizeObserver((entries) => {
      const e = entries[entries.length - 1];
      const css = e.contentBoxSize && e.contentBoxSize[0];
      if (!css || css.inlineSize <= 0 || css.blockSize <= 0) return;
      const dev = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
      const dpr = window.devicePixelRatio || 1;
      viewW = deviceSize(css.inlineSize, dev && dev.inlineSize, dpr);
      viewH = deviceSize(css.blockSize, dev && dev.blockSize, dpr);
      present();
    }).observe(view, { box: 'device-pixel-content-box' });
  } catch (err) {
    // Without it, the box's size as fit() computed it.
  }
  window.addEventListener('resize', fit);
  // A new pixel ratio (zoom, another display) need not resize the window.
  function watchPixelRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => {
        fit();
        watchPixelRatio();
      }, { once: true });
  }
  watchPixelRatio();

  // ---- results files ------------------------------------------------------

  // One item of the list per file, kept while the file is there, so that
  // the list (a live region) announces a file that is new and not the
  // others again; `shown` is the state of the file it shows.
  const items = new Map();  // name -> {li, state, links, remove, file, urls, shown}
  let store = null;          // the browser's storage, once opened
  // name -> the state the storage holds: {version, complete} (version null
  // and the size: as the storage gave it back)
  const kept = new Map();
  let filesBeingWritten = 0;

  function listFiles(files) {
    const names = new Set(files.map((f) => f.name));
    for (const [name, item] of items) {
      if (names.has(name)) continue;
      forgetUrls(item);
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
      if (item.shown && item.shown.version === f.version) return;
      showFile(item, f);
    });
    filesBox.hidden = files.length === 0;
    filesLink.hidden = files.length === 0;
    keepFiles(files);
  }

  function newItem(name) {
    const li = document.createElement('li');
    const label = document.createElement('span');
    label.className = 'file-name';
    label.textContent = name;
    const state = document.createElement('span');
    state.className = 'file-state';
    const item = { li, state, file: null, urls: null, shown: null };
    const original = link(item, 0);
    const copy = link(item, 1);
    item.links = [original, copy];
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.className = 'file-delete';
    remove.textContent = 'zmazať';
    remove.setAttribute('aria-label', `Zmazať súbor ${name}`);
    remove.addEventListener('click', () => askToDelete(item));
    item.remove = remove;
    // A file is deleted only once asked and answered on the page itself (a
    // browser's own question would stop the page, its blinking cursor and
    // its paints, until answered).
    const ask = document.createElement('span');
    ask.className = 'file-confirm';
    ask.setAttribute('role', 'group');
    ask.setAttribute('aria-label', `Naozaj zmazať súbor ${name}?`);
    ask.hidden = true;
    const question = document.createElement('span');
    question.textContent = `Naozaj zmazať ${name}?`;
    const yes = document.createElement('button');
    yes.type = 'button';
    yes.className = 'file-delete-yes';
    yes.textContent = 'áno, zmazať';
    yes.setAttribute('aria-label', `Áno, zmazať súbor ${name}`);
    yes.addEventListener('click', () => {
      closeAsk(item);
      // (A file the program writes again meanwhile, the program keeps.)
      callWithName(program._vlnoskop_delete_file, name);
    });
    const no = document.createElement('button');
    no.type = 'button';
    no.className = 'file-delete-no';
    no.textContent = 'nie';
    no.setAttribute('aria-label', `Nie, nechať súbor ${name}`);
    no.addEventListener('click', () => closeAsk(item));
    // Escape here says no; it does not reach the program.
    ask.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopPropagation();
      closeAsk(item);
    });
    ask.append(question, ' ', yes, no);
    item.ask = ask;
    item.no = no;
    li.append(label, ' ', state, original, copy, remove, ask);
    return item;
  }

  // One question at a time; the safe answer has the focus.
  function askToDelete(item) {
    for (const other of items.values()) if (other !== item) closeAsk(other);
    item.remove.hidden = true;
    item.ask.hidden = false;
    item.no.focus();
  }
  // An answer hides the question and moves the focus off it at once: a
  // key that came while a hidden answer kept the focus would work that
  // hidden button. The keys go back to the program; on a touch screen the
  // focus goes back to the button that asked, as the keypad types anyway.
  function closeAsk(item) {
    if (item.ask.hidden) return;
    const hadFocus = item.ask.contains(document.activeElement);
    item.ask.hidden = true;
    item.remove.hidden = false;
    if (!hadFocus) return;
    if (touch) item.remove.focus();
    else giveKeysBack();
  }

  function setText(el, text) {
    if (el.textContent !== text) el.textContent = text;
  }

  // A file still being written says so, and so do its downloads (their
  // names and their texts): what they give is the part written so far. So
  // does a file whose writing a page left earlier cut short. Only what
  // changed is set, so that the list (a live region) reads out only that.
  function showFile(item, f) {
    forgetUrls(item);
    item.file = f;
    const part = f.open || f.interrupted;
    setText(item.state, f.open ? '(program doň ešte zapisuje)'
      : f.interrupted ? '(neúplný: stránka bola zatvorená počas zápisu)' : '');
    const [original, copy] = item.links;
    original.download = f.downloadName;
    copy.download = f.copyName;
    setText(original, part ? 'stiahnuť doteraz zapísanú časť (Kamenický)' : 'stiahnuť (Kamenický, ako ho program zapísal)');
    setText(copy, part ? 'jej kópia v UTF-8' : 'kópia v UTF-8 na čítanie');
    item.remove.disabled = f.open;
    if (f.open) closeAsk(item);
    item.remove.title = f.open ? 'Program do súboru ešte zapisuje' : '';
    item.shown = f;
  }

  // The downloads are made when one is about to be used (pointed at,
  // focused, clicked), not at every change of a file being written: a file
  // that grows by a group at each key would otherwise be copied twice a key.
  function link(item, which) {
    const a = document.createElement('a');
    a.href = '#';
    const ready = () => {
      if (!item.urls) {
        const bytes = bytesOf(item.file.name);
        item.urls = [bytes, kamToUtf8(bytes)].map(
          (b) => URL.createObjectURL(new Blob([b], { type: 'application/octet-stream' })));
      }
      a.href = item.urls[which];
    };
    for (const e of ['pointerenter', 'pointerdown', 'focus', 'contextmenu']) a.addEventListener(e, ready);
    a.addEventListener('click', () => {
      ready();
      // After the download starts, the keys belong to the program again.
      setTimeout(giveKeysBack);
    });
    return a;
  }
  function forgetUrls(item) {
    if (!item.urls) return;
    for (const u of item.urls) URL.revokeObjectURL(u);
    item.urls = null;
    for (const a of item.links) a.href = '#';
  }

  // The UTF-8 copy of a file's Kamenický bytes.
  function kamToUtf8(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 4096) {
      text += String.fromCodePoint(...Array.from(bytes.subarray(i, i + 4096), (b) => unicodeOf[b]));
    }
    return new TextEncoder().encode(text);
  }

  // Calls the program's function with the name, while the program waits
  // for a key: directly, as ccall would take the waiting program's stack
  // for its own and answer with a promise.
  function callWithName(fn, name) {
    const utf8 = new TextEncoder().encode(name);
    const at = program._vlnoskop_stored_file_room(utf8.length + 1);
    program.HEAPU8.set(utf8, at);
    program.HEAPU8[at + utf8.length] = 0;
    return fn(at);
  }

  // The bytes of the file as the program holds them now.
  function bytesOf(name) {
    const at = callWithName(program._vlnoskop_file_data, name);
    return program.HEAPU8.slice(at, at + program._vlnoskop_file_data_size());
  }

  // The storage follows the list: a new or changed file is kept, a deleted
  // one forgotten. A file being written is kept at its first change, then at
  // most once a second and when the page is hidden or left, rather than at
  // every group (a search writes one a key). A deletion goes out at once,
  // and one the storage refused goes out again at the next flush (the page
  // being left among them), so that a deleted file stays deleted as a kept
  // one stays kept. A storage that fails (full, switched off) leaves the
  // files to this page, as before there was one.
  const KEEP_EVERY_MS = 1000;
  const GONE = 'gone';
  // name -> what the next flush does: true or false (keep it, complete or
  // not) or GONE (forget it)
  const pending = new Map();
  let keepTimer = null;
  let lastKept = -Infinity;
  function flushKept() {
    clearTimeout(keepTimer);
    keepTimer = null;
    lastKept = performance.now();
    for (const [name, what] of pending) {
      if (what === GONE) {
        store.remove(name).catch(() => {
          // Unless the program wrote it again meanwhile.
          if (!kept.has(name) && !pending.has(name)) pending.set(name, GONE);
        });
      } else {
        store.put(name, bytesOf(name), what).catch(() => kept.delete(name));
      }
    }
    pending.clear();
  }
  function keepFiles(files) {
    if (!store) return;
    const names = new Set();
    for (const f of files) {
      names.add(f.name);
      // A file kept while it is written is not complete if the page is left.
      const complete = !f.open && !f.interrupted;
      const was = kept.get(f.name);
      if (was && was.version === f.version) continue;
      // As it came from the storage: nothing to keep again.
      if (was && was.version === null && was.size === f.size && was.complete === complete) {
        was.version = f.version;
        continue;
      }
      kept.set(f.name, { version: f.version, complete });
      pending.set(f.name, complete);
    }
    for (const name of [...kept.keys()]) {
      if (names.has(name)) continue;
      kept.delete(name);
      pending.set(name, GONE);
    }
    if (pending.size === 0) return;
    // Only files being written: they wait for the second to pass.
    const waiting = [...pending.values()].every((what) => what === false);
    if (!waiting || performance.now() - lastKept >= KEEP_EVERY_MS) flushKept();
    else if (!keepTimer) keepTimer = setTimeout(flushKept, KEEP_EVERY_MS);
  }
  window.addEventListener('pagehide', () => {
    if (store && pending.size > 0) flushKept();
  });
  document.addEventListener('visibilitychange', () => {
    if (store && pending.size > 0 && document.visibilityState === 'hidden') flushKept();
  });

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
        kept.set(f.name, { version: null, size: f.bytes.length, complete: f.complete });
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

  // ---- touch: the keypad, taps, the phone's keyboard ---------------------------

  // A touch device gets the keypad, and its own keyboard stays closed until
  // asked for (a file name).
  // Upright or sideways by the screen, not by the window: the phone's
  // keyboard makes an upright window wider than high.
  const coarse = window.matchMedia('(pointer: coarse)');
  let touch = false;
  function setTouch() {
    touch = navigator.maxTouchPoints > 0 || coarse.matches;
    const html = document.documentElement.classList;
    html.toggle('touch', touch);
    html.toggle('upright', touch && window.screen.height > window.screen.width);
    html.toggle('sideways', touch && !(window.screen.height > window.screen.width));
    if (!(touch && phoneKeyboard.getAttribute('aria-pressed') === 'true')) {
      input.inputMode = touch ? 'none' : '';
    }
  }
  setTouch();
  coarse.addEventListener('change', setTouch);
  window.addEventListener('resize', setTouch);

  const KEYPAD_BYTES = { Enter: [13], Backspace: [8], Escape: [27] };
  keypad.addEventListener('click', (e) => {
    const button = e.target.closest('button[data-key]');
    if (!button) return;
    startAudio();
    const k = button.dataset.key;
    if (Object.hasOwn(KEYPAD_BYTES, k)) pushKey(KEYPAD_BYTES[k]);
    else typeText(k);
    if (k === 'Enter') closePhoneKeyboard();
  });
  // A tap on the keypad leaves the focus where it is (the phone's keyboard
  // stays open while a file name is typed).
  keypad.addEventListener('mousedown', (e) => e.preventDefault());

  // After a control was used, the keys belong to the program again (on a
  // touch device the keypad has them, and the phone's keyboard stays shut).
  function giveKeysBack() {
    if (!touch) input.focus();
  }

  // While the phone's keyboard is open, the page shows the screen and the
  // keys that end the name (class "typing").
  function openPhoneKeyboard() {
    phoneKeyboard.setAttribute('aria-pressed', 'true');
    document.documentElement.classList.add('typing');
    input.inputMode = 'text';
    input.focus();
  }
  function closePhoneKeyboard() {
    if (phoneKeyboard.getAttribute('aria-pressed') !== 'true') return;
    phoneKeyboard.setAttribute('aria-pressed', 'false');
    document.documentElement.classList.remove('typing');
    input.inputMode = touch ? 'none' : '';
    input.blur();
  }
  phoneKeyboard.addEventListener('click', () => {
    startAudio();
    if (phoneKeyboard.getAttribute('aria-pressed') === 'true') closePhoneKeyboard();
    else openPhoneKeyboard();
  });

  // Where the program waits for any key (a pause, an information page, the
  // chart), a tap or a click on the screen is that key. Elsewhere a click
  // gives the keys to the program (a tap does nothing: the keypad types).
  // A double click is one key (the second click of it only selects).
  box.addEventListener('click', (e) => {
    if (e.button !== 0) return;
    startAudio();
    const repeatedClick = e.pointerType === 'mouse' && e.detail > 1;
    if (box.dataset.waits === 'key' && !repeatedClick) pushKey([13]);
    if (!touch) input.focus();
  });

  // ---- the program --------------------------------------------------------

  const hooks = {
    vlnoskopPaint: paint,
    vlnoskopMirror: setMirror,
    vlnoskopTakeKey: takeByte,
    // anyKey: the program takes any key here (no question is answered).
    vlnoskopWaitForKey: (anyKey) => new Promise((resolve) => {
      wake = () => {
        delete box.dataset.waits;
        setAwaiting(false);
        resolve();
      };
      box.dataset.waits = anyKey ? 'key' : 'answer';
      setAwaiting(true);
      wakeProgram();
    }),
    vlnoskopBeep: () => beep(CLICK),
    vlnoskopShowChart: showChart,
    vlnoskopHideChart: hideChart,
    vlnoskopFiles: listFiles,
  };

  let program = null;
  function run() {
    waiting.length = 0;
    taking = [];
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
    giveKeysBack();
  });

  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('paste', onPaste);
  input.addEventListener('beforeinput', onBeforeInput);
  input.addEventListener('input', onInput);
  input.addEventListener('compositionstart', () => {
    composing = true;
  });
  input.addEventListener('compositionend', onCompositionEnd);
  input.addEventListener('focus', () => box.classList.add('focused'));
  input.addEventListener('blur', () => box.classList.remove('focused'));
  document.addEventListener('mousedown', onMouseDown);
  document.addEventListener('mouseup', onMouseUp);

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
    for (let b = 0; b < 256; b++) {
      unicodeOf[b] = m._vlnoskop_unicode_of(b);
      kamOf.set(unicodeOf[b], b);
    }
    await restoreFiles(m);
    giveKeysBack();
    run();
    requestAnimationFrame(() => setTimeout(offerApp));
  });
})();
