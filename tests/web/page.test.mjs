// The web edition in a real browser (Debian's Chromium, headless), read as a
// user and a screen reader read it: the canvas pixels, the text mirror, the
// downloads. Where a results file is written, the native binary runs the same
// keys in tmux in the same run, and the two files must be equal byte for byte.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
  DATA, NativeRun, SITE, TIMEOUT_MS, canvasPixels, compose, decodePalettePng, key, launchBrowser,
  mirrorRows, paste, playOnPage, serveSite, tempDir, text, waitForMirror,
} from './lib.mjs';

const VGA = { blue: [0, 0, 170], yellow: [255, 255, 85], black: [0, 0, 0] };
const MENU_ROW_22 = '*                           ???   -                                           *';
const CHART_QUESTION = '              <  Chceš si pozrieť grafické zobrazenie (A/N) ? >';

let browser;
let site;

before(async () => {
  browser = await launchBrowser();
  site = await serveSite();
  // A paste comes from the clipboard, which the page may read only when let.
  await browser.defaultBrowserContext().overridePermissions(site.url.replace(/\/$/, ''), [
    'clipboard-read', 'clipboard-write', 'clipboard-sanitized-write',
  ]);
});
after(async () => {
  await browser?.close();
  site?.close();
});

// A fresh page at the menu; every console error of the page fails the test
// that opened it.
async function openPage(url = site.url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text().slice(0, 300));
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url);
  await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
  return page;
}

async function chartShown(page) {
  await page.waitForSelector('#chart:not([hidden])', { timeout: TIMEOUT_MS });
  // The chart is painted when its canvas is shown; its legend's green is in.
  await page.waitForFunction(
    () => {
      const c = document.getElementById('chart');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] === 85 && d[i + 1] === 255 && d[i + 2] === 85) return true;
      return false;
    },
    { timeout: TIMEOUT_MS },
  );
}

// Steps that show the chart wait for its canvas on the page and for its
// legend in the native terminal.
function chartKey(name) {
  return { key: name, chart: true };
}
async function play(page, native, steps) {
  for (const s of steps) {
    if (s.chart) {
      await playOnPage(page, [{ text: s.key }]);
      await chartShown(page);
      await native?.play([{ text: s.key, then: 'INTELEKTUÁLNY' }]);
    } else {
      await playOnPage(page, [s]);
      await native?.play([s]);
    }
  }
}

// The downloads of a page land in a folder of their own.
async function downloadsInto(page, dir) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  return cdp;
}
async function download(page, cdp, dir, linkName) {
  // The download of this link (by the name it is offered under), to its end.
  let guid = null;
  const done = new Promise((resolve, reject) => {
    cdp.on('Browser.downloadWillBegin', (e) => {
      if (e.suggestedFilename === linkName) guid = e.guid;
    });
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.guid !== guid) return;
      if (e.state === 'completed') resolve();
      if (e.state === 'canceled') reject(new Error(`download of ${linkName} canceled`));
    });
  });
  const links = await page.$$('#files a');
  let clicked = false;
  for (const a of links) {
    if ((await a.evaluate((el) => el.getAttribute('download'))) === linkName) {
      await a.click();
      clicked = true;
      break;
    }
  }
  assert.ok(clicked, `no link downloads ${linkName}: ${await page.$eval('#files', (e) => e.innerHTML)}`);
  await done;
  return fs.readFileSync(path.join(dir, linkName));
}

function rowsMatch(rows, expected, what) {
  for (const [row, textOfRow] of Object.entries(expected)) {
    assert.equal(rows[row - 1], textOfRow, `${what}, row ${row}`);
  }
}

describe('the web page', () => {
  it('shows the menu in the mirror and on the canvas, and asks nothing after loading', async () => {
    const page = await browser.newPage();
    const requests = [];
    let loaded = false;
    page.on('request', (r) => {
      if (loaded) requests.push(r.url());
    });
    await page.goto(site.url, { waitUntil: 'load' });
    loaded = true;
    const rows = await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    rowsMatch(rows, {
      5: '*               ************************************************              *',
      8: '*           ****      ***       V L N O S K O P       ***       ****          *',
      15: '*                          ( A )  -  VLNOSKOP.                                *',
      17: '*                          ( B )  -  ZISŤOVANIE PARTNEROV.                    *',
      19: '*                          ( C )  -  KONIEC.                                  *',
      25: '* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *',
    }, 'menu');
    assert.equal(rows.length, 25);
    assert.match(rows[0], /^\* \* \* .* \* \* \*$/);

    // The "V" of the title (column 33, row 8) in yellow on blue, and nothing else.
    const px = await canvasPixels(page, 'screen');
    const seen = new Set();
    for (let y = 7 * 16; y < 8 * 16; y++) {
      for (let x = 32 * 8; x < 33 * 8; x++) {
        const i = (y * 640 + x) * 4;
        seen.add(`${px[i]},${px[i + 1]},${px[i + 2]}`);
      }
    }
    assert.deepEqual([...seen].sort(), [VGA.blue.join(), VGA.yellow.join()].sort());
    assert.equal(await page.$eval('#screen', (c) => `${c.width}x${c.height}`), '640x400');
    assert.equal(await page.$eval('html', (h) => h.lang), 'sk');

    // A key goes on (the section's title) without anything fetched.
    await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
    assert.deepEqual(requests, []);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });

  it('runs item A with a results file equal to the native one, the chart and an arrow key at it', async () => {
    const page = await openPage();
    const dir = tempDir('vlnoskop-web-a-');
    const native = new NativeRun(dir);
    const name = 'výsledky_ľščťžýáíéňô.txt';
    try {
      await play(page, native, [
        text('a', 'PROGRAM   VLNOSKOP'),
        text('n', 'Napíš dátum svojho narodenia'),
        text('1.3.1995'), key('Enter', 'ENTER = dnešný dátum.'),
        text('1.3.1995'), key('Enter', 'ENTER =  o mesiac.'),
        text('5.4.1995'), key('Enter', 'Chceš vyhľadať všetko naraz'),
        text('a', 'zaznačiť na disk'),
        text('a', 'Napíš meno súboru :'),
        // A letter the code page lacks is not taken.
        text(name.replace('_', '_€')), key('Enter', { row: 24, text: CHART_QUESTION }),
      ]);
      // The page as the native program shows it, every row.
      assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'page 1');
      rowsMatch(await mirrorRows(page), {
        5: ' 3 - KRÁT  KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle: 1. 3.1995',
        7: '             POZITÍVNY deň vo FYZICKOM       cykle :  7. 3.1995',
        8: '             POZITÍVNY deň v  CITOVOM        cykle :  8. 3.1995',
        16: '             NEGATÍVNY deň v  INTELEKTUÁLNOM cykle : 26. 3.1995',
        18: '             POZITÍVNY deň vo FYZICKOM       cykle : 30. 3.1995',
        19: '',
      }, 'page 1');
      // The chart; an arrow key leaves it, and its scan code, still waiting,
      // answers the chart question that comes back: no, on to page 2.
      await play(page, native, [
        chartKey('a'),
        key('ArrowRight', { row: 4, text: '             KRITICKÝ  deň v  INTELEKTUÁLNOM cykle :  3. 4.1995' }),
      ]);
      assert.equal(await page.$eval('#chart', (c) => c.hidden), true);
      await waitForMirror(page, { row: 24, text: CHART_QUESTION }, "page 2's chart question");
      await native.waitFor({ row: 24, text: CHART_QUESTION });
      rowsMatch(await mirrorRows(page), {
        6: '             POZITÍVNY deň v  CITOVOM        cykle :  5. 4.1995',
      }, 'page 2');
      assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'page 2');
      await play(page, native, [text('n', { row: 22, text: MENU_ROW_22 })]);

      const downloads = tempDir('vlnoskop-web-downloads-');
      const cdp = await downloadsInto(page, downloads);
      const written = await download(page, cdp, downloads, name);
      const nativeFile = fs.readFileSync(path.join(dir, name));
      assert.ok(written.equals(nativeFile), 'the downloaded results file differs from the native one');
      // And both are the expected file of this run.
      assert.ok(written.equals(fs.readFileSync(path.join(DATA, 'biorhythm', 'example_1995.txt'))));
      const copy = await download(page, cdp, downloads, 'výsledky_ľščťžýáíéňô.utf8.txt');
      const copyText = copy.toString('utf8');
      assert.ok(copyText.includes('KRITICKÝ deň vo FYZICKOM, CITOVOM A INTELEKTUÁLNOM cykle: 1. 3.1995\r\n'));
      assert.equal(copyText.split('\r\n').length, written.toString('latin1').split('\r\n').length);
      // A clicked link does not keep the keys: the next letter is the program's.
      await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
      assert.deepEqual(page.errors, []);
    } finally {
      native.close();
      await page.close();
    }
  });

  it('draws the chart equal pixel for pixel to the native chart of the same days', async () => {
    const page = await openPage();
    // 5 March 2026, 12345 days after the birth: the golden chart's days.
    await playOnPage(page, [
      text('a', 'PROGRAM   VLNOSKOP'),
      text('n', 'Napíš dátum svojho narodenia'),
      paste('17.5.1992\n', 'ENTER = dnešný dátum.'),
      text('5.3.2026'), key('Enter', 'ENTER =  o mesiac.'),
      key('Enter', 'Chceš vyhľadať všetko naraz'),
      text('a', 'zaznačiť na disk'),
      text('n', { row: 24, text: CHART_QUESTION }),
      text('a'),
    ]);
    await chartShown(page);
    assert.equal(await page.$eval('#chart', (c) => `${c.width}x${c.height}`), '640x480');
    const golden = decodePalettePng(fs.readFileSync(path.join(DATA, 'chart', 'chart_5_march.png')));
    const shown = await canvasPixels(page, 'chart');
    assert.equal(golden.width, 640);
    assert.equal(golden.height, 480);
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] !== golden.rgba[i] || shown[i + 1] !== golden.rgba[i + 1] || shown[i + 2] !== golden.rgba[i + 2]) {
        differing++;
      }
    }
    assert.equal(differing, 0, `${differing} pixels differ from the golden chart`);
    // A tap on the chart is a key: the page summary comes back.
    await page.click('#screen-box');
    await waitForMirror(page, { row: 24, text: CHART_QUESTION }, 'the summary after the chart');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('runs item B: a couple, the child sex table and a search with two matches, its file equal to the native one', async () => {
    const page = await openPage();
    const dir = tempDir('vlnoskop-web-b-');
    const native = new NativeRun(dir);
    try {
      await play(page, native, [
        text('b', 'Chceš si prečítať úvodný text (A/N) ?'),
        text('n', 'Chceš si zistené údaje zaznačiť na disk (A/N) ?'),
        text('a', 'Napíš meno súboru :'),
        compose('ˇ', 'ť'), text('a'), compose('ˇ', 'ž'), text('k'), compose('´', 'é'),
        text('_partneri.txt'), key('Enter', 'Chceš tento program použiť na :'),
        text('a', 'Kedy sa narodila žena (dd.mm.rrrr) ?'),
        text('1.1.2000'), key('Enter', 'Kedy sa narodil muž (dd.mm.rrrr) ?'),
        text('24.1.2000'), key('Enter', { row: 23, text: '                      < Ak si prečítal/a, stlač klávesu >' }),
      ]);
      const table = (p, e, i, f) => ({
        9: '                  ******************************************',
        10: '                   ***  VÝPOČET  VHODNOSTI  PARTNEROV  ***',
        14: `                *  Zhoda vo Fyzickom        cykle : ${p} %  *`,
        15: `                *  Zhoda v  Citovom         cykle : ${e} %  *`,
        16: `                *  Zhoda v  Intelektuálnom  cykle : ${i} %  *`,
        18: `                *  Faktor  Úplnej  zhody          : ${f} %  *`,
      });
      rowsMatch(await mirrorRows(page), {
        4: '               Muž  sa  narodil : 24. 1.2000   Znamenie :  VODNÁR',
        6: '               Žena sa narodila :  1. 1.2000   Znamenie :  KOZOROŽEC',
        ...table('100.00', ' 64.29', ' 39.39', ' 67.89'),
      }, 'the couple');
      assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'the couple');

      await play(page, native, [
        text('x', 'Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?'),
        text('a', 'Napíš predpokladaný rok počatia :'),
        text('2027'), key('Enter', 'VÝPOČET  POHLAVIA  DIEŤAŤA'),
      ]);
      // The child sex table as the native program shows it, row for row.
      const pageRows = await mirrorRows(page);
      assert.deepEqual(pageRows, await native.settledScreen());
      assert.equal(pageRows[8], '  I Mes/Deň I  1-6       I  7-12      I  13-18     I  19-26     I  od 27     I');
      assert.match(pageRows[10], /^ {2}I {4}1\. {3}(I {2}(Chlapec|Dievča|Dvojičky|Neurčité) *){5}I$/);

      await play(page, native, [
        text('x', 'Chceš vedieť, aké pohlavie bude mať Vaše dieťa (A/N) ?'),
        text('n', { row: 14, text: '           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?' }),
        text('a', 'Chceš tento program použiť na :'),
        text('b', 'Chceš hľadať vhodnú Ženu alebo Muža (Z/M) ?'),
        text('z', { row: 20, text: '         Kedy sa narodil muž (dd.mm.rrrr) ?' }),
        text('1.1.2000'), key('Enter', 'Akú zhodu chceš zistiť ?'),
        text('c', 'Akú minimálnu zhodu požaduješ (%) ?'),
        text('100'), key('Enter', 'Napíš začiatočný dátum hľadania.'),
        text('1.1.2000'), key('Enter', 'Napíš  konečný  dátum  hľadania.'),
        text('31.1.2000'), key('Enter', '< Ak si prečítal, stlač klávesu >'),
      ]);
      rowsMatch(await mirrorRows(page), {
        4: '                           Žena sa narodila : 1.1.2000',
        6: '                             Znamenie :  KOZOROŽEC',
        ...table('100.00', '100.00', '100.00', '100.00'),
      }, 'match 1');
      assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'match 1');
      await play(page, native, [
        text('x', { row: 4, text: '                           Žena sa narodila : 24.1.2000' }),
      ]);
      await waitForMirror(page, '< Ak si prečítal, stlač klávesu >', "match 2's pause");
      rowsMatch(await mirrorRows(page), {
        6: '                              Znamenie :  VODNÁR',
        ...table('100.00', ' 64.29', ' 39.39', ' 67.89'),
      }, 'match 2');
      await native.waitFor('< Ak si prečítal, stlač klávesu >');
      assert.deepEqual(await mirrorRows(page), await native.settledScreen(), 'match 2');
      await play(page, native, [
        text('x', { row: 6, text: '           Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov (A/N) ?' }),
        text('n', { row: 22, text: MENU_ROW_22 }),
      ]);

      const downloads = tempDir('vlnoskop-web-downloads-');
      const cdp = await downloadsInto(page, downloads);
      // The letters composed from dead keys are in the download's name.
      const written = await download(page, cdp, downloads, 'ťažké_partneri.txt');
      assert.ok(written.equals(fs.readFileSync(path.join(dir, 'ťažké_partneri.txt'))),
                'the downloaded results file differs from the native one');
      assert.ok(written.toString('latin1').includes('Tabu'), 'no child sex table in the file');
      assert.deepEqual(page.errors, []);
    } finally {
      native.close();
      await page.close();
    }
  });

  it('gives the special keys as 0 and their scan codes, as the terminal edition does', async () => {
    const page = await openPage();
    const native = new NativeRun(tempDir('vlnoskop-web-keys-'));
    try {
      const steps = [
        text('a', 'PROGRAM   VLNOSKOP'),
        text('n', 'Napíš dátum svojho narodenia'),
      ];
      // In a date line a special key leaves its scan code's character.
      const keys = ['F1', 'F5', 'F10', 'F11', 'F12', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
                    'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'Escape'];
      for (const k of keys) steps.push(key(k));
      steps.push(text('x'));
      await play(page, native, steps);
      const shown = await page.waitForFunction(
        () => {
          const row = document.querySelectorAll('#mirror > div')[5].textContent;
          return row.endsWith('x') ? row : false;
        },
        { timeout: TIMEOUT_MS },
      ).then((h) => h.jsonValue());
      const nativeRows = await native.waitFor((rows) => (rows[5] || '').endsWith('x'));
      assert.equal(shown, nativeRows[5]);
      // 0 shows as a blank, then the scan code: F1 ";", F5 "?", F10 "D", F11
      // 0x85 "Ď", F12 0x86 "Ť", the arrows "H P K M", Home "G", End "O",
      // PgUp "I", PgDn "Q", Ins "R", Del "S"; Escape 27 as its PC glyph.
      assert.equal(shown, '       ??? -  ; ? D Ď Ť H P K M G O I Q R S←x');
    } finally {
      native.close();
      await page.close();
    }
  });

  it('gives the keys back to the program after the mute switch', async () => {
    const page = await openPage();
    await page.click('#mute');
    assert.equal(await page.$eval('#mute', (m) => m.checked), true);
    await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
    // Tab from the screen reaches the switch; a letter still reaches the program.
    await playOnPage(page, [key('Tab')]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'mute');
    await playOnPage(page, [text('n', 'Napíš dátum svojho narodenia')]);
    // The switch goes back off, for the tests after this one.
    await page.click('#mute');
    assert.equal(await page.$eval('#mute', (m) => m.checked), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("takes today from the browser's local date", async () => {
    const page = await browser.newPage();
    // Far east of UTC the local date is mostly not the UTC date.
    await page.emulateTimezone('Pacific/Kiritimati');
    await page.goto(site.url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    await playOnPage(page, [
      text('a', 'PROGRAM   VLNOSKOP'),
      text('n', 'Napíš dátum svojho narodenia'),
      text('1.1.1990'), key('Enter', 'ENTER = dnešný dátum.'),
      key('Enter', 'ENTER =  o mesiac.'),
    ]);
    const today = await page.evaluate(() => {
      const d = new Date();
      return `${d.getDate()}.${d.getMonth() + 1}.${d.getFullYear()}`;
    });
    assert.equal((await mirrorRows(page))[9], `       ??? - ${today}`);
    await page.close();
  });

  it('quits with C to a cleared screen and starts again', async () => {
    const page = await openPage();
    await playOnPage(page, [text('c')]);
    await page.waitForSelector('#ended:not([hidden])', { timeout: TIMEOUT_MS });
    const rows = await waitForMirror(page, { row: 22, text: '' }, 'the cleared screen');
    assert.deepEqual(rows, new Array(25).fill(''));
    // White on black, cleared.
    const px = await canvasPixels(page, 'screen');
    assert.deepEqual([...px.subarray(0, 3)], VGA.black);
    await page.click('#restart');
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu again');
    assert.equal(await page.$eval('#ended', (e) => e.hidden), true);
    await playOnPage(page, [text('b', 'Chceš si prečítať úvodný text (A/N) ?')]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('blinks the cursor only while a key is awaited', async () => {
    const page = await openPage();
    // The underline of the menu's answer line, column 38 of row 22: lines 13
    // and 14 of the cell in the text colour, and off again.
    const underline = (on) => page.waitForFunction(
      (wantOn) => {
        const d = document.getElementById('screen').getContext('2d').getImageData(37 * 8, 21 * 16 + 13, 8, 2).data;
        let yellow = 0;
        for (let i = 0; i < d.length; i += 4) yellow += d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 85;
        return wantOn ? yellow === 16 : yellow === 0;
      },
      { timeout: TIMEOUT_MS, polling: 20 },
      on,
    );
    await underline(true);
    await underline(false);
    await underline(true);
    // After the end of the program no key is awaited: no cursor, and it stays so.
    await playOnPage(page, [text('c')]);
    await page.waitForSelector('#ended:not([hidden])', { timeout: TIMEOUT_MS });
    const blinking = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const first = c.toDataURL();
      return new Promise((resolve) => setTimeout(() => resolve(c.toDataURL() !== first), 600));
    });
    assert.equal(blinking, false, 'the screen changes after the end');
    await page.close();
  });

  it("leaves the browser's own shortcuts alone and takes the program's keys", async () => {
    const page = await openPage();
    const prevented = await page.evaluate(() => {
      const keys = document.getElementById('keys');
      const press = (init) => !keys.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
      return {
        reload: press({ key: 'r', ctrlKey: true }),
        newTab: press({ key: 't', ctrlKey: true }),
        copy: press({ key: 'c', ctrlKey: true }),
        back: press({ key: 'ArrowLeft', altKey: true }),
        tab: press({ key: 'Tab' }),
        f5: press({ key: 'F5' }),
        up: press({ key: 'ArrowUp' }),
        escape: press({ key: 'Escape' }),
        enter: press({ key: 'Enter' }),
      };
    });
    assert.deepEqual(prevented, {
      reload: false, newTab: false, copy: false, back: false, tab: false,
      f5: true, up: true, escape: true, enter: true,
    });
    await page.close();
  });

  it('remembers the mute switch and keeps nothing else', async () => {
    const page = await openPage();
    assert.equal(await page.$eval('#mute', (m) => m.checked), false);
    await page.click('#mute');
    await page.reload();
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after reloading');
    assert.equal(await page.$eval('#mute', (m) => m.checked), true);
    const stored = await page.evaluate(() => ({
      cookie: document.cookie,
      local: Object.keys(localStorage),
      session: sessionStorage.length,
    }));
    assert.deepEqual(stored, { cookie: '', local: ['vlnoskop.mute'], session: 0 });
    await page.click('#mute');
    await page.close();
  });

  it('scales the screen by whole factors of device pixels, unsmoothed', async () => {
    const page = await openPage();
    const cases = [
      { width: 800, height: 600, deviceScaleFactor: 1, factor: 1 },
      { width: 1440, height: 1000, deviceScaleFactor: 1, factor: 2 },
      { width: 1440, height: 1000, deviceScaleFactor: 1.25, factor: 2 },
      { width: 1920, height: 1300, deviceScaleFactor: 2, factor: 5 },
    ];
    for (const c of cases) {
      // A window of that size and pixel ratio, opened afresh.
      await page.setViewport(c);
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      const size = () => page.$eval('#screen', (e, dpr) => {
        const r = e.getBoundingClientRect();
        return [r.width * dpr, r.height * dpr];
      }, c.deviceScaleFactor);
      await page.waitForFunction(
        (dpr, want) => {
          const r = document.getElementById('screen').getBoundingClientRect();
          return Math.abs(r.width * dpr - want) < 0.01;
        },
        { timeout: TIMEOUT_MS },
        c.deviceScaleFactor, 640 * c.factor,
      ).catch(async () => assert.fail(`${JSON.stringify(c)}: the screen is ${await size()} device pixels`));
      const [w, h] = await size();
      assert.ok(Math.abs(h - 400 * c.factor) < 0.01, `${JSON.stringify(c)}: ${w} x ${h}`);
    }
    assert.equal(await page.$eval('#screen', (e) => getComputedStyle(e).imageRendering), 'pixelated');
    await page.close();
  });

  it('fits a phone held upright and opens its keyboard at a tap', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(site.url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    const width = await page.$eval('#screen', (c) => c.getBoundingClientRect().width);
    assert.ok(width <= 390 && width >= 300, `the screen is ${width} CSS pixels wide`);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= 390), true);
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#screen-box');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    // The keyboard takes the lower part of the window: the row being typed
    // (the menu's answer line, row 22) moves up into what is left.
    await page.setViewport({ width: 390, height: 300, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.waitForFunction(
      () => {
        const rect = document.getElementById('screen').getBoundingClientRect();
        const rowBottom = rect.top + (22 * rect.height) / 25;
        return rowBottom <= window.visualViewport.height && rowBottom - rect.height / 25 >= 0;
      },
      { timeout: TIMEOUT_MS },
    );
    // What the on-screen keyboard types arrives as text in the field.
    const cdp = await page.createCDPSession();
    await cdp.send('Input.insertText', { text: 'b' });
    await waitForMirror(page, 'Chceš si prečítať úvodný text (A/N) ?', 'the partner section');
    await page.close();
  });

  it('works opened from the disk', async () => {
    const page = await openPage(`file://${path.join(SITE, 'index.html')}`);
    await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
