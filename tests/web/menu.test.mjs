// The page as it opens: the menu in the mirror and on the canvas, today's
// date, the end of the program and a new start, the cursor, the mute switch
// kept, and the page opened from the disk.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  MENU_ROW_22, SITE, TIMEOUT_MS, VGA, canvasPixels, key, mirrorRows, playOnPage, rowsMatch, text, useBrowser,
  waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

describe("the page's start and end", () => {
  it('shows the menu in the mirror and on the canvas, and asks nothing after loading', async () => {
    const page = await ctx.browser.newPage();
    const requests = [];
    let loaded = false;
    page.on('request', (r) => {
      if (loaded) requests.push(r.url());
    });
    await page.goto(ctx.site.url, { waitUntil: 'load' });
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
    // Only what the browser reads to offer the page as an app: its manifest
    // and icon, from the page's own folder.
    const app = new Set(['manifest.webmanifest', 'icon-192.png', 'icon-512.png'].map((f) => ctx.site.url + f));
    assert.deepEqual(requests.filter((u) => !app.has(u)), []);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });


  it("takes today from the browser's local date", async () => {
    const page = await ctx.browser.newPage();
    // Far east of UTC the local date is mostly not the UTC date.
    await page.emulateTimezone('Pacific/Kiritimati');
    await page.goto(ctx.site.url);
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
    const page = await ctx.openPage();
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
    const page = await ctx.openPage();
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


  it('remembers the mute switch and keeps nothing else', async () => {
    const page = await ctx.openPage();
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


  it("names the screen's text by the name of the region that holds it", async () => {
    const page = await ctx.openPage();
    const { view, mirror } = await page.evaluate(() => ({
      view: document.getElementById('view').getAttribute('aria-label'),
      mirror: document.getElementById('mirror').getAttribute('aria-label'),
    }));
    assert.equal(mirror, 'Text obrazovky');
    assert.equal(view, `Obrazovka programu VLNOSKOP, 80 × 25 znakov; jej text je pod ňou, v časti ${mirror}`);
    await page.close();
  });

  it('works opened from the disk', async () => {
    const page = await ctx.openPage(`file://${path.join(SITE, 'index.html')}`);
    await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
