// The page's language: which one it speaks (?lang= in the address, else the
// one chosen with the switch and remembered, as the mute switch is, else the
// first of the browser's languages that the program has, else Slovak), the
// switch SK · CZ · EN in the header, or beside the sound's box where the
// header gives way (a change restarts the page, and with it the program, at
// its menu), <html lang> and the frame's own words.

const LANG_KEY = 'vlnoskop.lang';
export const LANGUAGES = ['sk', 'cs', 'en'];

function stored() {
  try {
    return window.localStorage.getItem(LANG_KEY);
  } catch {
    return null;  // storage refused: the choice is not remembered
  }
}

function chosen() {
  const asked = new URLSearchParams(window.location.search).get('lang');
  if (LANGUAGES.includes(asked)) return asked;
  const kept = stored();
  if (LANGUAGES.includes(kept)) return kept;
  for (const tag of navigator.languages || [navigator.language]) {
    const code = String(tag).toLowerCase().split('-')[0];
    if (LANGUAGES.includes(code)) return code;
  }
  return 'sk';
}

export const LANG = chosen();

// The frame's words (index.html holds the Slovak ones), by language.
const FRAME = {
  cs: {
    title: 'VLNOSKOP – biorytmy a vhodnost partnerů',
    intro: 'Biorytmy, shoda cyklů dvou lidí a hledání vhodného partnera, jako za časů DOSu. Program běží celý v tomto prohlížeči; nic se nikam neposílá.',
    turn: 'Otoč telefon na šířku: obrazovka bude větší.',
    view: 'Obrazovka programu VLNOSKOP, 80 × 25 znaků; její text je pod ní, v části Text obrazovky',
    keys: 'Klávesnice programu: piš sem',
    keypad: 'Klávesy programu',
    phone: '⌨ abc: klávesnice telefonu na jméno souboru',
    backspace: '⌫ smazat znak',
    mirror: 'Text obrazovky',
    restart: 'Spustit znovu',
    mute: 'Bez zvuku',
    filesLink: 'Soubory s výsledky ↓',
    filesTitle: 'Soubory s výsledky',
    languages: 'Jazyk',
  },
  en: {
    title: 'VLNOSKOP – biorhythms and partner compatibility',
    intro: 'Biorhythms, the agreement of two people\'s cycles and the search for a partner, as in the days of DOS. The program runs entirely in this browser; nothing is sent anywhere.',
    turn: 'Turn the phone sideways: the screen will be larger.',
    view: 'The screen of VLNOSKOP, 80 × 25 characters; its text is below it, in “The screen\'s text”',
    keys: 'The program\'s keyboard: type here',
    keypad: 'The program\'s keys',
    phone: '⌨ abc: the phone\'s keyboard, for a file name',
    backspace: '⌫ delete a character',
    mirror: 'The screen\'s text',
    restart: 'Start again',
    mute: 'No sound',
    filesLink: 'Results files ↓',
    filesTitle: 'Results files',
    languages: 'Language',
  },
};

function setText(selector, value) {
  const el = document.querySelector(selector);
  if (el) el.textContent = value;
}
function setLabel(selector, value) {
  const el = document.querySelector(selector);
  if (el) el.setAttribute('aria-label', value);
}

function translateFrame() {
  const f = FRAME[LANG];
  if (!f) return;
  document.title = f.title;
  setText('header p', f.intro);
  setText('#turn', f.turn);
  setLabel('#view', f.view);
  setLabel('#keys', f.keys);
  setLabel('#keypad', f.keypad);
  setLabel('#phone-keyboard', f.phone);
  setLabel('#keypad button[data-key="Backspace"]', f.backspace);
  setLabel('#mirror', f.mirror);
  setText('#restart', f.restart);
  const mute = document.getElementById('mute');
  if (mute && mute.nextSibling) mute.nextSibling.textContent = ` ${f.mute}`;
  setText('#files-link a', f.filesLink);
  setText('#files-title', f.filesTitle);
  setLabel('#languages', f.languages);
}

// The keypad's answer letters, as the program names them for its language
// (yes, no, woman, man): the Slovak A, N, Z, M give way to them.
export function setAnswerLetters(letters) {
  const slovak = ['A', 'N', 'Z', 'M'];
  const keypad = document.getElementById('keypad');
  if (!keypad || letters.length !== slovak.length) return;
  // The menus' item letters (A, B, C ...) stay; only the answers move.
  const buttons = slovak.map((l) => keypad.querySelector(`button.letter[data-key="${l}"]`));
  buttons.forEach((button, i) => {
    if (!button) return;
    button.dataset.key = letters[i];
    button.textContent = letters[i];
    button.setAttribute('aria-label', letters[i]);
  });
  // A menu letter the answers no longer show gets a button of its own.
  if (!letters.includes('A') && !keypad.querySelector('button.letter[data-key="A"]')) {
    const a = document.createElement('button');
    a.type = 'button';
    a.className = 'letter';
    a.dataset.key = 'A';
    a.setAttribute('aria-label', 'A');
    a.textContent = 'A';
    keypad.insertBefore(a, keypad.querySelector('button[data-key="B"]'));
    // The row of B and C takes it in their two keys' width: the keypad
    // keeps its rows.
    for (const l of ['A', 'B', 'C']) keypad.querySelector(`button.letter[data-key="${l}"]`)?.classList.add('shared');
  }
}

// Where the page gives the header's room to the screen (a short window, a
// phone held sideways), the switch stands beside the sound's box instead, so
// that the language stays in reach without taking the screen's room; back in
// the header where the header shows.
const SHORT = window.matchMedia('(max-height: 560px)');
function placeSwitch() {
  const nav = document.getElementById('languages');
  const header = document.querySelector('header');
  const controls = document.querySelector('#side .controls');
  if (!nav || !header || !controls) return;
  const away = SHORT.matches || document.documentElement.classList.contains('sideways');
  const home = away ? controls : header;
  if (nav.parentElement === home) return;
  home.insertBefore(nav, away ? controls.firstChild : header.querySelector('p'));
}

// The question the switch asks while the program writes a results file:
// leaving the page then ends that file incomplete. Asked on the page itself
// (the browser's own box would say nothing of why), in the page's language.
const LEAVE = {
  sk: {
    ask: 'Program ešte zapisuje súbor s výsledkami: ak teraz prepneš jazyk, zostane neúplný. Prepnúť?',
    yes: 'áno, prepnúť',
    no: 'nie',
  },
  cs: {
    ask: 'Program ještě zapisuje soubor s výsledky: když teď přepneš jazyk, zůstane neúplný. Přepnout?',
    yes: 'ano, přepnout',
    no: 'ne',
  },
  en: {
    ask: 'The program is still writing a results file: if you switch the language now, it stays incomplete. Switch?',
    yes: 'yes, switch',
    no: 'no',
  },
};

// The page starts again in the language: remembered only now that the
// switch takes effect (the address's ?lang= gives way to it).
function switchTo(code) {
  try {
    window.localStorage.setItem(LANG_KEY, code);
  } catch {
    // Not remembered: the address says it instead.
  }
  const url = new URL(window.location.href);
  if (stored() === code) url.searchParams.delete('lang');
  else url.searchParams.set('lang', code);
  window.location.replace(url.href);
}

// The question, built once beside the switch's buttons (it moves with
// them); the safe answer first, with the focus.
function leaveQuestion(nav, leave) {
  const words = LEAVE[LANG] || LEAVE.sk;
  const ask = document.createElement('span');
  ask.id = 'language-confirm';
  ask.setAttribute('role', 'group');
  ask.setAttribute('aria-label', words.ask);
  ask.hidden = true;
  const question = document.createElement('span');
  question.className = 'language-question';
  question.textContent = words.ask;
  const no = document.createElement('button');
  no.type = 'button';
  no.className = 'language-no';
  no.textContent = words.no;
  const yes = document.createElement('button');
  yes.type = 'button';
  yes.className = 'language-yes';
  yes.textContent = words.yes;
  ask.append(question, ' ', no, ' ', yes);
  nav.append(ask);
  let target = null;
  const close = () => {
    ask.hidden = true;
    target = null;
  };
  no.addEventListener('click', () => {
    close();
    leave.cancelled();
  });
  yes.addEventListener('click', () => {
    const code = target;
    close();
    if (!code) return;
    leave.letGo();
    switchTo(code);
  });
  // Escape here says no; it does not reach the program.
  ask.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    e.stopPropagation();
    close();
    leave.cancelled();
  });
  return (code) => {
    target = code;
    ask.hidden = false;
    no.focus();
    // Both answers in view (beside the keypad of a phone held sideways the
    // column scrolls to them).
    ask.scrollIntoView({ block: 'nearest' });
  };
}

// The switch: the current language pressed; another one takes effect at
// once, unless the program is writing a results file: then the page asks
// first. `leave` tells whether a file is being written (busy), lets the
// page go without the browser's own question (letGo), and gives the keys
// back when the user stays (cancelled).
export function startLanguageSwitch(leave = { busy: () => false, letGo() {}, cancelled() {} }) {
  placeSwitch();
  SHORT.addEventListener('change', placeSwitch);
  // Sideways or upright is the keypad's to tell, by the page's classes.
  new MutationObserver(placeSwitch).observe(document.documentElement, { attributeFilter: ['class'] });
  document.documentElement.lang = LANG;
  const mirror = document.getElementById('mirror');
  if (mirror) mirror.lang = LANG;
  translateFrame();
  const nav = document.getElementById('languages');
  const askFirst = nav ? leaveQuestion(nav, leave) : null;
  for (const button of document.querySelectorAll('#languages button[data-lang]')) {
    const code = button.dataset.lang;
    button.setAttribute('aria-pressed', code === LANG ? 'true' : 'false');
    button.addEventListener('click', () => {
      if (code === LANG) return;
      if (askFirst && leave.busy()) askFirst(code);
      else switchTo(code);
    });
  }
}
