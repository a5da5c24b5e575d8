// The results files kept in the browser's storage (IndexedDB), so that they
// are there again after a reload and on the next visit, as files on a disk
// are: each under its name as typed, with its bytes as the program wrote
// them in pieces (a file that grows is kept by appending what it grew by,
// never written whole again), its state (whole; a part, the page having
// been left while the program wrote it; or a part, the browser having
// refused to keep the rest) and the time it was first kept (the list's
// order).

const DB_NAME = 'vlnoskop';
const FILES = 'files';    // name -> {name, created, size, state}
const PIECES = 'pieces';  // [name, offset] -> the bytes from that offset on

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function piecesOf(name) {
  return IDBKeyRange.bound([name, 0], [name, Infinity]);
}

// A storage of the first version held each file whole in its record.
function upgrade(req, oldVersion) {
  const db = req.result;
  const pieces = db.createObjectStore(PIECES);
  if (oldVersion < 1) {
    db.createObjectStore(FILES, { keyPath: 'name' });
    return;
  }
  const files = req.transaction.objectStore(FILES);
  files.openCursor().onsuccess = (e) => {
    const cursor = e.target.result;
    if (!cursor) return;
    const r = cursor.value;
    const bytes = new Uint8Array(r.bytes || new ArrayBuffer(0));
    if (bytes.length > 0) pieces.put(bytes, [r.name, 0]);
    cursor.update({ name: r.name, created: r.created, size: bytes.length, state: r.complete === false ? 'part' : 'whole' });
    cursor.continue();
  };
}

// The storage, or null where the browser keeps none (storage switched
// off, a private window that refuses it): the files then last as long as
// the page, as before.
export async function openStoredFiles() {
  let db;
  try {
    const req = window.indexedDB.open(DB_NAME, 2);
    req.onupgradeneeded = (e) => upgrade(req, e.oldVersion);
    db = await request(req);
  } catch (err) {
    return null;
  }
  const created = new Map();  // name -> the time it was first kept
  let last = 0;

  function run(work) {
    return new Promise((resolve, reject) => {
      const tx = db.transaction([FILES, PIECES], 'readwrite');
      work(tx.objectStore(FILES), tx.objectStore(PIECES));
      // Committed now, not once the browser has answered the request: a
      // page left meanwhile (a reload right after a delete) would
      // otherwise take the uncommitted change with it.
      if (tx.commit) tx.commit();
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  }

  function createdOf(name) {
    if (!created.has(name)) {
      last = Math.max(Date.now(), last + 1);
      created.set(name, last);
    }
    return created.get(name);
  }

  return {
    // Every kept file, {name, bytes, state}, in the order they were first
    // kept. A file whose pieces do not reach its size (one was lost) is
    // given up to the gap, as a part.
    async all() {
      const tx = db.transaction([FILES, PIECES]);
      const records = await request(tx.objectStore(FILES).getAll());
      records.sort((a, b) => a.created - b.created);
      const files = [];
      for (const r of records) {
        created.set(r.name, r.created);
        last = Math.max(last, r.created);
        const range = piecesOf(r.name);
        const [keys, values] = await Promise.all([
          request(tx.objectStore(PIECES).getAllKeys(range)), request(tx.objectStore(PIECES).getAll(range))]);
        const bytes = new Uint8Array(r.size);
        let size = 0;
        for (let i = 0; i < keys.length && keys[i][1] === size && size < r.size; i++) {
          const piece = values[i].subarray(0, r.size - size);
          bytes.set(piece, size);
          size += piece.length;
        }
        files.push({ name: r.name, bytes: bytes.subarray(0, size), state: size === r.size ? r.state : 'part' });
      }
      return files;
    },
    // Keeps bytes of the file: those from `from` on, after the `from` bytes
    // kept already (0: the file anew, what was kept of it forgotten). Its
    // state is 'whole' or 'part'.
    save(name, bytes, from, state) {
      const record = { name, created: createdOf(name), size: from + bytes.length, state };
      return run((files, pieces) => {
        if (from === 0) pieces.delete(piecesOf(name));
        if (bytes.length > 0) pieces.put(bytes, [name, from]);
        files.put(record);
      });
    },
    // Says of what is kept of the file that it is a part, the browser
    // having refused the rest: a record of a few bytes, the pieces kept.
    markRefused(name, size) {
      const record = { name, created: createdOf(name), size, state: 'refused' };
      return run((files) => files.put(record));
    },
    remove(name) {
      created.delete(name);
      return run((files, pieces) => {
        pieces.delete(piecesOf(name));
        files.delete(name);
      });
    },
  };
}
