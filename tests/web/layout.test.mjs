// The screen in the window: one 4:3 box for the text screen and the chart,
// fitted into what the header, the switch and the files list leave, never
// scrolling; drawn sharp bilinear at the display's own pixels, so that no
// scan line is lost below 1x.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  CHART_QUESTION, MENU_ROW_22, TIMEOUT_MS, chartShown, itemAToPage1, key, playOnPage, text, useBrowser,
  waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

// Where the box and the page stand, once the box has been fitted to the
// window and drawn at its own device pixels.
async function layout(page) {
  // Resize observers run before a frame is drawn: two frames on, the box
  // has been fitted and drawn.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.waitForFunction(
    () => {
      const v = document.getElementById('view');
      const r = v.getBoundingClientRect();
      return Math.abs(v.width - r.width * devicePixelRatio) < 1.01 &&
        Math.abs(v.height - r.height * devicePixelRatio) < 1.01;
    },
    { timeout: TIMEOUT_MS },
  );
  return page.evaluate(() => {
    const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return {
      box: rect('view'),
      files: document.getElementById('files-box').hidden ? null : rect('files-box'),
      mute: rect('mute'),
      scrollW: document.documentElement.scrollWidth,
      scrollH: document.documentElement.scrollHeight,
      innerW: window.innerWidth,
      innerH: window.innerHeight,
    };
  });
}

function assertInside(l, what) {
  assert.ok(l.scrollW <= l.innerW && l.scrollH <= l.innerH, `${what}: the page scrolls: ${JSON.stringify(l)}`);
  assert.ok(l.box.left >= 0 && l.box.top >= 0 && l.box.right <= l.innerW && l.box.bottom <= l.innerH,
            `${what}: the box leaves the window: ${JSON.stringify(l)}`);
  assert.ok(Math.abs(l.box.width / l.box.height - 4 / 3) < 0.01, `${what}: the box is not 4:3`);
}

// One cell of the screen as shown, once the view has been drawn: for each of
// the view's pixels across the cell, how far it is from the background blue
// (0,0,170) to the text yellow (255,255,85), by its red (0 to 1).
async function cellAsShown(page, col, row) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate((c, r) => {
    const v = document.getElementById('view');
    const x0 = Math.floor((v.width * (c - 1)) / 80), x1 = Math.ceil((v.width * c) / 80);
    const y0 = Math.floor((v.height * (r - 1)) / 25), y1 = Math.ceil((v.height * r) / 25);
    const d = v.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const red = [];
    for (let i = 0; i < d.length; i += 4) red.push(d[i] / 255);
    return { w: x1 - x0, h: y1 - y0, red };
  }, col, row);
}

// The most yellow of each of the cell's rows of view pixels.
function rowMaxima(cell) {
  const rows = [];
  for (let y = 0; y < cell.h; y++) rows.push(Math.max(...cell.red.slice(y * cell.w, (y + 1) * cell.w)));
  return rows;
}

// Where (1-based) a character of a text on the screen stands.
async function placeOf(page, textOnScreen, ch) {
  const rows = await waitForMirror(page, textOnScreen);
  const row = rows.findIndex((r) => r.includes(textOnScreen));
  return { col: rows[row].indexOf(ch, rows[row].indexOf(textOnScreen)) + 1, row: row + 1 };
}

describe('the screen in the window', () => {
  it('fits one box for the text screen and the chart into windows of common sizes, without scrolling', async () => {
    const page = await ctx.openPage();
    // Item A with a results file: the files list is on the page too.
    await playOnPage(page, itemAToPage1('box.txt'));
    await page.waitForSelector('#files-box:not([hidden])', { timeout: TIMEOUT_MS });
    const sizes = [[1920, 955], [1400, 1000], [1400, 860], [1280, 720], [1024, 600], [640, 480]];
    for (const [width, height] of sizes) {
      const what = `${width} x ${height}`;
      await page.setViewport({ width, height });
      const textBox = await layout(page);
      assertInside(textBox, `${what}, the text screen`);
      // The box takes the room there is: as wide as the window lets it, or
      // up to the switch and the files list below it.
      const below = Math.min(textBox.mute.top, textBox.files?.top ?? Infinity);
      assert.ok(textBox.box.bottom <= below, `${what}: the box covers the switch or the files: ${JSON.stringify(textBox)}`);
      assert.ok(textBox.box.width >= width - 40 || below - textBox.box.bottom < 40,
                `${what}: the box leaves room unused: ${JSON.stringify(textBox)}`);

      await playOnPage(page, [text('a')]);
      await chartShown(page);
      const chartBox = await layout(page);
      assertInside(chartBox, `${what}, the chart`);
      assert.deepEqual(chartBox.box, textBox.box, `${what}: the chart's box differs from the text screen's`);
      await page.click('#screen-box');
      await waitForMirror(page, { row: 24, text: CHART_QUESTION }, 'the summary after the chart');
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('shows every scan line below 1x, smoothed, and keeps the canvases at their own size', async () => {
    for (const [width, height] of [[480, 400], [560, 420], [390, 600]]) {
      const what = `${width} x ${height}`;
      const page = await ctx.openPage(undefined, { width, height });
      const l = await layout(page);
      assert.ok(l.box.width < 640, `${what}: the box is ${l.box.width} wide`);
      // The menu's "-" of "???   -" is one scan line of the font:
      // it is still there.
      const d = await placeOf(page, '???   -', '-');
      const dash = rowMaxima(await cellAsShown(page, d.col, d.row));
      assert.ok(Math.max(...dash) > 0.4, `${what}: the dash is gone: ${dash}`);
      // The "=" of "ENTER = dnešný dátum." is two scan lines with two
      // blank ones between them: both are seen, apart.
      await playOnPage(page, [
        text('a', 'PROGRAM   VLNOSKOP'),
        text('n', 'Napíš dátum svojho narodenia'),
        text('1.3.1995'), key('Enter', 'ENTER = dnešný dátum.'),
      ]);
      const e = await placeOf(page, 'ENTER = dnešný', '=');
      const eq = rowMaxima(await cellAsShown(page, e.col, e.row));
      const peaks = eq.filter((v, i) => v > 0.3 && (i === 0 || v >= eq[i - 1]) && (i === eq.length - 1 || v > eq[i + 1]));
      assert.equal(peaks.length, 2, `${what}: the "=" shows as ${peaks.length} lines: ${eq.map((v) => v.toFixed(2))}`);
      assert.equal(await page.$eval('#screen', (c) => `${c.width}x${c.height}`), '640x400');
      assert.equal(await page.$eval('#chart', (c) => `${c.width}x${c.height}`), '640x480');
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  it('enlarges by whole factors first and smooths only the fraction left', async () => {
    // At 2560 x 1440 the box is about 1750 x 1310 device pixels: the text
    // screen 3x down by nearest neighbour, then smoothed by the 1.1 left. An
    // edge between a glyph and the background therefore blends over at most
    // two view pixels down a column (smoothing all of the 3.3x would blend
    // over three or four; no smoothing, over none).
    const page = await ctx.openPage(undefined, { width: 2560, height: 1440 });
    const l = await layout(page);
    assert.ok(l.box.height >= 1200 && l.box.height < 1600, JSON.stringify(l.box));
    const cell = await cellAsShown(page, 33, 8);  // the "V" of the title
    // The column through the middle of a stroke (its longest run of pure
    // yellow), and the blends at the stroke's top edge in it.
    let best = { x: 0, start: 0, len: 0 };
    for (let x = 0; x < cell.w; x++) {
      for (let y = 0, run = 0; y < cell.h; y++) {
        run = cell.red[y * cell.w + x] >= 0.96 ? run + 1 : 0;
        if (run > best.len) best = { x, start: y - run + 1, len: run };
      }
    }
    let longest = 0;
    for (let y = best.start - 1; y >= 0 && cell.red[y * cell.w + best.x] > 0.04; y--) longest++;
    const blends = cell.red.filter((v) => v > 0.04 && v < 0.96).length;
    assert.ok(blends > 0, 'nothing smoothed');
    assert.ok(longest <= 2, `an edge blends over ${longest} pixels`);
    await page.close();
  });

  it("draws the picture at the display's own pixels, on a phone's dense display too", async () => {
    // A browser imitating a phone's density counts the canvas's device
    // pixels in CSS pixels: the picture must still be drawn at the density.
    const viewports = {
      'a phone sideways': { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
      'a phone upright': { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      'a desktop': { width: 1400, height: 860 },
      'a desktop at 2x': { width: 1280, height: 720, deviceScaleFactor: 2 },
    };
    for (const [what, viewport] of Object.entries(viewports)) {
      const page = await ctx.openPage(undefined, viewport);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const v = await page.$eval('#view', (c) => {
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio };
      });
      assert.equal(v.dpr, viewport.deviceScaleFactor ?? 1, what);
      assert.ok(v.cssW > 100, `${what}: ${JSON.stringify(v)}`);
      assert.ok(Math.abs(v.width - v.cssW * v.dpr) <= 1 && Math.abs(v.height - v.cssH * v.dpr) <= 1,
                `${what}: the view's canvas is not its CSS size times the pixel ratio: ${JSON.stringify(v)}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  it('fits a phone upright with its keyboard open: the whole screen above the keyboard', async () => {
    const page = await ctx.openPage(undefined, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.tap('#phone-keyboard');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
    assert.equal(await page.$eval('#keys', (k) => k.inputMode), 'text');
    // The keyboard takes the lower part of the window (the phone's screen
    // stays upright): the screen moves and shrinks into what is left, every
    // row of it.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setDeviceMetricsOverride', {
      width: 390, height: 300, deviceScaleFactor: 3, mobile: true, screenWidth: 390, screenHeight: 844,
    });
    const l = await page.waitForFunction(
      () => {
        const r = document.getElementById('view').getBoundingClientRect();
        return r.top >= 0 && r.bottom <= window.visualViewport.height ? r.toJSON() : false;
      },
      { timeout: TIMEOUT_MS },
    ).then((h) => h.jsonValue());
    assert.ok(l.height > 100, JSON.stringify(l));
    // What the phone's keyboard types arrives as text in the field.
    await cdp.send('Input.insertText', { text: 'b' });
    await waitForMirror(page, 'Chceš si prečítať úvodný text (A/N) ?', 'the partner section');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it('fits a phone sideways with its keyboard open: the keys that end the name a finger high, all in view', async () => {
    const page = await ctx.openPage(undefined, { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
    await page.tap('#phone-keyboard');
    // The keyboard leaves 175 CSS pixels of the window.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setDeviceMetricsOverride', {
      width: 844, height: 175, deviceScaleFactor: 3, mobile: true, screenWidth: 844, screenHeight: 390,
    });
    await page.waitForFunction(() => window.innerHeight === 175, { timeout: TIMEOUT_MS });
    const keys = await page.$$eval('#keypad button', (bs) => bs.filter((b) => b.checkVisibility()).map((b) => {
      const r = b.getBoundingClientRect();
      return { key: b.dataset.key || b.id, height: r.height, top: r.top, bottom: r.bottom };
    }));
    assert.deepEqual(keys.map((k) => k.key).sort(), ['Backspace', 'Enter', 'phone-keyboard']);
    for (const k of keys) {
      assert.ok(k.height >= 44 && k.top >= 0 && k.bottom <= 175, JSON.stringify(k));
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
