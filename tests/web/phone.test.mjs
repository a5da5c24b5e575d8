// A phone, held sideways and upright (touch, 3 device pixels to a CSS
// pixel): the whole screen in view, the keypad beside or under it, and
// item A done with taps alone, its screens and results file as the native
// program's, the phone's own keyboard never opened.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  countDroppedTones,
  CHART_QUESTION, NativeRun, TIMEOUT_MS, chartShown, download, downloadsInto, keypadButton, mirrorRows,
  play, rowsMatch, tap, tempDir, useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

// The keypad's keys and the names a screen reader or voice control knows
// them by: what each shows.
const KEYPAD_KEYS = Object.fromEntries([
  ...'0123456789.-ANZMBCDE'.split('').map((k) => [k, k]),
  ['Enter', 'Enter'], ['Backspace', '⌫ vymazať znak'], ['Escape', 'Esc'],
]);

const PHONES = {
  sideways: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  upright: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

async function rects(page) {
  return page.evaluate(() => {
    const rect = (sel) => document.querySelector(sel).getBoundingClientRect().toJSON();
    return {
      box: rect('#view'), keypad: rect('#keypad'), turn: rect('#turn'),
      innerW: window.innerWidth, innerH: window.innerHeight,
      scrollW: document.documentElement.scrollWidth,
    };
  });
}

// Each link and button of the files list, brought into view as a tap
// would bring it: whether the page's own scrolling does it, or a box of
// its own has to be scrolled (the box is named then). The page is left
// scrolled back to its top.
async function filesInView(page) {
  return page.evaluate(() => {
    const shown = [...document.querySelectorAll('#files li a, #files li button')].filter((el) => el.checkVisibility());
    const controls = shown.map((el) => {
      el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = el.getBoundingClientRect();
      const boxes = [];
      for (let p = el.parentElement; p && p !== document.body; p = p.parentElement) {
        if (p.scrollTop !== 0 || p.scrollLeft !== 0) boxes.push(p.id || p.tagName);
      }
      return {
        text: el.textContent, boxes, rect: r.toJSON(), scrollY: window.scrollY,
        // (The page scrolls by whole pixels, the layout places by fractions.)
        inside: r.top >= -1 && r.left >= 0 && r.bottom <= window.innerHeight + 1 && r.right <= window.innerWidth,
      };
    });
    window.scrollTo(0, 0);
    return controls;
  });
}

// The screen is tapped: a key where any key will do.
async function tapScreen(page) {
  await page.tap('#screen-box');
}

describe('a phone', () => {
  for (const [held, viewport] of Object.entries(PHONES)) {
    it(`held ${held}: the whole screen and the keypad in view, item A by taps alone as the native program`, async () => {
      const page = await ctx.browser.newPage();
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      // Every focus of the typing field would open the phone's keyboard.
      await page.evaluateOnNewDocument(() => {
        window.keyboardOpened = 0;
        document.addEventListener('focusin', (e) => {
          if (e.target.id === 'keys') window.keyboardOpened++;
        });
      });
      await page.setViewport(viewport);
      await page.goto(ctx.site.url);
      await waitForMirror(page, 'KONIEC.', 'the menu');

      const r = await rects(page);
      const rowHeight = r.box.height / 25;
      assert.ok(r.box.top >= 0 && r.box.left >= 0 && r.box.bottom <= r.innerH && r.box.right <= r.innerW,
                `a row is outside the window: ${JSON.stringify(r)}`);
      assert.ok(r.scrollW <= r.innerW, 'the page scrolls sideways');
      if (held === 'sideways') {
        assert.ok(rowHeight >= 13, `a row is ${rowHeight} CSS pixels`);
        assert.ok(r.keypad.left >= r.box.right && r.keypad.bottom <= r.innerH, `the keypad: ${JSON.stringify(r)}`);
      } else {
        assert.ok(r.box.width >= r.innerW - 1, `the screen is ${r.box.width} of ${r.innerW} wide`);
        assert.ok(r.keypad.top >= r.box.bottom && r.keypad.bottom <= r.innerH, `the keypad: ${JSON.stringify(r)}`);
        assert.match(await page.$eval('#turn', (t) => t.textContent), /^Otoč telefón na šírku/);
      }
      const keys = await page.$$eval('#keypad button[data-key]', (b) => b.map(
        (e) => [e.dataset.key, e.getAttribute('aria-label') ?? e.textContent]));
      assert.deepEqual(Object.fromEntries(keys), KEYPAD_KEYS);

      const dir = tempDir('vlnoskop-web-phone-');
      const native = new NativeRun(dir);
      try {
        await play(page, native, [tap('A', 'PROGRAM   VLNOSKOP')]);
        if (held === 'upright') {
          // The information pages: a tap on the screen goes on at each pause.
          await play(page, native, [
            tap('A', 'Pokračovanie.'),
            tap('A', 'Ak si si prečítal stlač klávesu.'),
          ]);
          const first = (await mirrorRows(page)).join('\n');
          await tapScreen(page);
          await page.waitForFunction(
            (was) => [...document.querySelectorAll('#mirror > div')].map((d) => d.textContent).join('\n') !== was,
            { timeout: TIMEOUT_MS, polling: 'mutation' }, first,
          );
          await tapScreen(page);
          await waitForMirror(page, 'Pokračovanie.', 'the information menu again');
          await native.play([{ key: 'Enter' }, { key: 'Enter', then: 'Pokračovanie.' }]);
          await play(page, native, [tap('E', 'Napíš dátum svojho narodenia')]);
        } else {
          await play(page, native, [tap('N', 'Napíš dátum svojho narodenia')]);
        }
        await play(page, native, [
          tap('1.3.1995'), tap('Enter', 'ENTER = dnešný dátum.'),
          tap('1.3.1995'), tap('Enter', 'ENTER =  o mesiac.'),
          tap('5.4.1995'), tap('Enter', 'Chceš vyhľadať všetko naraz'),
          tap('A', 'zaznačiť na disk'),
          tap('A', 'Napíš meno súboru :'),
          tap('BANDA.1'), tap('Enter', { row: 24, text: CHART_QUESTION }),
        ]);
        // Page 1 as the native program shows it, every row.
        assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'page 1');
        // The files list came; the screen and the keypad are still in view.
        await page.waitForSelector('#files-box:not([hidden])', { timeout: TIMEOUT_MS });
        const withFile = await rects(page);
        for (const part of ['box', 'keypad']) {
          const p = withFile[part];
          assert.ok(p.top >= 0 && p.left >= 0 && p.bottom <= withFile.innerH && p.right <= withFile.innerW,
                    `the ${part} leaves the window with the files listed: ${JSON.stringify(withFile)}`);
        }
        // Its downloads and its delete button are reached as the page
        // scrolls, none inside a little box of its own.
        const inView = await filesInView(page);
        assert.equal(inView.length, 3, JSON.stringify(inView));
        for (const c of inView) {
          assert.ok(c.inside && c.boxes.length === 0, `"${c.text}" is out of reach: ${JSON.stringify(c)}`);
        }
        if (held === 'sideways') {
          // The list is under the screen and the keypad; a link beside
          // them goes there.
          await page.tap('#files-link a');
          const list = await page.$eval('#files-box', (b) => {
            const r = b.getBoundingClientRect();
            return { top: r.top, innerH: window.innerHeight };
          });
          assert.ok(list.top >= 0 && list.top < list.innerH, `the link leaves the list out of view: ${JSON.stringify(list)}`);
          await page.evaluate(() => window.scrollTo(0, 0));
        }
        rowsMatch(await mirrorRows(page), {
          5: ' 3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle: 1. 3.1995',
        }, 'page 1');

        // At the chart question a tap on the screen answers nothing; the
        // chart, then a tap on it, goes on.
        await tapScreen(page);
        await page.tap(keypadButton('A'));
        await chartShown(page);
        await native.play([{ text: 'a', then: 'INTELEKTUÁLNY' }]);
        await tapScreen(page);
        await waitForMirror(page, { row: 24, text: CHART_QUESTION }, 'the summary after the chart');
        await native.play([{ key: 'Enter', then: { row: 24, text: CHART_QUESTION } }]);
        assert.equal(await page.$eval('#chart', (c) => c.hidden), true);
        await play(page, native, [
          tap('N', { row: 4, text: '             KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995' }),
        ]);
        await waitForMirror(page, { row: 24, text: CHART_QUESTION }, "page 2's chart question");
        await native.waitFor({ row: 24, text: CHART_QUESTION });
        assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'page 2');
        await play(page, native, [tap('N', 'KONIEC.')]);

        // The results file, as the native one.
        const downloads = tempDir('vlnoskop-web-phone-downloads-');
        const cdp = await downloadsInto(page, downloads);
        const written = await download(page, cdp, downloads, 'BANDA.1');
        assert.ok(written.equals(fs.readFileSync(path.join(dir, 'BANDA.1'))), 'the results file differs from the native one');

        assert.equal(await page.evaluate(() => window.keyboardOpened), 0, "the phone's keyboard was opened");
        assert.equal(await page.$eval('#keys', (k) => k.inputMode), 'none');
        assert.deepEqual(page.errors, []);
      } finally {
        native.close();
        await page.close();
      }
    });
  }

  it("opens the phone's keyboard for a file name with its key, and closes it with Enter", async () => {
    const page = await ctx.openPage(undefined, PHONES.sideways);
    await play(page, null, [
      tap('B', 'Chceš si prečítať úvodný text (A/N) ?'),
      tap('N', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
      tap('A', 'Napíš meno súboru :'),
    ]);
    await page.tap('#phone-keyboard');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    assert.equal(await page.$eval('#keys', (k) => k.inputMode), 'text');
    assert.equal(await page.$eval('#phone-keyboard', (k) => k.getAttribute('aria-pressed')), 'true');
    // The phone's keyboard types as an input method does: in a composition
    // (the word is taken as it is committed) or letter by letter.
    const cdp = await page.createCDPSession();
    await cdp.send('Input.imeSetComposition', { text: 'párt', selectionStart: 4, selectionEnd: 4 });
    await cdp.send('Input.imeSetComposition', { text: 'pártn', selectionStart: 5, selectionEnd: 5 });
    await cdp.send('Input.insertText', { text: 'pártner' });
    await cdp.send('Input.insertText', { text: 'i.txt' });
    await waitForMirror(page, 'Napíš meno súboru :  pártneri.txt', 'the name typed');
    await page.tap(keypadButton('Enter'));
    await waitForMirror(page, 'Chceš tento program použiť na :', 'the mode menu');
    assert.notEqual(await page.evaluate(() => document.activeElement.id), 'keys');
    assert.equal(await page.$eval('#keys', (k) => k.inputMode), 'none');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // What the phone's keyboard hands over at once into the file's name: a
  // word it composed, text with a line end, a commit far longer than the
  // line. The name typed (up to the line's room, 255 characters), the file listed
  // under it, the typing ended or not, and how many tones of dropped keys
  // were played.
  const COMMITS = [
    { what: 'a 24-letter composition', compose: 'vysledky_januar_1995.tx', commit: 'vysledky_januar_1995.txt',
      name: 'vysledky_januar_1995.txt', ended: false },
    { what: 'text with its line end', commit: 'meno\n', name: 'meno', ended: true },
    { what: 'a commit of 100,000 characters', commit: 'abcdefghij'.repeat(10000),
      name: 'abcdefghij'.repeat(26).slice(0, 255), ended: false },
  ];
  for (const c of COMMITS) {
    it(`takes ${c.what} from the phone's keyboard into the file's name whole, as a paste`, async () => {
      // A storage of its own: no file of another test is listed.
      const context = await ctx.browser.createBrowserContext();
      const page = await context.newPage();
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      await countDroppedTones(page);
      await page.setViewport(PHONES.upright);
      await page.goto(ctx.site.url);
      await waitForMirror(page, 'KONIEC.', 'the menu');
      await play(page, null, [
        tap('B', 'Chceš si prečítať úvodný text (A/N) ?'),
        tap('N', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        tap('A', 'Napíš meno súboru :'),
      ]);
      await page.tap('#phone-keyboard');
      const cdp = await page.createCDPSession();
      if (c.compose) {
        await cdp.send('Input.imeSetComposition', { text: c.compose, selectionStart: c.compose.length, selectionEnd: c.compose.length });
      }
      await cdp.send('Input.insertText', { text: c.commit });
      if (!c.ended) await waitForMirror(page, `Napíš meno súboru :  ${c.name.slice(0, 36)}`, 'the name typed');
      const typing = () => page.evaluate(() => [
        document.documentElement.classList.contains('typing'),
        document.getElementById('phone-keyboard').getAttribute('aria-pressed'),
      ]);
      assert.deepEqual(await typing(), c.ended ? [false, 'false'] : [true, 'true'], 'the typing mode');
      if (!c.ended) await page.tap(keypadButton('Enter'));
      await waitForMirror(page, 'Chceš tento program použiť na :', 'the mode menu');
      assert.deepEqual(await typing(), [false, 'false'], 'the typing mode after the name');
      assert.deepEqual(await page.$$eval('#files .file-name', (n) => n.map((e) => e.textContent)), [c.name]);
      assert.equal(await page.evaluate(() => window.dropped), 0, 'tones of dropped keys');
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }

  it('plays one tone for a burst of text the type-ahead has no room for', async () => {
    const page = await ctx.browser.newPage();
    await countDroppedTones(page);
    await page.setViewport(PHONES.upright);
    await page.goto(ctx.site.url);
    await waitForMirror(page, 'KONIEC.', 'the menu');
    // At the menu (a question of one key) a commit is keys: the first
    // answers, 15 wait, the rest are dropped with one tone.
    await page.tap('#phone-keyboard');
    const cdp = await page.createCDPSession();
    await cdp.send('Input.insertText', { text: 'b' + 'n'.repeat(100000) });
    // The keys are dropped as the text arrives, all at once.
    await page.waitForFunction(() => window.dropped > 0, { timeout: TIMEOUT_MS });
    assert.equal(await page.evaluate(() => window.dropped), 1);
    await page.close();
  });

  // A phone with a results file in its list, closed (the page was left
  // while the program wrote it, so that it may be deleted).
  async function phoneWithFile(viewport, names = ['dvojklik.txt']) {
    const context = await ctx.browser.createBrowserContext();
    const page = await context.newPage();
    page.closeAll = () => context.close();
    page.on('dialog', (d) => d.accept());
    await page.setViewport(viewport);
    await page.goto(ctx.site.url);
    await waitForMirror(page, 'KONIEC.', 'the menu');
    for (const name of names) {
      await play(page, null, [
        tap('B', 'Chceš si prečítať úvodný text (A/N) ?'),
        tap('N', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        tap('A', 'Napíš meno súboru :'),
      ]);
      await page.tap('#phone-keyboard');
      const cdp = await page.createCDPSession();
      await cdp.send('Input.insertText', { text: `${name}\n` });
      await waitForMirror(page, 'Chceš tento program použiť na :', 'the mode menu');
      await page.reload();
      await waitForMirror(page, 'KONIEC.', 'the menu after the reload');
    }
    await page.waitForFunction((n) => document.querySelectorAll('#files li .file-delete:not(:disabled)').length === n,
      { timeout: TIMEOUT_MS }, names.length);
    return page;
  }

  // Upright on a narrow phone the question reads in order, its "yes" in
  // the window, wherever the delete button stands in it (at the window's
  // bottom edge too), and "nie" takes the delete button's place exactly.
  it('lays the question out in reading order and in view, "nie" where "zmazať" was', async () => {
    const page = await phoneWithFile(PHONES.upright);
    try {
      for (const block of ['end', 'center', 'start']) {
        const before = await page.$eval('#files li .file-delete', (b, block) => {
          b.scrollIntoView({ block });
          return b.getBoundingClientRect().toJSON();
        }, block);
        await page.touchscreen.tap(before.x + before.width / 2, before.y + before.height / 2);
        const seen = await page.$eval('#files li', (li) => {
          const box = (el) => el.getBoundingClientRect();
          const no = box(li.querySelector('.file-delete-no'));
          const yes = box(li.querySelector('.file-delete-yes'));
          const words = li.querySelector('.file-confirm-box > span') || li.querySelector('.file-confirm > span');
          // The question's last line, and the words before "yes" on it.
          const lines = [...words.getClientRects()];
          const end = lines[lines.length - 1];
          const inView = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
          const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
          return {
            no: { x: Math.round(no.x), y: Math.round(no.y) },
            inView: inView(yes) && lines.every(inView),
            yesAfterQuestion: yes.top >= end.bottom - 1 || (yes.left >= end.right && yes.bottom > end.top),
            questionAfterNo: lines[0].top >= no.bottom - 1 || lines[0].left >= no.right || lines[0].bottom <= no.top,
            clearOfNo: [yes, ...lines].every((r) => apart(r, no)),
          };
        });
        assert.deepEqual(seen, {
          no: { x: Math.round(before.x), y: Math.round(before.y) },
          inView: true, yesAfterQuestion: true, questionAfterNo: true, clearOfNo: true,
        }, block);
        await page.$eval('#files li .file-delete-no', (b) => b.click());
      }
    } finally {
      await page.closeAll();
    }
  });

  // After a file is deleted the focus stays in the list: on the next
  // file's delete button (the one before, for the last file), and on the
  // page's heading once the list is gone; never on the page's body.
  it('keeps the focus in the list after a file is deleted', async () => {
    const page = await phoneWithFile(PHONES.upright, ['prvy.txt', 'druhy.txt', 'treti.txt']);
    try {
      const order = await page.$$eval('#files .file-name', (n) => n.map((e) => e.textContent));
      const deleteAndSee = async (name) => {
        const at = `#files li:has(.file-delete[aria-label="Zmazať súbor ${name}"])`;
        await page.tap(`${at} .file-delete`);
        await page.waitForSelector(`${at} .file-delete-yes:not(:disabled)`, { timeout: TIMEOUT_MS });
        await page.tap(`${at} .file-delete-yes`);
        await page.waitForFunction((n) => ![...document.querySelectorAll('#files .file-name')]
          .some((e) => e.textContent === n), { timeout: TIMEOUT_MS }, name);
        return page.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.localName);
      };
      const [first, middle, last] = order;
      for (const [name, focus] of [
        [first, `Zmazať súbor ${middle}`],
        [last, `Zmazať súbor ${middle}`],
        [middle, 'h1'],
      ]) {
        assert.equal(await deleteAndSee(name), focus, `after ${name}`);
      }
    } finally {
      await page.closeAll();
    }
  });

  it('keeps the file at a double tap on "zmazať": the safe answer comes where the first tap was', async () => {
    const page = await phoneWithFile(PHONES.upright);
    try {
      const at = await page.$eval('#files li .file-delete', (b) => {
        b.scrollIntoView({ block: 'center' });
        const r = b.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      await page.touchscreen.tap(at.x, at.y);
      // Where the finger was, the question put "nie"; "áno" takes no tap yet.
      const under = await page.evaluate(({ x, y }) => {
        const el = document.elementFromPoint(x, y);
        const yes = document.querySelector('#files li .file-delete-yes');
        yes.click();
        return { under: el.className, yesTakesTaps: !yes.disabled };
      }, at);
      assert.deepEqual(under, { under: 'file-delete-no', yesTakesTaps: false });
      await page.touchscreen.tap(at.x, at.y);
      assert.deepEqual(await page.$$eval('#files .file-name', (n) => n.map((e) => e.textContent)), ['dvojklik.txt']);
      assert.equal(await page.$eval('#files li .file-confirm', (g) => g.hidden), true, 'the question is answered');
      // On a touch screen the focus goes back to the button that asked,
      // not to the typing field (which would open the phone's keyboard).
      assert.equal(await page.evaluate(() => document.activeElement.className), 'file-delete');
    } finally {
      await page.closeAll();
    }
  });

  for (const [held, viewport] of Object.entries(PHONES)) {
    it(`held ${held}: every link and button of the file list and its question takes a finger`, async () => {
      const page = await phoneWithFile(viewport);
      try {
        const sizes = async () => page.$$eval('#files li a, #files li button', (els) => els
          .filter((el) => el.checkVisibility())
          .map((el) => {
            const r = el.getBoundingClientRect();
            return { text: el.textContent, width: Math.round(r.width), height: Math.round(r.height) };
          }));
        const list = await sizes();
        await page.$eval('#files li .file-delete', (b) => b.click());
        const asking = await sizes();
        assert.equal(list.length + asking.length, 3 + 4, JSON.stringify({ list, asking }));
        for (const s of [...list, ...asking]) {
          assert.ok(s.width >= 44 && s.height >= 44, `${s.text}: ${s.width} x ${s.height}`);
        }
      } finally {
        await page.closeAll();
      }
    });
  }

  // The page's own controls take a finger too: the language switch, the
  // sound's box by its label (a tap anywhere on it toggles the box), and,
  // where the list is out of sight, the link to it.
  for (const [held, viewport] of Object.entries(PHONES)) {
    it(`held ${held}: the language switch, the sound's box and the link to the files take a finger`, async () => {
      const page = await phoneWithFile(viewport);
      try {
        const seen = await page.evaluate(() => {
          const size = (el) => {
            const r = el.getBoundingClientRect();
            return { text: el.textContent.trim(), width: Math.round(r.width), height: Math.round(r.height) };
          };
          const targets = [...document.querySelectorAll('#languages button[data-lang], .controls label, #files-link a')]
            .filter((el) => el.checkVisibility());
          const mute = document.getElementById('mute');
          return { sizes: targets.map(size), boxInLabel: mute.parentElement.localName === 'label' };
        });
        const expected = held === 'sideways' ? 5 : 4;
        assert.equal(seen.sizes.length, expected, JSON.stringify(seen.sizes));
        for (const s of seen.sizes) assert.ok(s.width >= 44 && s.height >= 44, `${s.text}: ${s.width} x ${s.height}`);
        assert.ok(seen.boxInLabel);
        // A tap near the label's lower edge, clear of the box, still works it.
        const at = await page.$eval('.controls label', (l) => {
          l.scrollIntoView({ block: 'center' });
          const r = l.getBoundingClientRect();
          return { x: r.right - 4, y: r.bottom - 3 };
        });
        await page.touchscreen.tap(at.x, at.y);
        assert.equal(await page.$eval('#mute', (m) => m.checked), true);
      } finally {
        await page.closeAll();
      }
    });
  }

  it('types a negative year on the keypad', async () => {
    const page = await ctx.openPage(undefined, PHONES.upright);
    await play(page, null, [
      tap('A', 'PROGRAM   VLNOSKOP'),
      tap('N', 'Napíš dátum svojho narodenia'),
      tap('1.1.-100', { row: 6, text: '       ??? - 1.1.-100' }),
      tap('Enter', 'ENTER = dnešný dátum.'),
    ]);
    await page.close();
  });

  // Upright, the hint to turn the phone only where the screen would be
  // larger sideways: a phone like the one above, not a small phone (its
  // screen 304 x 228 sideways, 360 x 270 upright), nor a tablet either way.
  const SIZES = [
    { width: 390, height: 844, hint: true },
    { width: 844, height: 390, hint: false },
    { width: 360, height: 640, hint: false },
    { width: 640, height: 360, hint: false },
    { width: 768, height: 1024, hint: false },
    { width: 1024, height: 768, hint: false },
  ];
  it('offers to turn the phone only where the screen would be larger sideways', async () => {
    const shown = [];
    for (const { width, height } of SIZES) {
      const page = await ctx.openPage(undefined, {
        width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: width > height,
      });
      const turn = await page.$eval('#turn', (t) => t.checkVisibility());
      shown.push({ width, height, hint: turn });
      await page.close();
    }
    assert.deepEqual(shown, SIZES);
  });
});
