// The results files in the browser's storage when it runs short: a save
// the storage refuses said at once beside the file (what is kept, and that
// the download of this visit is whole), told apart after a reload from a
// page closed while writing; the storage asked to keep the files; and a
// search that writes its file at every key saved by appending, not at every
// key, in bounded memory.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  DATA, MENU_ROW_22, TIMEOUT_MS, download, itemAToPage1, key, playOnPage, tempDir, text, useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

// Counts, in the page, the storage's saves and the bytes they hand over,
// and the calls asking for persistent storage.
function countSaves() {
  window.saves = { pieces: 0, bytes: 0, persist: 0 };
  // Set, the storage refuses every file's bytes as a full one does: the
  // whole save is undone.
  window.storageFull = false;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    if (window.storageFull && this.name === 'pieces') {
      const req = put.call(this, value, key);
      this.transaction.abort();
      return req;
    }
    // A file's bytes, as a record of their own or in the file's record.
    const bytes = value instanceof Uint8Array ? value : value && value.bytes;
    if (bytes) {
      window.saves.pieces++;
      window.saves.bytes += bytes.byteLength;
    }
    return put.call(this, value, key);
  };
  if (navigator.storage) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => {
      window.saves.persist++;
      return persist();
    };
  }
}

async function openFresh() {
  const context = await ctx.browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.closeAll = () => context.close();
  await page.evaluateOnNewDocument(countSaves);
  await page.goto(ctx.site.url);
  await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
  return page;
}

const stateOf = (page) => page.$eval('#files li .file-state', (s) => s.textContent);
const waitForState = (page, pattern) => page.waitForFunction(
  (source) => new RegExp(source).test(document.querySelector('#files li .file-state')?.textContent ?? ''),
  { timeout: TIMEOUT_MS, polling: 'mutation' }, pattern.source,
).catch(async (e) => assert.fail(`the state is ${JSON.stringify(await stateOf(page).catch(() => null))}: ${e.message}`));

describe("the browser's storage", () => {
  it('says at once that a full storage refused a file, keeps its download whole, and says so after a reload', async () => {
    // A storage with no room: the page opens it, every save is refused.
    const context = await ctx.browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.evaluateOnNewDocument(countSaves);
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: ctx.site.url.replace(/\/$/, ''), quotaSize: 1 });
    await page.goto(ctx.site.url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    const name = 'plny.txt';
    const whole = fs.readFileSync(path.join(DATA, 'biorhythm', 'example_1995.txt'));
    try {
      await playOnPage(page, [
        ...itemAToPage1(name), text('n', 'POZITÍVNY deň v  CITOVOM'), text('n', { row: 22, text: MENU_ROW_22 }),
      ]);
      const size = whole.length.toLocaleString('sk-SK');
      const refused = `(prehliadač odmietol uložiť celý súbor, jeho úložisko je plné: uchová sa len 0 B z ${size} B; `
        + 'kým je stránka otvorená, stiahnutie dá celý súbor)';
      await waitForState(page, new RegExp(`^${refused.replace(/[()]/g, '\\$&')}$`));
      assert.equal(await page.evaluate(() => window.saves.persist), 1, 'persistent storage asked for once');
      // This visit's download is the whole file, under its own name.
      const downloads = tempDir('vlnoskop-web-full-');
      const browserCdp = await ctx.browser.target().createCDPSession();
      await browserCdp.send('Browser.setDownloadBehavior', {
        behavior: 'allow', downloadPath: downloads, eventsEnabled: true, browserContextId: context.id,
      });
      assert.ok((await download(page, browserCdp, downloads, name)).equals(whole));

      // After a reload the file is not gone without a word: listed, empty,
      // said to be refused, not cut short by a page left while writing.
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the reload');
      await waitForState(page, /./);
      assert.equal(await stateOf(page), '(neúplný: prehliadač odmietol uložiť zvyšok, jeho úložisko bolo plné)');
      const kept = await download(page, browserCdp, downloads, 'plny (neúplný).txt');
      assert.equal(kept.length, 0);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  it('keeps a search that writes its file at every key by appending, each byte once and not a save a key, in bounded memory', async () => {
    const page = await openFresh();
    try {
      await playOnPage(page, [
        text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
        text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        text('a', 'Napíš meno súboru :'),
        text('hladanie.txt'), key('Enter', 'Chceš tento program použiť na :'),
        text('b', 'Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?'),
        text('z', 'Kedy sa narodil muž'),
        text('1.1.-32768'), key('Enter', 'Akú zhodu chceš zistiť ?'),
        text('d', 'Akú minimálnu zhodu požaduješ (%) ?'),
        text('0'), key('Enter', 'Napíš začiatočný dátum hľadania.'),
        text('1.1.-32768'), key('Enter', 'Napíš  konečný  dátum  hľadania.'),
        text('31.12.32767'), key('Enter', 'stlač klávesu'),
      ]);
      const cdp = await page.createCDPSession();
      await cdp.send('Performance.enable');
      const browserCdp = await ctx.browser.target().createCDPSession();
      // The page's heap, and the resident size of the largest renderer (the
      // page's: it holds what the page hands the storage until it is taken).
      const heap = async () => {
        await cdp.send('HeapProfiler.collectGarbage');
        const { metrics } = await cdp.send('Performance.getMetrics');
        const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
        let rss = 0;
        for (const p of processInfo.filter((q) => q.type === 'renderer')) {
          const status = fs.readFileSync(`/proc/${p.id}/status`, { encoding: 'utf8', flag: 'r' });
          rss = Math.max(rss, Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) * 1024);
        }
        return metrics.find((m) => m.name === 'JSHeapUsedSize').value + rss;
      };
      const heapBefore = await heap();
      // 3,000 keys, each as soon as the program waits for one (no key is
      // dropped).
      await page.evaluate((keys) => new Promise((resolve) => {
        const box = document.getElementById('screen-box');
        let sent = 0;
        const next = () => {
          if (box.dataset.waits === undefined) return;
          if (sent === keys) {
            observer.disconnect();
            resolve();
            return;
          }
          sent++;
          document.dispatchEvent(new KeyboardEvent('keydown', { key: 'x', bubbles: true, cancelable: true }));
        };
        const observer = new MutationObserver(next);
        observer.observe(box, { attributes: true, attributeFilter: ['data-waits'] });
        next();
      }), 3000);
      const heapAfter = await heap();
      // Everything the storage was handed: the file, each byte once.
      const downloads = tempDir('vlnoskop-web-search-');
      await browserCdp.send('Browser.setDownloadBehavior', {
        behavior: 'allow', downloadPath: downloads, eventsEnabled: true, browserContextId: page.browserContext().id,
      });
      const { length: size } = await download(page, browserCdp, downloads, 'hladanie.txt');
      assert.ok(size > 1000000, `the file holds ${size} bytes`);
      await page.waitForFunction((n) => window.saves.bytes >= n, { timeout: TIMEOUT_MS }, size)
        .catch(async () => assert.fail(`saved ${JSON.stringify(await page.evaluate(() => window.saves))} of ${size} bytes`));
      const saves = await page.evaluate(() => window.saves);
      assert.equal(saves.bytes, size, 'bytes saved more than once');
      // The keys come in one stretch of the page's work, each answered as
      // soon as the program waits, faster than the second a save waits for:
      // what they wrote is saved once after them, not once a key.
      assert.ok(saves.pieces <= 2, `${saves.pieces} saves for 3,000 keys`);
      assert.ok(heapAfter - heapBefore < 64 * 1048576,
                `the page's heap and renderer grew by ${((heapAfter - heapBefore) / 1048576).toFixed(1)} MiB`);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.closeAll();
    }
  });

  it('keeps the part saved before the storage was full, and says after a reload that the rest was refused', async () => {
    const page = await openFresh();
    const name = 'polovica.txt';
    const whole = fs.readFileSync(path.join(DATA, 'biorhythm', 'example_1995.txt'));
    try {
      await playOnPage(page, itemAToPage1(name));
      await page.waitForFunction(() => window.saves.pieces === 1, { timeout: TIMEOUT_MS });
      const part = await page.evaluate(() => window.saves.bytes);
      assert.ok(part > 0 && part < whole.length, `${part} bytes at page 1`);
      await page.evaluate(() => {
        window.storageFull = true;
      });
      await playOnPage(page, [text('n', 'POZITÍVNY deň v  CITOVOM'), text('n', { row: 22, text: MENU_ROW_22 })]);
      const refused = `(prehliadač odmietol uložiť celý súbor, jeho úložisko je plné: uchová sa len ${part.toLocaleString('sk-SK')} B `
        + `z ${whole.length.toLocaleString('sk-SK')} B; kým je stránka otvorená, stiahnutie dá celý súbor)`;
      await waitForState(page, new RegExp(`^${refused.replace(/[()]/g, '\\$&')}$`));
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the reload');
      await waitForState(page, /./);
      assert.equal(await stateOf(page), '(neúplný: prehliadač odmietol uložiť zvyšok, jeho úložisko bolo plné)');
      const downloads = tempDir('vlnoskop-web-half-');
      const browserCdp = await ctx.browser.target().createCDPSession();
      await browserCdp.send('Browser.setDownloadBehavior', {
        behavior: 'allow', downloadPath: downloads, eventsEnabled: true, browserContextId: page.browserContext().id,
      });
      const kept = await download(page, browserCdp, downloads, 'polovica (neúplný).txt');
      assert.ok(kept.equals(whole.subarray(0, part)), `${kept.length} bytes kept of the first ${part}`);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.closeAll();
    }
  });

  it("takes over the files an earlier version of the page kept, each whole in its record", async () => {
    const context = await ctx.browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    try {
      // The storage as the earlier page left it, made from a file of the
      // same site that runs no script of the page.
      await page.goto(`${ctx.site.url}manifest.webmanifest`);
      await page.evaluate(() => new Promise((resolve, reject) => {
        const req = indexedDB.open('vlnoskop', 1);
        req.onupgradeneeded = () => {
          const store = req.result.createObjectStore('files', { keyPath: 'name' });
          store.put({ name: 'zo_starej.txt', bytes: new TextEncoder().encode('Prvy riadok\r\n'), complete: true, created: 5 });
          store.put({ name: 'nedopisany.txt', bytes: new TextEncoder().encode('Cast'), complete: false, created: 9 });
        };
        req.onsuccess = () => {
          req.result.close();
          resolve();
        };
        req.onerror = () => reject(req.error);
      }));
      const browserCdp = await ctx.browser.target().createCDPSession();
      for (const visit of ['the first visit of the new page', 'the next one']) {
        const downloads = tempDir('vlnoskop-web-old-');
        await browserCdp.send('Browser.setDownloadBehavior', {
          behavior: 'allow', downloadPath: downloads, eventsEnabled: true, browserContextId: context.id,
        });
        if (visit === 'the first visit of the new page') await page.goto(ctx.site.url);
        else await page.reload();
        await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, visit);
        await page.waitForFunction(() => document.querySelectorAll('#files li').length === 2, { timeout: TIMEOUT_MS });
        const listed = await page.$$eval('#files li', (lis) => lis.map((li) => [
          li.querySelector('.file-name').textContent, li.querySelector('.file-state').textContent]));
        assert.deepEqual(listed, [
          ['zo_starej.txt', ''], ['nedopisany.txt', '(neúplný: stránka bola zatvorená počas zápisu)'],
        ], visit);
        assert.equal((await download(page, browserCdp, downloads, 'zo_starej.txt')).toString('latin1'), 'Prvy riadok\r\n');
        assert.equal((await download(page, browserCdp, downloads, 'nedopisany (neúplný).txt')).toString('latin1'), 'Cast');
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });
});
