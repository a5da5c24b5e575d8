// Paints without garbage: the page makes its canvas images once, and a paint
// puts onto the canvas only the block of cells that changed, while the
// screen stays the same as a whole paint of it.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  CHART_QUESTION, MENU_ROW_22, canvasPixels, chartShown, key, playOnPage, text, useBrowser,
  waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

describe('painting', () => {
  it('makes no image per paint and puts only the changed cells onto the canvas', async () => {
    const page = await ctx.browser.newPage();
    // Every image the page makes, and every block it puts onto the text
    // screen's canvas.
    await page.evaluateOnNewDocument(() => {
      window.imagesMade = 0;
      window.textPuts = [];
      const Made = window.ImageData;
      window.ImageData = class extends Made {
        constructor(...args) {
          super(...args);
          window.imagesMade++;
        }
      };
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, ...dirty) {
        if (this.canvas.id === 'screen') {
          window.textPuts.push(dirty.length === 4 ? dirty : [0, 0, image.width, image.height]);
        }
        return put.call(this, image, dx, dy, ...dirty);
      };
    });
    await page.goto(ctx.site.url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    const madeAtStart = await page.evaluate(() => window.imagesMade);
    assert.ok(madeAtStart <= 2, `${madeAtStart} images made for the start`);

    await playOnPage(page, [
      text('a', 'PROGRAM   VLNOSKOP'),
      text('n', 'Napíš dátum svojho narodenia'),
    ]);
    // A digit typed at the date question paints its own cell (and the
    // cursor's), not the screen.
    await page.evaluate(() => {
      window.textPuts.length = 0;
    });
    await playOnPage(page, [text('1', { row: 6, text: '       ??? - 1' })]);
    const puts = await page.evaluate(() => window.textPuts);
    assert.ok(puts.length > 0, 'nothing was painted');
    for (const [x, y, w, h] of puts) {
      assert.ok(w <= 16 && h === 16 && y === 5 * 16, `a block of ${w} x ${h} at ${x},${y} for one digit`);
    }

    // Through item A to its chart and back, many paints: still no new image.
    await playOnPage(page, [
      text('.3.1995'), key('Enter', 'ENTER = dnešný dátum.'),
      text('1.3.1995'), key('Enter', 'ENTER =  o mesiac.'),
      text('5.4.1995'), key('Enter', 'Chceš vyhľadať všetko naraz'),
      text('a', 'zaznačiť na disk'),
      text('n', { row: 24, text: CHART_QUESTION }),
      text('a'),
    ]);
    await chartShown(page);
    await playOnPage(page, [text('x')]);
    await waitForMirror(page, { row: 24, text: CHART_QUESTION }, 'the summary after the chart');
    assert.equal(await page.evaluate(() => window.imagesMade), madeAtStart);

    // The blocks have built the whole screen: every cell that the mirror
    // shows blank is all one colour, every other cell is not (the cursor's
    // two lines left out).
    const px = await canvasPixels(page, 'screen');
    const rows = await page.$$eval('#mirror > div', (divs) => divs.map((d) => d.textContent));
    for (let row = 0; row < 25; row++) {
      for (let col = 0; col < 80; col++) {
        const ch = rows[row][col] ?? ' ';
        const colours = new Set();
        for (let y = 0; y < 16; y++) {
          if (y === 13 || y === 14) continue;
          for (let x = 0; x < 8; x++) {
            const i = ((row * 16 + y) * 640 + col * 8 + x) * 4;
            colours.add(`${px[i]},${px[i + 1]},${px[i + 2]}`);
          }
        }
        assert.equal(colours.size === 1, ch === ' ', `cell ${col + 1},${row + 1} ("${ch}") has ${colours.size} colours`);
      }
    }
    await page.close();
  });
});
