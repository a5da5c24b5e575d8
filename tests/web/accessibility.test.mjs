// The page as assistive technology meets it, checked by axe-core on a phone
// upright and sideways, with the keypad and with the phone's keyboard open
// (where only the keys that end a name are shown): no rule broken (the
// keys named by what they show, the page's heading there for a screen
// reader where the screen takes its room).
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import { describe, it } from 'node:test';

import { TIMEOUT_MS, useBrowser } from './lib.mjs';

const ctx = useBrowser();
const AXE = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const PHONES = {
  sideways: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  upright: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

// Every rule axe-core breaks on the page as it is: its id and where.
async function violations(page) {
  // Run as the tools do, past the page's own Content-Security-Policy.
  await page.evaluate(AXE);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

describe('accessibility', () => {
  for (const [held, viewport] of Object.entries(PHONES)) for (const lang of ['sk', 'cs', 'en']) {
    it(`breaks no rule on a phone held ${held}, in ${lang}, with the keypad and with the phone's keyboard open`, async () => {
      const page = await ctx.browser.newPage();
      await page.setViewport(viewport);
      await page.goto(`${ctx.site.url}?lang=${lang}`);
      await page.waitForSelector('#screen-box[data-waits]', { timeout: TIMEOUT_MS });
      assert.deepEqual(await violations(page), [], 'with the keypad');
      await page.tap('#phone-keyboard');
      await page.waitForFunction(() => document.documentElement.classList.contains('typing'));
      assert.deepEqual(await violations(page), [], "with the phone's keyboard open");
      await page.close();
    });
  }
});
