// The keyboard: special keys as 0 and their scan codes, the browser's own
// shortcuts left alone, the keys back with the program after a control.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  NativeRun, TIMEOUT_MS, key, play, playOnPage, tempDir, text, useBrowser,
} from './lib.mjs';

const ctx = useBrowser();

describe('the keys', () => {
  it('gives the special keys as 0 and their scan codes, as the terminal edition does', async () => {
    const page = await ctx.openPage();
    const native = new NativeRun(tempDir('vlnoskop-web-keys-'));
    try {
      const steps = [
        text('a', 'PROGRAM   VLNOSKOP'),
        text('n', 'Napíš dátum svojho narodenia'),
      ];
      // In a date line a special key leaves its scan code's character.
      const keys = ['F1', 'F4', 'F10', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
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
      // 0 shows as a blank, then the scan code: F1 ";", F4 ">", F10 "D", the
      // arrows "H P K M", Home "G", End "O", PgUp "I", PgDn "Q", Ins "R", Del
      // "S"; Escape 27 as its PC glyph.
      assert.equal(shown, '       ??? -  ; > D H P K M G O I Q R S←x');
    } finally {
      native.close();
      await page.close();
    }
  });


  it('gives the keys back to the program after the mute switch', async () => {
    const page = await ctx.openPage();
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


  // Reload (F5), full screen (F11) and the browser's tools (F12) stay the
  // browser's; the other function keys are the program's.
  it("leaves the browser's own shortcuts alone and takes the program's keys", async () => {
    const page = await ctx.openPage();
    const prevented = await page.evaluate(() => {
      const keys = document.getElementById('keys');
      const press = (init) => !keys.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
      return {
        reload: press({ key: 'r', ctrlKey: true }),
        newTab: press({ key: 't', ctrlKey: true }),
        copy: press({ key: 'c', ctrlKey: true }),
        back: press({ key: 'ArrowLeft', altKey: true }),
        // AltGr, which some systems send as Ctrl+Alt, types its character.
        ctrlAlt: press({ key: '@', ctrlKey: true, altKey: true }),
        altGr: press({ key: '@', ctrlKey: true, altKey: true, modifierAltGraph: true }),
        tab: press({ key: 'Tab' }),
        f5: press({ key: 'F5' }),
        f11: press({ key: 'F11' }),
        f12: press({ key: 'F12' }),
        f1: press({ key: 'F1' }),
        up: press({ key: 'ArrowUp' }),
        escape: press({ key: 'Escape' }),
        enter: press({ key: 'Enter' }),
      };
    });
    assert.deepEqual(prevented, {
      reload: false, newTab: false, copy: false, back: false, ctrlAlt: false, altGr: true, tab: false,
      f5: false, f11: false, f12: false, f1: true, up: true, escape: true, enter: true,
    });
    await page.close();
  });


  it("marks the typing field's focus at least 3:1 against the page", async () => {
    const page = await ctx.openPage();
    await page.focus('#keys');
    const mark = await page.evaluate(() => {
      const box = getComputedStyle(document.getElementById('screen-box'));
      return { style: box.outlineStyle, width: parseFloat(box.outlineWidth), colour: box.outlineColor,
               page: getComputedStyle(document.body).backgroundColor };
    });
    const rgb = (c) => c.match(/\d+/g).slice(0, 3).map(Number);
    // WCAG's relative luminance and contrast ratio.
    const lum = (c) => {
      const [r, g, b] = rgb(c).map((v) => {
        const s = v / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [hi, lo] = [lum(mark.colour), lum(mark.page)].sort((a, b) => b - a);
    const ratio = (hi + 0.05) / (lo + 0.05);
    assert.notEqual(mark.style, 'none', JSON.stringify(mark));
    assert.ok(mark.width >= 2, JSON.stringify(mark));
    assert.ok(ratio >= 3, `the focus mark is ${ratio.toFixed(2)} : 1 (${JSON.stringify(mark)})`);
    // Away from the field, no mark.
    await page.evaluate(() => document.getElementById('keys').blur());
    assert.equal(await page.$eval('#screen-box', (b) => getComputedStyle(b).outlineStyle), 'none');
    await page.close();
  });
});
