// The results files as files on a disk: kept in the browser's storage over
// a reload, downloaded byte for byte as the native binary writes them,
// labelled while the program still writes them (and the page asks before it
// is left then), deleted from the list, offered under safe names, and
// announced by the list.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  DATA, MENU_ROW_22, NativeRun, TIMEOUT_MS, download, itemAToPage1, key, play, playOnPage, tempDir, text,
  useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

// A page at the menu in a browser context of its own: a storage that no
// other test has written to, kept over the reloads of this page.
async function openFresh() {
  const context = await ctx.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text().slice(0, 300));
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  page.closeAll = () => context.close();
  await page.goto(ctx.site.url);
  await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
  return page;
}

// The downloads of a page of its own context land in the folder.
async function downloadsOf(page, dir) {
  const cdp = await ctx.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: dir, eventsEnabled: true, browserContextId: page.browserContext().id,
  });
  return cdp;
}

// The list as the page shows it: each file's name, state, its links' names
// and texts, and whether its delete button works.
function listed(page) {
  return page.$$eval('#files li', (lis) => lis.map((li) => ({
    name: li.querySelector('.file-name').textContent,
    state: li.querySelector('.file-state').textContent,
    downloads: [...li.querySelectorAll('a')].map((a) => a.getAttribute('download')),
    links: [...li.querySelectorAll('a')].map((a) => a.textContent),
    deletable: !li.querySelector('button').disabled,
  })));
}

// The question a delete button asks: whether it is shown, its name and
// text, which of its answers has the focus, and whether the delete button
// is shown beside it.
function asked(page) {
  return page.$eval('#files li', (li) => {
    const g = li.querySelector('.file-confirm');
    return {
      shown: g.checkVisibility(), role: g.getAttribute('role'), label: g.getAttribute('aria-label'),
      text: g.textContent, focus: g.contains(document.activeElement) ? document.activeElement.getAttribute('aria-label') : null,
      deleteShown: li.querySelector('.file-delete').checkVisibility(),
    };
  });
}

// Answers the question of the first file ("nie" or "áno" clicked, or
// Escape pressed on the focused answer) and reads, in the same task, where
// the focus is then: no later timer may be needed to move it off the hidden
// question.
function answerAndReadFocus(page, answer) {
  return page.$eval('#files li', (li, answer) => {
    if (answer === 'Escape') {
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }));
    } else {
      li.querySelector(answer === 'nie' ? '.file-delete-no' : '.file-delete-yes').click();
    }
    const f = document.activeElement;
    return f.id || f.className || f.tagName;
  }, answer);
}

// Deletes the first file as a user does: the delete button, then "áno"
// once it takes a tap.
async function deleteFirst(page) {
  await page.click('#files li .file-delete');
  await page.waitForSelector('#files li .file-delete-yes:not(:disabled)', { timeout: TIMEOUT_MS });
  await page.click('#files li .file-delete-yes');
}

// Waits until the list holds exactly these names (none: the box is hidden).
async function waitForList(page, names) {
  await page.waitForFunction(
    (want) => {
      const shown = [...document.querySelectorAll('#files .file-name')].map((s) => s.textContent);
      const hidden = document.getElementById('files-box').hidden;
      return JSON.stringify(shown) === JSON.stringify(want) && hidden === (want.length === 0);
    },
    { timeout: TIMEOUT_MS, polling: 'mutation' },
    names,
  ).catch(async (e) => assert.fail(`the list is ${JSON.stringify(await listed(page))}, not ${names}: ${e.message}`));
}

const PAGE_2 = { row: 6, text: '             POZITÍVNY deň v  CITOVOM        cykle :  5. 4.1995' };

describe('results files', () => {
  it('keeps the file of item A over a reload, downloads it as the native binary wrote it, and deletes it', async () => {
    const page = await openFresh();
    const dir = tempDir('vlnoskop-web-kept-');
    const native = new NativeRun(dir);
    const name = 'výsledky_ľščť.txt';
    try {
      await play(page, native, [
        ...itemAToPage1(name),
        text('n', PAGE_2),
        text('n', { row: 22, text: MENU_ROW_22 }),
      ]);
      await waitForList(page, [name]);
      const nativeFile = fs.readFileSync(path.join(dir, name));
      assert.ok(nativeFile.equals(fs.readFileSync(path.join(DATA, 'biorhythm', 'example_1995.txt'))));

      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the reload');
      await waitForList(page, [name]);
      assert.deepEqual(await listed(page), [{
        name,
        state: '',
        downloads: [name, 'výsledky_ľščť.utf8.txt'],
        links: ['stiahnuť (v kódovaní Kamenických, ako ho program zapísal)', 'kópia v UTF-8 na čítanie'],
        deletable: true,
      }]);
      const downloads = tempDir('vlnoskop-web-kept-downloads-');
      const cdp = await downloadsOf(page, downloads);
      assert.ok((await download(page, cdp, downloads, name)).equals(nativeFile),
                'the file kept over the reload differs from the native one');
      const copy = await download(page, cdp, downloads, 'výsledky_ľščť.utf8.txt');
      assert.equal(copy.toString('utf8').split('\r\n').length, nativeFile.toString('latin1').split('\r\n').length);

      // The delete button asks first, on the page, naming the file, with
      // the focus on the answer that keeps it; "nie" and Escape keep it
      // (Escape does not reach the program), in the storage too. The
      // program waits at a question that Escape would answer.
      await playOnPage(page, [text('b', 'Chceš si prečítať úvodný text (A/N) ?')]);
      for (const answer of ['nie', 'Escape']) {
        await page.click('#files li .file-delete');
        assert.deepEqual(await asked(page), {
          shown: true, role: 'group', label: `Naozaj zmazať súbor ${name}?`,
          text: `nie Naozaj zmazať ${name}? áno, zmazať`, focus: `Nie, nechať súbor ${name}`, deleteShown: false,
        }, answer);
        assert.equal(await answerAndReadFocus(page, answer), 'keys', `the focus at once after ${answer}`);
        assert.deepEqual(await asked(page), {
          shown: false, role: 'group', label: `Naozaj zmazať súbor ${name}?`,
          text: `nie Naozaj zmazať ${name}? áno, zmazať`, focus: null, deleteShown: true,
        }, answer);
        await waitForList(page, [name]);
      }
      // Had Escape answered the question, "n" would answer the next one
      // and "a" would not ask for a file's name.
      await playOnPage(page, [text('n', 'zaznačiť na disk'), text('a', 'Napíš meno súboru :')]);
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after a reload, the file kept');
      await waitForList(page, [name]);

      // Deleted, it is gone from the list and from the storage: a reload
      // right after it does not bring it back.
      await deleteFirst(page);
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the second reload');
      // The menu is painted after the stored files are back: none is.
      assert.deepEqual(await listed(page), []);
      assert.equal(await page.$eval('#files-box', (b) => b.hidden), true);
      assert.deepEqual(page.errors, []);
    } finally {
      native.close();
      await page.closeAll();
    }
  });

  it('labels a file still being written, asks before the page is left then, and keeps what was written', async () => {
    const page = await openFresh();
    const dir = tempDir('vlnoskop-web-open-');
    const native = new NativeRun(dir);
    const name = 'rozpisany.txt';
    let native2 = null;
    const dialogs = [];
    page.on('dialog', (d) => {
      dialogs.push(d.type());
      d.accept();
    });
    try {
      // At page 1 the file holds page 1's group and stays open for page 2.
      await play(page, native, itemAToPage1(name));
      await waitForList(page, [name]);
      assert.deepEqual(await listed(page), [{
        name,
        state: '(program doň ešte zapisuje)',
        downloads: ['rozpisany (neúplný).txt', 'rozpisany (neúplný).utf8.txt'],
        links: ['stiahnuť doteraz zapísanú časť (kódovanie Kamenických)', 'jej kópia v UTF-8'],
        deletable: false,
      }]);
      // What the part holds is what the native file holds at this point,
      // and less than the whole listing.
      const part = fs.readFileSync(path.join(dir, name));
      const whole = fs.readFileSync(path.join(DATA, 'biorhythm', 'example_1995.txt'));
      assert.ok(part.length > 0 && part.length < whole.length && whole.subarray(0, part.length).equals(part));
      const downloads = tempDir('vlnoskop-web-open-downloads-');
      const cdp = await downloadsOf(page, downloads);
      assert.ok((await download(page, cdp, downloads, 'rozpisany (neúplný).txt')).equals(part));

      // Leaving now asks first; the part written stays, still offered as a
      // part only (the program no longer writes it, so it may be deleted).
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the reload');
      assert.deepEqual(dialogs, ['beforeunload']);
      await waitForList(page, [name]);
      assert.deepEqual(await listed(page), [{
        name,
        state: '(neúplný: stránka bola zatvorená počas zápisu)',
        downloads: ['rozpisany (neúplný).txt', 'rozpisany (neúplný).utf8.txt'],
        links: ['stiahnuť doteraz zapísanú časť (kódovanie Kamenických)', 'jej kópia v UTF-8'],
        deletable: true,
      }]);
      const again = tempDir('vlnoskop-web-open-again-');
      const cdpAgain = await downloadsOf(page, again);
      assert.ok((await download(page, cdpAgain, again, 'rozpisany (neúplný).txt')).equals(part));
      // With no file being written, the page is left without a question;
      // the part stays a part.
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the second reload');
      assert.deepEqual(dialogs, ['beforeunload']);
      await waitForList(page, [name]);
      assert.equal((await listed(page))[0].downloads[0], 'rozpisany (neúplný).txt');
      // Written anew and to its end (by a new native run too), it is whole again.
      const dir2 = tempDir('vlnoskop-web-open-2-');
      native2 = new NativeRun(dir2);
      await play(page, native2, [...itemAToPage1(name), text('n', PAGE_2), text('n', { row: 22, text: MENU_ROW_22 })]);
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the third reload');
      await waitForList(page, [name]);
      assert.deepEqual((await listed(page))[0].downloads, [name, 'rozpisany.utf8.txt']);
      const rewritten = fs.readFileSync(path.join(dir2, name));
      assert.ok(rewritten.equals(whole));
      assert.ok((await download(page, cdpAgain, again, name)).equals(rewritten));
      assert.deepEqual(page.errors, []);
    } finally {
      native.close();
      native2?.close();
      await page.closeAll();
    }
  });

  // A switch of language restarts the page: while a file is being written
  // the page says so in its own words first, and the choice is remembered
  // only once the user goes on with it.
  it('asks in its own words before a language switch ends a file being written', async () => {
    const page = await openFresh();
    const dialogs = [];
    page.on('dialog', (d) => {
      dialogs.push(d.type());
      d.dismiss();
    });
    const seen = () => page.evaluate(() => {
      const g = document.getElementById('language-confirm');
      return {
        shown: !!g && g.checkVisibility(),
        text: g ? g.textContent : null,
        focus: document.activeElement.className,
        stored: localStorage.getItem('vlnoskop.lang'),
        lang: document.documentElement.lang,
      };
    });
    const english = '#languages button[data-lang="en"]';
    try {
      await playOnPage(page, itemAToPage1('rozpisany.txt'));
      await waitForList(page, ['rozpisany.txt']);
      await page.click(english);
      const question = 'Program ešte zapisuje súbor s výsledkami: ak teraz prepneš jazyk, zostane neúplný. Prepnúť? nie áno, prepnúť';
      assert.deepEqual(await seen(), { shown: true, text: question, focus: 'language-no', stored: null, lang: 'sk' });
      // Staying: nothing changed, nothing remembered, the file still open.
      await page.click('#language-confirm .language-no');
      const stayed = await seen();
      assert.deepEqual({ shown: stayed.shown, stored: stayed.stored, lang: stayed.lang },
        { shown: false, stored: null, lang: 'sk' });
      assert.equal((await listed(page))[0].state, '(program doň ešte zapisuje)');
      // Going on: the page starts again in English, with no box of the browser's.
      await page.click(english);
      await Promise.all([page.waitForNavigation(), page.click('#language-confirm .language-yes')]);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the English menu');
      assert.equal(await page.evaluate(() => localStorage.getItem('vlnoskop.lang')), 'en');
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      assert.deepEqual(dialogs, []);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.closeAll();
    }
  });

  // The download says how the program wrote the file (a Slovak file holds
  // Kamenický letters, an English one only ASCII), whichever language the
  // page speaks now.
  it('labels each download by how its file was written, in the page\'s language', async () => {
    const page = await openFresh();
    page.on('dialog', (d) => d.accept());
    const labels = () => page.$$eval('#files li', (lis) => Object.fromEntries(
      lis.map((li) => [li.querySelector('.file-name').textContent, li.querySelector('a').textContent])));
    try {
      // Left while written: a part.
      await playOnPage(page, itemAToPage1('slovensky.txt'));
      await waitForList(page, ['slovensky.txt']);
      await page.goto(`${ctx.site.url}?lang=en`);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the English menu');
      await playOnPage(page, [
        text('b', 'Read the introduction (Y/N) ?'),
        text('n', 'Save the results to a file on disk (Y/N) ?'),
        text('y', 'Type the file name'),
        text('english.txt'), key('Enter', 'Use this program for :'),
        text('a', 'When was the woman born'),
        text('1.1.2000'), key('Enter', 'When was the man born'),
        text('24.1.2000'), key('Enter', '67.89'),
        key('Enter', "Find out your child's sex (Y/N) ?"),
        text('n', 'Continue with Partner Compatibility (Y/N) ?'),
        text('n', { row: 22, text: MENU_ROW_22 }),
      ]);
      await waitForList(page, ['slovensky.txt', 'english.txt']);
      await page.waitForFunction(() => !document.querySelector('#files li:last-child .file-state').textContent,
        { timeout: TIMEOUT_MS });
      assert.deepEqual(await labels(page), {
        'slovensky.txt': 'download the part written so far (Kamenický encoding)',
        'english.txt': 'download (ASCII, as the program wrote it)',
      });
      await page.goto(`${ctx.site.url}?lang=sk`);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the Slovak menu');
      await waitForList(page, ['slovensky.txt', 'english.txt']);
      assert.deepEqual(await labels(page), {
        'slovensky.txt': 'stiahnuť doteraz zapísanú časť (kódovanie Kamenických)',
        'english.txt': 'stiahnuť (ASCII, ako ho program zapísal)',
      });
      assert.deepEqual(page.errors, []);
    } finally {
      await page.closeAll();
    }
  });

  it('offers a name without a usable base under a name that says what the file is', async () => {
    const page = await openFresh();
    const cases = [
      { typed: 'vysledky/', download: 'výsledky (neúplný).txt' },
      { typed: '..', download: 'výsledky (neúplný).txt' },
      { typed: '   ', download: 'výsledky (neúplný).txt' },
      { typed: ' a/moje partnerky. ', download: 'moje partnerky (neúplný)' },
    ];
    try {
      for (const c of cases) {
        // The partner section keeps its file open from the name on.
        await play(page, null, [
          text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
          text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
          text('a', 'Napíš meno súboru :'),
          text(c.typed), key('Enter', 'Chceš tento program použiť na :'),
        ]);
        await waitForList(page, [c.typed]);
        const [item] = await listed(page);
        assert.equal(item.downloads[0], c.download, JSON.stringify(c.typed));
        // A new page starts the next case (the file closes with the run).
        page.removeAllListeners('dialog');
        page.on('dialog', (d) => d.accept());
        await page.reload();
        await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
        await deleteFirst(page);
        await waitForList(page, []);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await page.closeAll();
    }
  });

  it('keeps the files for the visit where the browser gives no storage', async () => {
    const context = await ctx.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text().slice(0, 300));
    });
    page.on('pageerror', (e) => errors.push(e.message));
    // A browser that refuses the storage (switched off, a private window).
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        },
      });
    });
    try {
      await page.goto(ctx.site.url);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      await play(page, null, [
        text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
        text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        text('a', 'Napíš meno súboru :'),
        text('bez_ulozenia.txt'), key('Enter', 'Chceš tento program použiť na :'),
      ]);
      await waitForList(page, ['bez_ulozenia.txt']);
      assert.equal((await listed(page))[0].downloads[0], 'bez_ulozenia (neúplný).txt');
      // The list says that the files last only as long as the page.
      assert.equal(await page.$eval('#files-note', (n) => (n.checkVisibility() ? n.textContent : null)),
                   'Tento prehliadač súbory neuchováva (súkromné okno alebo vypnuté úložisko): '
                   + 'zostanú len do zatvorenia stránky, stiahni si ich.');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  it('announces a new file: the list is a live region that only grows by it', async () => {
    const page = await openFresh();
    try {
      assert.deepEqual(await page.$eval('#files', (l) => [l.getAttribute('aria-live'), l.closest('[hidden]') !== null]),
                       ['polite', true]);
      // The items that are there stay the same nodes when the list changes,
      // so that only the new one is read out.
      await play(page, null, [
        text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
        text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        text('a', 'Napíš meno súboru :'),
        text('prvy.txt'), key('Enter', 'Chceš tento program použiť na :'),
      ]);
      await waitForList(page, ['prvy.txt']);
      page.on('dialog', (d) => d.accept());
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      await waitForList(page, ['prvy.txt']);
      await page.evaluate(() => {
        window.firstItem = document.querySelector('#files li');
        window.added = [];
        new MutationObserver((records) => {
          for (const r of records) for (const n of r.addedNodes) if (n.nodeName === 'LI') window.added.push(n.textContent);
        }).observe(document.getElementById('files'), { childList: true });
      });
      await play(page, null, [
        text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
        text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        text('a', 'Napíš meno súboru :'),
        text('druhy.txt'), key('Enter', 'Chceš tento program použiť na :'),
      ]);
      await waitForList(page, ['prvy.txt', 'druhy.txt']);
      const { same, added } = await page.evaluate(() => ({
        same: document.querySelector('#files li') === window.firstItem,
        added: window.added.map((t) => t.split(' ')[0]),
      }));
      assert.equal(same, true, 'the first file was listed anew');
      assert.deepEqual(added, ['druhy.txt']);
      // After a reload the files come back in the order they were made,
      // not by their names.
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the second reload');
      await waitForList(page, ['prvy.txt', 'druhy.txt']);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.closeAll();
    }
  });
});
