// What is typed reaches the program as typed: a selection, Ctrl+A or a
// middle click neither add nor remove a character; a paste types its first
// line where a line is read and nothing elsewhere; the type-ahead holds 15
// keys, as the PC's keyboard did.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  countDroppedTones,
  MENU_ROW_22, TIMEOUT_MS, key, mirrorRows, paste, playOnPage, rowsMatch, text, useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

const BIRTH_QUESTION = 'Napíš dátum svojho narodenia';
const BIRTH_ANSWER_ROW = 6;
const INFO_MENU_E = '               ( E )   Pokračovanie.';

// The centre of the screen on the page.
async function screenCentre(page) {
  const r = await page.$eval('#screen-box', (b) => b.getBoundingClientRect().toJSON());
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

// Waits until the program waits for a key with nothing left to take.
async function idle(page) {
  await page.waitForSelector('#screen-box[data-waits]', { timeout: TIMEOUT_MS });
}

describe('input that keeps what was typed', () => {
  // What a user may do on the screen before or while typing a date.
  const disturbances = {
    'a double click on the screen': async (page) => {
      const c = await screenCentre(page);
      await page.mouse.click(c.x, c.y, { clickCount: 1 });
      await page.mouse.click(c.x, c.y, { clickCount: 2 });
    },
    'a triple click': async (page) => {
      const c = await screenCentre(page);
      for (let n = 1; n <= 3; n++) await page.mouse.click(c.x, c.y, { clickCount: n });
    },
    'Ctrl+A': async (page) => {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
    },
    'Ctrl+A and a middle click': async (page) => {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
      const c = await screenCentre(page);
      await page.mouse.click(c.x, c.y, { button: 'middle' });
    },
  };

  for (const [what, disturb] of Object.entries(disturbances)) {
    it(`takes 12.3.1995 after ${what}, before the date and in its middle`, async () => {
      const page = await ctx.openPage();
      await playOnPage(page, [
        text('a', 'PROGRAM   VLNOSKOP'),
        text('n', BIRTH_QUESTION),
      ]);
      await disturb(page);
      await playOnPage(page, [text('12.3', { row: BIRTH_ANSWER_ROW, text: '       ??? - 12.3' })]);
      await disturb(page);
      await playOnPage(page, [
        text('.1995', { row: BIRTH_ANSWER_ROW, text: '       ??? - 12.3.1995' }),
        key('Enter', 'ENTER = dnešný dátum.'),
        text('12.3.1995'), key('Enter', 'ENTER =  o mesiac.'),
        key('Enter', 'Chceš vyhľadať všetko naraz'),
        text('a', 'zaznačiť na disk'),
        text('n', { row: 24, text: '              <  Chceš si pozrieť grafické zobrazenie (A/N) ? >' }),
      ]);
      // The listing is of 12.3.1995: its birth day is critical in all three.
      rowsMatch(await mirrorRows(page), {
        5: ' 3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle:12. 3.1995',
      }, what);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  it('keeps every letter of a file name typed after Ctrl+A', async () => {
    const page = await ctx.openPage();
    await playOnPage(page, [
      text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
      text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
      text('a', 'Napíš meno súboru :'),
    ]);
    for (const part of ['partner', '.txt']) {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
      await playOnPage(page, [text(part)]);
    }
    await playOnPage(page, [key('Enter', 'Chceš tento program použiť na :')]);
    await page.waitForSelector('#files-box:not([hidden])', { timeout: TIMEOUT_MS });
    const names = await page.$$eval('#files .file-name', (n) => n.map((e) => e.textContent));
    assert.deepEqual(names, ['partner.txt']);
    await page.close();
  });

  it('types a 100 kB paste at a date as its first line only, and at a one-key question nothing', async () => {
    const page = await ctx.openPage();
    // At the menu a paste answers nothing: the next key does.
    await playOnPage(page, [paste('c\nc\n')]);
    await idle(page);
    await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP'), text('n', BIRTH_QUESTION)]);
    const big = '12.3.1995\n' + '31.12.1999\r\nc\n'.repeat(7700);
    assert.ok(big.length > 100_000);
    await playOnPage(page, [paste(big, { row: BIRTH_ANSWER_ROW, text: '       ??? - 12.3.1995' })]);
    await idle(page);
    // Nothing of the rest waits: the program answers the next keys.
    await playOnPage(page, [
      key('Enter', 'ENTER = dnešný dátum.'),
      text('1', { row: 10, text: '       ??? - 1' }),
    ]);
    assert.equal((await mirrorRows(page))[BIRTH_ANSWER_ROW - 1], '       ??? - 12.3.1995');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('holds 15 keys of a held key and drops the rest, then answers the next key', async () => {
    const page = await ctx.browser.newPage();
    // Every tone the page plays, by its pitch: the program's click of an
    // accepted key (1000 Hz) and the tone of a key dropped.
    await page.evaluateOnNewDocument(() => {
      window.tones = { click: 0, dropped: 0 };
      const create = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function () {
        const osc = create.call(this);
        const start = osc.start.bind(osc);
        osc.start = (...a) => {
          window.tones[osc.frequency.value === 1000 ? 'click' : 'dropped']++;
          start(...a);
        };
        return osc;
      };
    });
    await page.goto(ctx.site.url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    await playOnPage(page, [
      text('a', 'bližšie o biorytmických cykloch'),
      text('a', INFO_MENU_E),
    ]);
    await idle(page);
    const before = await page.evaluate(() => ({ ...window.tones }));
    // "a" held for 3 s, repeating 30 times a second: the information menu's
    // A, then the two pages' pauses, again and again, each with its beep
    // and its pause.
    const sent = 90;
    for (let i = 0; i < sent; i++) {
      await page.keyboard.down('a');
      await new Promise((r) => setTimeout(r, 33));
    }
    await page.keyboard.up('a');
    const released = await page.evaluate(() => ({ ...window.tones }));
    await idle(page);
    const after = await page.evaluate(() => ({ ...window.tones }));
    const taken = after.click - before.click;
    const dropped = after.dropped - before.dropped;
    // Every key was either taken (and clicked) or dropped; some were dropped,
    // and after the release at most the 15 waiting keys (and the one being
    // answered) were taken.
    assert.equal(taken + dropped, sent, JSON.stringify({ before, released, after }));
    assert.ok(dropped > 0, 'no key was dropped');
    assert.ok(after.click - released.click <= 16, `${after.click - released.click} keys taken after the release`);

    // The program answers the next key: on to the birth date (through the
    // page where the held key left it).
    for (;;) {
      const rows = await mirrorRows(page);
      if (rows[14] === INFO_MENU_E) break;
      const shown = rows.join('\n');
      await playOnPage(page, [text('x')]);
      await page.waitForFunction(
        (was) => [...document.querySelectorAll('#mirror > div')].map((d) => d.textContent).join('\n') !== was,
        { timeout: TIMEOUT_MS, polling: 'mutation' }, shown,
      );
    }
    await playOnPage(page, [text('e', BIRTH_QUESTION)]);
    await page.close();
  });

  it('holds exactly 15 keys that come at once and drops the rest, each with its tone', async () => {
    const page = await ctx.browser.newPage();
    await countDroppedTones(page);
    await page.goto(ctx.site.url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP'), text('n', BIRTH_QUESTION)]);
    await idle(page);
    // 20 keys in one task: the program takes none of them before the last.
    await page.evaluate(() => {
      for (let i = 0; i < 20; i++) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: '1', bubbles: true, cancelable: true }));
      }
    });
    assert.equal(await page.evaluate(() => window.dropped), 5);
    await page.close();
  });

  it('takes a click at a pause as its key, and a click at a question as none', async () => {
    const page = await ctx.openPage();
    const c = await screenCentre(page);
    await playOnPage(page, [text('a', 'bližšie o biorytmických cykloch')]);
    // At a question of yes or no, a click answers nothing: A still does.
    await idle(page);
    await page.mouse.click(c.x, c.y);
    await playOnPage(page, [
      text('a', INFO_MENU_E),
      text('a', 'U každého človeka existujú tri biologické cykly'),
    ]);
    await idle(page);
    await page.mouse.click(c.x, c.y);
    await waitForMirror(page, 'Skús si pár týždňov', 'the second page of the information');
    await idle(page);
    await page.mouse.click(c.x, c.y);
    await waitForMirror(page, INFO_MENU_E, 'the information menu');
    await playOnPage(page, [text('e', BIRTH_QUESTION)]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
