// The results files: their list under the screen (each file's state, its
// two downloads, its delete button and the question asked first), and
// their keeping in the browser's storage, so that they are there again
// after a reload and on the next visit.
import { giveKeysBack, isTouch } from './keypad.js';
import { bytesOf, deleteFile, kamToUtf8, keepStoredFile } from './program.js';
import { openStoredFiles } from './stored_files.js';
import {
  COPY_PART, COPY_WHOLE, DELETE, DOWNLOAD_PART, DOWNLOAD_WHOLE, FILE_BEING_WRITTEN, FILE_BEING_WRITTEN_TITLE,
  FILE_INTERRUPTED, NO, YES, askLabel, askText, deleteLabel, noLabel, yesLabel,
} from './texts.js';

const filesBox = document.getElementById('files-box');
const filesList = document.getElementById('files');
const filesLink = document.getElementById('files-link');

// One item of the list per file, kept while the file is there, so that
// the list (a live region) announces a file that is new and not the
// others again; `shown` is the state of the file it shows.
const items = new Map();  // name -> {li, state, links, remove, file, urls, shown}
let store = null;          // the browser's storage, once opened
// name -> the state the storage holds: {version, complete} (version null
// and the size: as the storage gave it back)
const kept = new Map();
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
    closeAsk(item);
    // (A file the program writes again meanwhile, the program keeps.)
    deleteFile(name);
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
  if (isTouch()) item.remove.focus();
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
  setText(item.state, f.open ? FILE_BEING_WRITTEN : f.interrupted ? FILE_INTERRUPTED : '');
  const [original, copy] = item.links;
  original.download = f.downloadName;
  copy.download = f.copyName;
  setText(original, part ? DOWNLOAD_PART : DOWNLOAD_WHOLE);
  setText(copy, part ? COPY_PART : COPY_WHOLE);
  item.remove.disabled = f.open;
  if (f.open) closeAsk(item);
  item.remove.title = f.open ? FILE_BEING_WRITTEN_TITLE : '';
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
const storedFiles = openStoredFiles()
  .then((s) => (s ? s.all().then((files) => ({ s, files })) : null))
  .catch(() => null);
export async function restoreFiles() {
  const stored = await storedFiles;
  if (!stored) return;
  try {
    store = stored.s;
    for (const f of stored.files) {
      keepStoredFile(f.name, f.bytes, f.complete);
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
