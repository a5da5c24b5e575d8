// The screen in the window: its scale, and a phone held upright.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  MENU_ROW_22, TIMEOUT_MS, useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

describe('the screen in the window', () => {
  it('scales the screen by whole factors of device pixels, unsmoothed', async () => {
    const page = await ctx.openPage();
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
    const page = await ctx.browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(ctx.site.url);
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

});
