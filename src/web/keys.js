// Keys from the keyboard and text from input methods, pastes and the
// phone's keyboard, turned into the program's key bytes; the type-ahead
// that holds them until the program takes them, one byte at a time, and
// the wait of the program for the next key.
import { closePhoneKeyboard, isTouch } from './keypad.js';
import { byteOf, loaded, offerPasteBytes } from './program.js';
import { FULL, beep, startAudio } from './sound.js';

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

const waiting = [];  // keys not yet taken, each its bytes (a special key two)
let taking = [];     // what is left of the key being taken (a scan code)
let wake = null;     // resolves the program's wait for a key
let running = false;

const input = document.getElementById('keys');
const box = document.getElementById('screen-box');

function wakeProgram() {
  if (wake && (waiting.length > 0 || taking.length > 0)) {
    const w = wake;
    wake = null;
    w();
  }
}

// One key for the program, if it has room for it; false if it has none.
function queueKey(bytes) {
  if (!running) return true;
  if (waiting.length >= TYPE_AHEAD) return false;
  waiting.push(bytes.slice());
  wakeProgram();
  return true;
}
export function pushKey(bytes) {
  if (!queueKey(bytes)) beep(FULL);
}

export function takeByte() {
  if (taking.length === 0) {
    if (waiting.length === 0) return -1;
    taking = waiting.shift();
  }
  return taking.shift();
}

// Typed text, each character one key: a line end is Enter (and ends the
// typing on the phone's keyboard, as its Enter key does). Keys beyond the
// type-ahead are dropped with one tone for them all, and not looked at.
export function typeText(text) {
  if (!loaded()) return;  // the program has not started yet
  for (const ch of text.replace(/\r\n?/g, '\n').normalize('NFC')) {
    const b = ch === '\n' ? 13 : byteOf(ch);
    if (b === undefined) continue;
    if (!queueKey([b])) {
      beep(FULL);
      return;
    }
    if (b === 13) closePhoneKeyboard();
  }
}

// Text that a phone's keyboard or an input method commits at once (a
// suggestion, swipe typing, a composition, its clipboard strip): into a
// line being read, typed as a paste is, up to the line's room, and a line
// end after it is Enter; elsewhere (a question, a pause) typed as keys.
function commitText(text) {
  const lines = text.split(/\r\n?|\n/);
  if (box.dataset.waits !== 'line' || [...lines[0]].length < 2) {
    typeText(text);
    return;
  }
  offerPaste(lines[0]);
  // The lines after the first are dropped, as a paste's are.
  if (lines.length > 1) {
    pushKey([13]);
    closePhoneKeyboard();
  }
}

// A paste: its first line, in the program's bytes, handed over at once;
// the program types it in where it reads a line and drops it elsewhere.
function offerPaste(text) {
  if (!loaded() || !running) return;
  const line = text.split(/[\r\n]/, 1)[0].normalize('NFC');
  const bytes = [];
  for (const ch of line) {
    if (bytes.length >= PASTE_MAX_CHARS) break;
    const b = byteOf(ch);
    if (b !== undefined) bytes.push(b);
  }
  if (bytes.length === 0 || !offerPasteBytes(bytes)) return;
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
  if (t !== input && !isTouch()) input.focus();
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
      if (e.data) commitText(e.data);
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
  if (e.data) commitText(e.data);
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

// A run of the program starts with no key waiting.
export function startRun() {
  waiting.length = 0;
  taking = [];
  running = true;
}
export function endRun() {
  running = false;
}

// Resolves once a key waits for the program (at once if one does).
export function nextKey() {
  return new Promise((resolve) => {
    wake = resolve;
    wakeProgram();
  });
}

export function startKeys() {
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
}
