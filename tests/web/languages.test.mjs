// The page's language: the first of the browser's languages that it has
// (Chromium's --lang), ?lang= in the address, the switch SK · CZ · EN in the
// header (remembered, effective at once), <html lang> and the mirror's
// language; the worked examples of both items typed by taps on the keypad in
// Czech and English against the reviewed golden screens and results files of
// the native program (the same goldens its terminal runs are held to).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
  DATA, MENU_ROW_22, download, downloadsInto, key, launchBrowser, mirrorRows, playOnPage, serveSite, tap, tempDir,
  text, waitForMirror,
} from './lib.mjs';

const ROW_17 = {
  sk: '*                          ( B )  -  ZISŤOVANIE PARTNEROV.                    *',
  cs: '*                          ( B )  -  VHODNOST PARTNERŮ.                       *',
  en: '*                          ( B )  -  PARTNER COMPATIBILITY.                   *',
};

// A golden screen of the native program's worked example, as its rows.
function golden(item, lang, name) {
  const lines = fs.readFileSync(path.join(DATA, 'lang', `${item}.${lang}.screens`), 'utf8').split('\n');
  const at = lines.indexOf(`=== ${name}`);
  assert.ok(at >= 0, `no golden screen ${name}`);
  return lines.slice(at + 1, at + 26);
}

// Steps on the keypad, each group ending at a golden screen: [steps, name].
async function goThrough(page, item, lang, stages) {
  for (const [steps, name] of stages) {
    await playOnPage(page, steps);
    await screenIs(page, item, lang, name);
  }
}

// The native program's results file of the worked example, whole.
async function fileIsNative(page, name, item, lang) {
  const downloads = tempDir('vlnoskop-web-lang-');
  const cdp = await downloadsInto(page, downloads);
  const written = await download(page, cdp, downloads, name);
  const expected = fs.readFileSync(path.join(DATA, 'lang', `${item}.${lang}.txt`));
  assert.ok(written.equals(expected), `the results file differs from the native ${item}.${lang}.txt`);
}

async function screenIs(page, item, lang, name) {
  const want = golden(item, lang, name);
  await page
    .waitForFunction(
      (rows) => [...document.querySelectorAll('#mirror > div')].map((d) => d.textContent.trimEnd()).join('\n') ===
        rows.join('\n'),
      { timeout: 20000, polling: 'mutation' },
      want,
    )
    .catch(async () => {
      assert.deepEqual((await mirrorRows(page)).map((r) => r.trimEnd()), want, `the screen ${name}`);
    });
}

// One browser of the given language, and the site.
function browserIn(lang) {
  const ctx = {};
  before(async () => {
    ctx.browser = await launchBrowser(lang);
    ctx.site = await serveSite();
  });
  after(async () => {
    await ctx.browser?.close();
    ctx.site?.close();
  });
  // A phone held sideways: the keypad is there to tap.
  ctx.open = async (query = '', phone = true) => {
    const page = await ctx.browser.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(e.message));
    if (phone) {
      await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
        isLandscape: true });
    }
    await page.goto(ctx.site.url + query);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    return page;
  };
  return ctx;
}

async function languageOf(page) {
  return page.evaluate(() => ({
    html: document.documentElement.lang,
    mirror: document.getElementById('mirror').lang,
    pressed: [...document.querySelectorAll('#languages button[aria-pressed="true"]')].map((b) => b.textContent),
    letters: [...document.querySelectorAll('#keypad button.letter')].map((b) => b.dataset.key).sort().join(''),
    backspace: document.querySelector('#keypad button[data-key="Backspace"]').getAttribute('aria-label'),
  }));
}

describe('the page in Czech (a browser in Czech)', () => {
  const ctx = browserIn('cs');

  it('speaks Czech and types item A by taps as the native program shows and files it', async () => {
    const page = await ctx.open();
    assert.equal((await mirrorRows(page))[16], ROW_17.cs);
    assert.deepEqual(await languageOf(page), { html: 'cs', mirror: 'cs', pressed: ['CZ'], letters: 'ABCDEMNZ', backspace: '⌫ smazat znak' });
    assert.equal(await page.title(), 'VLNOSKOP – biorytmy a vhodnost partnerů');
    const name = 'vysledky.txt';
    await playOnPage(page, [
      tap('A', 'PROGRAM   VLNOSKOP'),
      tap('N', 'Napiš datum svého narození'),
      tap('1.3.1995'), tap('Enter', 'ENTER = dnešní datum.'),
      tap('1.3.1995'), tap('Enter', 'ENTER =  za měsíc.'),
      tap('5.4.1995'), tap('Enter', 'Chceš vyhledat všechno najednou'),
      tap('A', 'uložit na disk'),
      tap('A', 'jméno souboru:'),
      text(name), key('Enter', 'grafické zobrazení'),
    ]);
    await screenIs(page, 'item_a', 'cs', 'page_1');
    await playOnPage(page, [tap('N', '3. 4.1995')]);
    await screenIs(page, 'item_a', 'cs', 'page_2');
    await playOnPage(page, [tap('N', { row: 22, text: MENU_ROW_22 })]);
    await fileIsNative(page, name, 'item_a', 'cs');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('types item B by taps, a couple with its child sex table and a search, as the native program', async () => {
    const page = await ctx.open();
    const name = 'partneri.txt';
    await goThrough(page, 'item_b', 'cs', [
      [[tap('B')], 'title'],
      [[tap('A')], 'intro_1'],
      [[tap('Enter')], 'intro_2'],
      [[tap('Enter')], 'intro_3'],
      [[tap('Enter')], 'intro_4'],
      [[tap('Enter')], 'intro_5'],
      [[tap('Enter')], 'file_question'],
      [[tap('A')], 'file_name'],
      [[text(name), key('Enter')], 'mode_menu'],
      [[tap('A')], 'woman_date'],
      [[tap('1.1.2000'), tap('Enter')], 'man_date'],
      [[tap('24.1.2000'), tap('Enter')], 'couple'],
      [[tap('Enter')], 'child_question'],
      [[tap('A')], 'year_question'],
      [[tap('2001'), tap('Enter')], 'child_table'],
      [[tap('Enter')], 'child_question_again'],
      [[tap('N')], 'continue_after_pair'],
      [[tap('A')], 'mode_menu_again'],
      // Z(ena) is the Czech woman letter as it is the Slovak one.
      [[tap('B'), tap('Z')], 'known_date'],
      [[tap('1.1.2000'), tap('Enter')], 'agreement_kind'],
      [[tap('C')], 'minimum'],
      [[tap('100'), tap('Enter'), tap('1.1.2000'), tap('Enter'), tap('31.1.2000'), tap('Enter')], 'match_1'],
      [[tap('Enter')], 'match_2'],
      [[tap('Enter')], 'continue_after_search'],
    ]);
    await playOnPage(page, [tap('N', { row: 22, text: MENU_ROW_22 })]);
    await fileIsNative(page, name, 'item_b', 'cs');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('follows ?lang= in the address over the browser', async () => {
    const page = await ctx.open('?lang=en');
    assert.equal((await mirrorRows(page))[16], ROW_17.en);
    assert.deepEqual(await languageOf(page), { html: 'en', mirror: 'en', pressed: ['EN'], letters: 'ABCDEMNWY', backspace: '⌫ delete a character' });
    await page.close();
  });
});

describe('the page in English', () => {
  const ctx = browserIn('en-GB');

  it('speaks English and types item B by taps with the English letters', async () => {
    const page = await ctx.open();
    assert.equal((await mirrorRows(page))[16], ROW_17.en);
    assert.equal(await page.$eval('#restart', (b) => b.textContent), 'Start again');
    const name = 'partners.txt';
    await playOnPage(page, [
      tap('B', 'Read the introduction (Y/N) ?'),
      tap('N', 'Save the results to a file on disk (Y/N) ?'),
      tap('Y', 'Type the file name'),
      text(name), key('Enter', 'Use this program for :'),
      tap('A', 'When was the woman born'),
      tap('1.1.2000'), tap('Enter', 'When was the man born'),
      tap('24.1.2000'), tap('Enter', '67.89'),
    ]);
    await screenIs(page, 'item_b', 'en', 'couple');
    await playOnPage(page, [
      tap('Enter', "Find out your child's sex (Y/N) ?"),
      // The Slovak yes letter is no here: the child sex table is not shown.
      tap('N', 'Continue with Partner Compatibility (Y/N) ?'),
      tap('N', { row: 22, text: MENU_ROW_22 }),
    ]);
    const downloads = tempDir('vlnoskop-web-lang-');
    const cdp = await downloadsInto(page, downloads);
    const written = await download(page, cdp, downloads, name);
    const expected = fs.readFileSync(path.join(DATA, 'lang', 'item_b.en.txt'));
    // The couple's block: the native English file's first 20 lines.
    assert.ok(written.length > 0);
    assert.ok(written.equals(expected.subarray(0, written.length)), 'the couple block differs from the native one');
    assert.equal(written.toString('latin1').split('\r\n').length, 21);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('types item A by taps, the information pages and every kind one by one, as the native program', async () => {
    const page = await ctx.open();
    const name = 'results.txt';
    const yes8 = [tap('YYYYYYYY')];
    await goThrough(page, 'item_a', 'en', [
      [[tap('A')], 'title'],
      [[tap('Y')], 'information_menu'],
      [[tap('A')], 'general_1'],
      [[tap('Enter')], 'general_2'],
      [[tap('Enter')], 'information_menu_again'],
      [[tap('E')], 'birth_date'],
      [[tap('1.3.1995'), tap('Enter'), tap('1.3.1995'), tap('Enter'), tap('5.4.1995'), tap('Enter')], 'all_at_once'],
      [[tap('N'), ...yes8], 'single_kinds'],
      [[tap('Y'), ...yes8], 'double_kinds'],
      // The Slovak yes letter is no in English: one kind left out.
      [[tap('Y'), tap('AY')], 'triple_kinds'],
      [[tap('Y')], 'file_question'],
      [[tap('Y')], 'file_name'],
      [[text(name), key('Enter')], 'page_1'],
      [[tap('N')], 'page_2'],
    ]);
    await playOnPage(page, [tap('N', { row: 22, text: MENU_ROW_22 })]);
    await fileIsNative(page, name, 'item_a', 'en');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Where the header gives its room to the screen (a phone held sideways, a
  // short window), the switch stays in view, on top (nothing covers it), clear
  // of the screen and the keypad, and takes a tap; the keypad and the sound's
  // box stay in view beside it.
  for (const c of [
    { what: 'a phone held sideways', viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true, isLandscape: true } },
    { what: 'a short window', viewport: { width: 1280, height: 480 }, taller: { width: 1280, height: 800 } },
  ]) {
    it(`keeps the switch within reach on ${c.what}`, async () => {
      // A context of its own: the choice it makes is not remembered for the
      // other tests.
      const context = await ctx.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(c.viewport);
      await page.goto(ctx.site.url);
      await waitForMirror(page, { row: 17, text: ROW_17.en }, 'the English menu');
      const seen = await page.evaluate(() => {
        const box = (el) => el.getBoundingClientRect();
        const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        const screen = box(document.getElementById('screen-box'));
        const keys = [...document.querySelectorAll('#keypad button')].map(box).filter((r) => r.width > 0);
        const mute = box(document.getElementById('mute'));
        const rest = [...keys, mute].every((r) => r.top >= 0 && r.bottom <= innerHeight);
        return [...document.querySelectorAll('#languages button')].map((b) => {
          const r = box(b);
          const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return {
            lang: b.dataset.lang,
            inView: r.width >= 24 && r.height >= 24 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
              r.bottom <= innerHeight,
            onTop: top === b || b.contains(top),
            clear: apart(r, screen) && keys.every((k) => apart(r, k)),
            rest,
          };
        });
      });
      assert.deepEqual(seen, ['sk', 'cs', 'en'].map((lang) => ({ lang, inView: true, onTop: true, clear: true, rest: true })));
      if (c.taller) {
        // Where the header shows again, the switch is back in it.
        const parent = () => page.evaluate(() => document.getElementById('languages').parentElement.localName);
        await page.setViewport(c.taller);
        await page.waitForFunction(() => document.getElementById('languages').parentElement.localName === 'header',
          { timeout: 20000 }).catch(async () => assert.equal(await parent(), 'header'));
        await page.setViewport(c.viewport);
      }
      const cz = '#languages button[data-lang="cs"]';
      await Promise.all([page.waitForNavigation(), c.viewport.hasTouch ? page.tap(cz) : page.click(cz)]);
      await waitForMirror(page, { row: 17, text: ROW_17.cs }, 'the Czech menu');
      await context.close();
    });
  }

  it('switches at once with SK · CZ · EN, back at the menu, and keeps the choice', async () => {
    const page = await ctx.open('', false);
    await Promise.all([page.waitForNavigation(), page.click('#languages button[data-lang="cs"]')]);
    await waitForMirror(page, { row: 17, text: ROW_17.cs }, 'the Czech menu');
    assert.deepEqual((await languageOf(page)).pressed, ['CZ']);
    await page.reload();
    await waitForMirror(page, { row: 17, text: ROW_17.cs }, 'the Czech menu again');
    await Promise.all([page.waitForNavigation(), page.click('#languages button[data-lang="sk"]')]);
    await waitForMirror(page, { row: 17, text: ROW_17.sk }, 'the Slovak menu');
    assert.deepEqual(await languageOf(page), { html: 'sk', mirror: 'sk', pressed: ['SK'], letters: 'ABCDEMNZ', backspace: '⌫ vymazať znak' });
    await page.close();
  });
});
