// The results files: their list under the screen (each file's state, its
// two downloads, its delete button and the question asked first), and
// their keeping in the browser's storage, so that they are there again
// after a reload and on the next visit.
import { giveKeysBack, isTouch } from './keypad.js';
import { bytesOf, deleteFile, kamToUtf8, keepStoredFile } from './program.js';
import { openStoredFiles } from './stored_files.js';
import {
  COPY_PART, COPY_WHOLE, DELETE, FILE_BEING_WRITTEN, FILE_BEING_WRITTEN_TITLE,
  FILE_INTERRUPTED, FILE_REFUSED_BEFORE, FILES_FOR_THIS_VISIT, NO, YES, askLabel, askText, deleteLabel,
  downloadPart, downloadWhole, fileRefusedNow, noLabel, yesLabel,
} from './texts.js';

const filesBox = document.getElementById('files-box');
const filesList = document.getElementById('files');
const filesLink = document.getElementById('files-link');
const filesNote = document.getElementById('files-note');

// One item of the list per file, kept while the file is there, so that
// the list (a live region) announces a file that is new and not the
// others again; `shown` is the state of the file it shows.
const items = new Map();  // name -> {li, state, links, remove, file, urls, shown}
let store = null;          // the browser's storage, once opened
let filesBeingWritten = 0;

export function listFiles(files) {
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
  remove.textContent = DELETE;
  remove.setAttribute('aria-label', deleteLabel(name));
  remove.addEventListener('click', () => askToDelete(item));
  item.remove = remove;
  // A file is deleted only once asked and answered on the page itself (a
  // browser's own question would stop the page, its blinking cursor and
  // its paints, until answered).
  const ask = document.createElement('span');
  ask.className = 'file-confirm';
  ask.setAttribute('role', 'group');
  ask.setAttribute('aria-label', askLabel(name));
  ask.hidden = true;
  const question = document.createElement('span');
  question.textContent = askText(name);
  const yes = document.createElement('button');
  yes.type = 'button';
  yes.className = 'file-delete-yes';
  yes.textContent = YES;
  yes.setAttribute('aria-label', yesLabel(name));
  yes.addEventListener('click', () => {
    const hadFocus = ask.contains(document.activeElement);
    const next = neighbourOf(item);
    closeAsk(item);
    // (A file the program writes again meanwhile, the program keeps.)
    deleteFile(name);
    if (hadFocus && isTouch()) focusAfterDelete(next);
  });
  const no = document.createElement('button');
  no.type = 'button';
  no.className = 'file-delete-no';
  no.textContent = NO;
  no.setAttribute('aria-label', noLabel(name));
  no.addEventListener('click', () => closeAsk(item));
  // Escape here says no; it does not reach the program.
  ask.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    e.stopPropagation();
    closeAsk(item);
  });
  // The safe answer comes first, where the delete button was: the second
  // tap of a double tap on it lands there. The question and its "yes" stand
  // together beside it, in a box of their own that moves nothing of the
  // list (see placeQuestion).
  const box = document.createElement('span');
  box.className = 'file-confirm-box';
  box.append(question, ' ', yes);
  ask.append(no, ' ', box);
  item.box = box;
  item.ask = ask;
  item.no = no;
  item.yes = yes;
  // The question comes in the delete button's place.
  const place = document.createElement('span');
  place.className = 'file-delete-place';
  place.append(remove, ask);
  li.append(label, ' ', state, original, copy, place);
  return item;
}

// One question at a time; the safe answer has the focus. "Áno" takes no
// tap for as long as a double tap lasts after the question appears: the
// second tap of a double tap on the delete button confirms nothing.
const DOUBLE_TAP_MS = 500;
function askToDelete(item) {
  for (const other of items.values()) if (other !== item) closeAsk(other);
  item.remove.hidden = true;
  item.ask.hidden = false;
  item.yes.disabled = true;
  clearTimeout(item.yesTimer);
  item.yesTimer = setTimeout(() => {
    item.yes.disabled = false;
  }, DOUBLE_TAP_MS);
  item.no.focus();
  placeQuestion(item);
}
// The question's box goes under "nie", or over it where the window has no
// room below (the button near the bottom edge), and as far left as keeps
// it in the window: it reads in order, its "yes" in view, and "nie" stays
// where the delete button was.
function placeQuestion(item) {
  const box = item.box;
  box.classList.remove('above');
  box.style.left = '0px';
  const margin = 8;
  const no = item.no.getBoundingClientRect();
  let r = box.getBoundingClientRect();
  if (r.bottom > window.innerHeight - margin && no.top - r.height >= margin) box.classList.add('above');
  r = box.getBoundingClientRect();
  const shift = Math.max(margin - r.left, Math.min(0, window.innerWidth - margin - r.right));
  box.style.left = `${shift}px`;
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
  if (isTouch()) item.remove.focus();
  else giveKeysBack();
}

// The file after the one deleted (or before it, for the last one): where
// the focus goes next on a touch screen, so that it does not fall to the
// page's body with the item it was on.
function neighbourOf(item) {
  const li = item.li.nextElementSibling || item.li.previousElementSibling;
  for (const other of items.values()) if (other.li === li) return other;
  return null;
}
function focusAfterDelete(next) {
  const list = document.getElementById('files-title');
  const page = document.querySelector('h1');
  if (next && items.get(next.file?.name) === next && !next.remove.disabled && !next.remove.hidden) {
    next.remove.focus();
  } else if (list && !filesBox.hidden && items.size > 0) {
    list.tabIndex = -1;
    list.focus();
  } else if (page) {
    // The list is gone with its last file: the page's heading.
    page.tabIndex = -1;
    page.focus();
  }
}

// The file's item shown anew (the storage said something of it).
function showAgain(name) {
  const item = items.get(name);
  if (item && item.file) showFile(item, item.file);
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
  const states = [];
  if (f.open) states.push(FILE_BEING_WRITTEN);
  else if (f.interrupted) states.push(refusedBefore.has(f.name) ? FILE_REFUSED_BEFORE : FILE_INTERRUPTED);
  if (refusedNow.has(f.name)) states.push(fileRefusedNow(refusedNow.get(f.name), f.size, f.open));
  setText(item.state, states.join(' '));
  const [original, copy] = item.links;
  original.download = f.downloadName;
  copy.download = f.copyName;
  const kamenicky = beyondAscii(item, f);
  setText(original, part ? downloadPart(kamenicky) : downloadWhole(kamenicky));
  setText(copy, part ? COPY_PART : COPY_WHOLE);
  item.remove.disabled = f.open;
  if (f.open) closeAsk(item);
  item.remove.title = f.open ? FILE_BEING_WRITTEN_TITLE : '';
  item.shown = f;
}

// Whether the file holds a byte beyond ASCII (it was written in
// Kamenický): only what it grew by since the last look is read, the whole
// of it again once it was emptied or cut back.
function beyondAscii(item, f) {
  let seen = item.seen;
  if (!seen || seen.shortened !== f.shortened || seen.size > f.size) {
    seen = { shortened: f.shortened, size: 0, high: false };
    item.seen = seen;
  }
  if (!seen.high && f.size > seen.size) seen.high = bytesOf(f.name, seen.size).some((b) => b > 0x7f);
  seen.size = f.size;
  return seen.high;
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

// The storage follows the list: a new or changed file is kept, a deleted
// one forgotten. A change is kept at most once a second, whatever opens and
// closes the file (a search closes it after the group of each key), and
// when the page is hidden or left; a file that only grew since is kept by
// appending what it grew by, so that a save costs what changed. One save
// is under way at a time: keys that come faster than the storage takes
// them wait in the program's file, not in copies of it. A deletion goes out
// at the next flush too, and one the storage refused again after it, so
// that a deleted file stays deleted as a kept one stays kept. A save the
// storage refuses (full) is said at once beside the file, and the record
// says so for the next visit. A storage that fails to open (switched off,
// a private window) leaves the files to this visit, and the list says so.
const KEEP_EVERY_MS = 1000;
const GONE = 'gone';
// name -> what the storage holds of the file: {version, shortened, stored}
// (stored: its first bytes kept; version and shortened null: as the
// storage gave it back, not yet seen in the program's list)
const kept = new Map();
const latest = new Map();   // name -> the program's file as last listed
const pending = new Map();  // name -> true (keep it) or GONE, for the next flush
const refusedNow = new Map();      // name -> bytes kept, after the storage refused the rest
const refusedBefore = new Set();   // files an earlier visit could not keep whole
// The names of the files refused, also where the browser's small store of
// words is, which a full storage still takes: the record that says so may
// itself be refused.
const REFUSED_KEY = 'vlnoskop.refused';
function refusedMarks() {
  try {
    return new Set(JSON.parse(window.localStorage.getItem(REFUSED_KEY) || '[]'));
  } catch (err) {
    return new Set();
  }
}
function markRefused(name, refused) {
  const marks = refusedMarks();
  if (marks.has(name) === refused) return;
  if (refused) marks.add(name);
  else marks.delete(name);
  try {
    if (marks.size > 0) window.localStorage.setItem(REFUSED_KEY, JSON.stringify([...marks]));
    else window.localStorage.removeItem(REFUSED_KEY);
  } catch (err) {
    // The storage's own record says it, if that was kept.
  }
}
let keepTimer = null;
let lastKept = -Infinity;
let saving = false;     // a flush is under way
let flushAgain = false;
let persistAsked = false;

function stateOf(f) {
  return f.open || f.interrupted ? 'part' : 'whole';
}

// One file to the storage: what it grew by, or the whole of it when it was
// emptied or cut back since.
function saveFile(name) {
  const f = latest.get(name);
  let k = kept.get(name);
  if (!k) {
    k = { version: null, shortened: null, stored: 0 };
    kept.set(name, k);
  }
  const append = k.shortened === f.shortened && k.stored <= f.size && k.stored > 0;
  const from = append ? k.stored : 0;
  const bytes = bytesOf(name, from);
  const version = f.version;
  if (!persistAsked && navigator.storage && navigator.storage.persist) {
    // Kept by the browser until the user clears them, not when it runs
    // short of room.
    persistAsked = true;
    navigator.storage.persist().catch(() => {});
  }
  return store.save(name, bytes, from, stateOf(f)).then(() => {
    if (kept.get(name) !== k) return;
    k.stored = from + bytes.length;
    k.shortened = f.shortened;
    markRefused(name, false);
    if (refusedNow.delete(name)) showAgain(name);
  }, () => {
    if (kept.get(name) !== k) return;
    // What was kept before stays, if the file only grew since.
    k.stored = from;
    k.shortened = f.shortened;
    if (k.version === version) k.version = -1;  // to be kept again at its next change
    refusedNow.set(name, from);
    markRefused(name, true);
    showAgain(name);
    return store.markRefused(name, from).catch(() => {});
  });
}

function flushKept() {
  clearTimeout(keepTimer);
  keepTimer = null;
  if (saving) {
    flushAgain = true;
    return;
  }
  lastKept = performance.now();
  const work = [];
  for (const [name, what] of pending) {
    if (what === GONE) {
      markRefused(name, false);
      work.push(store.remove(name).catch(() => {
        // Unless the program wrote it again meanwhile.
        if (!kept.has(name) && !pending.has(name)) pending.set(name, GONE);
      }));
    } else if (latest.has(name)) {
      work.push(saveFile(name));
    }
  }
  pending.clear();
  saving = true;
  Promise.all(work).then(() => {
    saving = false;
    if (flushAgain || pending.size > 0) {
      flushAgain = false;
      scheduleFlush();
    }
  });
}

function scheduleFlush() {
  if (pending.size === 0 || keepTimer) return;
  const wait = KEEP_EVERY_MS - (performance.now() - lastKept);
  if (wait <= 0 && !saving) flushKept();
  else keepTimer = setTimeout(flushKept, Math.max(0, wait));
}

function keepFiles(files) {
  if (!store) return;
  const names = new Set();
  for (const f of files) {
    names.add(f.name);
    latest.set(f.name, f);
    const was = kept.get(f.name);
    if (was && was.version === f.version) continue;
    // As it came from the storage: nothing to keep again.
    if (was && was.version === null && was.stored === f.size && (was.state === 'whole') === (stateOf(f) === 'whole')) {
      was.version = f.version;
      was.shortened = f.shortened;
      continue;
    }
    if (was) was.version = f.version;
    else kept.set(f.name, { version: f.version, shortened: null, stored: 0 });
    pending.set(f.name, true);
  }
  for (const name of [...kept.keys()]) {
    if (names.has(name)) continue;
    kept.delete(name);
    latest.delete(name);
    refusedNow.delete(name);
    refusedBefore.delete(name);
    pending.set(name, GONE);
  }
  scheduleFlush();
}
function flushNow() {
  if (!store || pending.size === 0) return;
  saving = false;  // the page is going: no later turn for what waits
  flushKept();
}
window.addEventListener('pagehide', flushNow);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') flushNow();
});

// The files of earlier visits, read from the storage while the program
// loads, and among its files again before it starts.
const storedFiles = openStoredFiles()
  .then((s) => (s ? s.all().then((files) => ({ s, files })) : null))
  .catch(() => null);
export async function restoreFiles() {
  const stored = await storedFiles;
  if (!stored) {
    filesNote.textContent = FILES_FOR_THIS_VISIT;
    filesNote.hidden = false;
    return;
  }
  try {
    store = stored.s;
    const marks = refusedMarks();
    for (const f of stored.files) {
      const refused = f.state === 'refused' || marks.has(f.name);
      const state = refused ? 'refused' : f.state;
      keepStoredFile(f.name, f.bytes, state === 'whole');
      kept.set(f.name, { version: null, shortened: null, stored: f.bytes.length, state });
      if (refused) refusedBefore.add(f.name);
      marks.delete(f.name);
    }
    // Refused before any of it was kept: listed empty, so that it is not
    // gone without a word.
    for (const name of marks) {
      keepStoredFile(name, new Uint8Array(0), false);
      kept.set(name, { version: null, shortened: null, stored: 0, state: 'refused' });
      refusedBefore.add(name);
    }
  } catch (err) {
    store = null;
  }
}

// Leaving the page while the program writes a file asks first: what the
// program has not yet written would be lost.
// (Unless the page asked already, in its own words, and was told to go.)
let mayLeave = false;
export function writingFiles() {
  return filesBeingWritten > 0;
}
export function leaveWithoutAsking() {
  mayLeave = true;
}
window.addEventListener('beforeunload', (e) => {
  if (filesBeingWritten === 0 || mayLeave) return;
  e.preventDefault();
  e.returnValue = '';
});
