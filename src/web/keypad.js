// Touch: whether the page is on a touch screen (and held upright or
// sideways), the keypad of the program's keys, a tap on the screen where
// any key will do, the phone's own keyboard (opened only for a file name),
// and where the keys go after a control of the page was used.
import { startAudio } from './sound.js';

const input = document.getElementById('keys');
const keypad = document.getElementById('keypad');
const phoneKeyboard = document.getElementById('phone-keyboard');
const box = document.getElementById('screen-box');
const stage = document.getElementById('stage');

// A touch device gets the keypad, and its own keyboard stays closed until
// asked for (a file name).
// Upright or sideways by the screen, not by the window: the phone's
// keyboard makes an upright window wider than high.
const coarse = window.matchMedia('(pointer: coarse)');
let touch = false;
// The width of the screen's box held sideways, in the window turned (its
// sides swapped), by the sideways layout's own measures: the keypad's
// column beside the box, the box 4:3 in the height left.
function sidewaysBoxWidth() {
  const style = getComputedStyle(document.documentElement);
  const px = (name) => parseFloat(style.getPropertyValue(name)) || 0;
  const w = window.innerHeight, h = window.innerWidth;
  const pad = px('--sideways-pad'), gap = px('--sideways-gap');
  const keys = Math.min(px('--sideways-keys-max'), Math.max(px('--sideways-keys-min'), w - 2 * pad - gap));
  return Math.max(0, Math.min(w - 2 * pad - gap - keys, (h - 2 * pad) * 4 / 3));
}

// Upright, the hint to turn the phone is shown only where its screen would
// be larger so (not on a small phone, nor on a tablet).
function setTurnHint(upright) {
  const html = document.documentElement.classList;
  // Upright the box takes the room's full width.
  html.toggle('turn-larger', upright && sidewaysBoxWidth() > stage.clientWidth);
}

function setTouch() {
  touch = navigator.maxTouchPoints > 0 || coarse.matches;
  const html = document.documentElement.classList;
  const upright = touch && window.screen.height > window.screen.width;
  html.toggle('touch', touch);
  html.toggle('upright', upright);
  html.toggle('sideways', touch && !upright);
  setTurnHint(upright);
  if (!(touch && phoneKeyboard.getAttribute('aria-pressed') === 'true')) {
    input.inputMode = touch ? 'none' : '';
  }
}
setTouch();
coarse.addEventListener('change', setTouch);
window.addEventListener('resize', setTouch);

export function isTouch() {
  return touch;
}

// After a control was used, the keys belong to the program again (on a
// touch device the keypad has them, and the phone's keyboard stays shut).
export function giveKeysBack() {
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
export function closePhoneKeyboard() {
  if (phoneKeyboard.getAttribute('aria-pressed') !== 'true') return;
  phoneKeyboard.setAttribute('aria-pressed', 'false');
  document.documentElement.classList.remove('typing');
  input.inputMode = touch ? 'none' : '';
  input.blur();
}

const KEYPAD_BYTES = { Enter: [13], Backspace: [8], Escape: [27] };

// The keypad's buttons and the taps on the screen give their keys through
// `keys` ({pushKey, typeText}).
export function startKeypad(keys) {
  keypad.addEventListener('click', (e) => {
    const button = e.target.closest('button[data-key]');
    if (!button) return;
    startAudio();
    const k = button.dataset.key;
    if (Object.hasOwn(KEYPAD_BYTES, k)) keys.pushKey(KEYPAD_BYTES[k]);
    else keys.typeText(k);
    if (k === 'Enter') closePhoneKeyboard();
  });
  // A tap on the keypad leaves the focus where it is (the phone's keyboard
  // stays open while a file name is typed).
  keypad.addEventListener('mousedown', (e) => e.preventDefault());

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
    if (box.dataset.waits === 'key' && !repeatedClick) keys.pushKey([13]);
    if (!touch) input.focus();
  });
}
