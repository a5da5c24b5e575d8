// The results files kept in the browser's storage (IndexedDB), so that they
// are there again after a reload and on the next visit, as files on a disk
// are: each under its name as typed, with its bytes as the program wrote
// them, whether it was complete (not when the page was left while the
// program wrote it) and the time it was first kept (the list's order).

const DB_NAME = 'vlnoskop';
const STORE = 'files';

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

// The storage, or null where the browser keeps none (storage switched
// off, a private window that refuses it): the files then last as long as
// the page, as before.
export async function openStoredFiles() {
  let db;
  try {
    const req = window.indexedDB.open(DB_NAME, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(STORE, { keyPath: 'name' });
    db = await request(req);
  } catch (err) {
    return null;
  }
  const created = new Map();  // name -> the time it was first kept
  let last = 0;

  function run(mode, work) {
    return new Promise((resolve, reject) => {
      const tx = db.transaction(STORE, mode);
      const result = work(tx.objectStore(STORE));
      // Committed now, not once the browser has answered the request: a
      // page left meanwhile (a reload right after a delete) would
      // otherwise take the uncommitted change with it.
      if (tx.commit) tx.commit();
      tx.oncomplete = () => resolve(result);
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  }

  return {
    // Every kept file, {name, bytes, complete}, in the order they were first kept.
    async all() {
      const records = await request(db.transaction(STORE).objectStore(STORE).getAll());
      records.sort((a, b) => a.created - b.created);
      for (const r of records) {
        created.set(r.name, r.created);
        last = Math.max(last, r.created);
      }
      return records.map((r) => ({ name: r.name, bytes: new Uint8Array(r.bytes), complete: r.complete !== false }));
    },
    // Keeps the file's bytes under its name (replacing what was kept).
    put(name, bytes, complete) {
      if (!created.has(name)) {
        last = Math.max(Date.now(), last + 1);
        created.set(name, last);
      }
      const record = { name, bytes, complete, created: created.get(name) };
      return run('readwrite', (store) => store.put(record));
    },
    remove(name) {
      created.delete(name);
      return run('readwrite', (store) => store.delete(name));
    },
  };
}
