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

  let image = null;       // the text screen as last painted, without the cursor
  let cursor = null;      // {col, row, rgb} while the cursor is shown
  let awaiting = false;   // the program waits for a key
  let blinkOn = false;
  let blinkTimer = null;

  function drawText() {
    if (!image) return;
    screenCtx.putImageData(image, 0, 0);
    if (cursor && awaiting && blinkOn) {
      screenCtx.fillStyle = 'rgb(' + cursor.rgb.join(',') + ')';
      screenCtx.fillRect((cursor.col - 1) * CELL_W, (cursor.row - 1) * CELL_H + CURSOR_FIRST_LINE,
                         CELL_W, CURSOR_LINES);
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
        drawText();
      }, BLINK_MS);
    }
    drawText();
  }

  function paint(rgba, cursorVisible, col, row, rgb) {
    image = new ImageData(new Uint8ClampedArray(rgba), TEXT_W, TEXT_H);
    cursor = cursorVisible ? { col, row, rgb } : null;
    drawText();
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

  function showChart(rgba) {
    chartCtx.putImageData(new ImageData(new Uint8ClampedArray(rgba), CHART_W, CHART_H), 0, 0);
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
  // display, where the browser says so, so that nothing scales it again.
  try {
    new ResizeObserver((entries) => {
      const size = entries[entries.length - 1].devicePixelContentBoxSize;
      if (!size || !size[0]) return;
      viewW = size[0].inlineSize;
      viewH = size[0].blockSize;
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

  let urls = [];
  function listFiles(files) {
    for (const u of urls) URL.revokeObjectURL(u);
    urls = [];
    filesList.textContent = '';
    for (const f of files) {
      const li = document.createElement('li');
      const name = document.createElement('span');
      name.textContent = f.name;
      li.appendChild(name);
      li.appendChild(link(f.bytes, f.downloadName, 'stiahnuť (Kamenický, ako ho program zapísal)'));
      li.appendChild(link(f.utf8, f.copyName, 'kópia v UTF-8 na čítanie'));
      filesList.appendChild(li);
    }
    filesBox.hidden = files.length === 0;
  }
  function link(bytes, name, label) {
    const a = document.createElement('a');
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    urls.push(url);
    a.href = url;
    a.download = name;
    a.textContent = label;
    // After the download starts, the keys belong to the program again.
    a.addEventListener('click', () => setTimeout(giveKeysBack));
    return a;
  }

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
  box.addEventListener('pointerup', (e) => {
    if (e.button !== 0) return;
    startAudio();
    if (box.dataset.waits === 'key') pushKey([13]);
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
  createVlnoskop(hooks).then((m) => {
    program = m;
    kamOf = new Map();
    for (let b = 0; b < 256; b++) kamOf.set(m._vlnoskop_unicode_of(b), b);
    if (!touch) input.focus();
    run();
  });
})();
