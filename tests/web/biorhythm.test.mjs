// Menu item A on the page against the native binary in tmux, with the same
// keys in the same run: screens row for row, the results file byte for
// byte, the chart pixel for pixel against its golden image.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  CHART_QUESTION, DATA, MENU_ROW_22, NativeRun, canvasPixels, chartKey, chartShown, decodePalettePng,
  download, downloadsInto, itemAToPage1, key, mirrorRows, paste, play, playOnPage, rowsMatch, tempDir, text,
  useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

describe('menu item A', () => {
  it('runs item A with a results file equal to the native one, the chart and an arrow key at it', async () => {
    const page = await ctx.openPage();
    const dir = tempDir('vlnoskop-web-a-');
    const native = new NativeRun(dir);
    const name = 'výsledky_ľščťžýáíéňô.txt';
    try {
      // A letter the code page lacks is not taken.
      await play(page, native, itemAToPage1(name.replace('_', '_€')));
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
    const page = await ctx.openPage();
    // 5 March 2026, 12345 days after the birth: the golden chart's days.
    await playOnPage(page, [
      text('a', 'PROGRAM   VLNOSKOP'),
      text('n', 'Napíš dátum svojho narodenia'),
      // A paste types its first line in; its line end is not an Enter.
      paste('17.5.1992\n31.12.1999\n', { row: 6, text: '       ??? - 17.5.1992' }),
      key('Enter', 'ENTER = dnešný dátum.'),
      text('5.3.2026'), key('Enter', 'ENTER =  o mesiac.'),
      key('Enter', 'Chceš vyhľadať všetko naraz'),
      text('a', 'zaznačiť na disk'),
      text('n', { row: 24, text: CHART_QUESTION }),
      text('a'),
    ]);
    await chartShown(page);
    assert.equal(await page.$eval('#chart', (c) => `${c.width}x${c.height}`), '640x480');
    // The picture is named by what it shows and what to do next.
    assert.equal(await page.$eval('#view', (v) => v.getAttribute('aria-label')),
                 'Graf biorytmov: fyzický, citový a intelektuálny cyklus; pokračuj ľubovoľnou klávesou alebo ťuknutím');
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

});
