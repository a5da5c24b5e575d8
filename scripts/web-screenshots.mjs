// The README's screenshots of the web edition, taken in headless Chromium:
//   docs/web.png                a desktop window, item A's first page with its
//                               results file listed below the screen
//   docs/web-phone.png          a phone held sideways (844 x 390, 3 device
//                               pixels per CSS pixel, touch), item A's first
//                               page reached by the keypad, which stands beside
//   docs/web-phone-upright.png  the same phone upright (390 x 844) at the birth
//                               date, the keypad under the screen
// Usage (after make web and cd tests/web && npm ci): node scripts/web-screenshots.mjs
import path from 'node:path';
import {
  CHART_QUESTION, MENU_ROW_22, ROOT, itemAToPage1, launchBrowser, playOnPage, serveSite, tap, waitForMirror,
} from '../tests/web/lib.mjs';

const browser = await launchBrowser();
const site = await serveSite();

// Two frames on, the box shows the last paint.
async function drawn(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

const desktop = await browser.newPage();
await desktop.setViewport({ width: 1440, height: 1000 });
await desktop.goto(site.url);
await waitForMirror(desktop, { row: 22, text: MENU_ROW_22 });
await playOnPage(desktop, itemAToPage1('výsledky.txt'));
await desktop.waitForSelector('#files-box:not([hidden])');
await drawn(desktop);
await desktop.screenshot({ path: path.join(ROOT, 'docs', 'web.png') });

const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Each phone in a profile of its own: no results file kept from the desktop.
const sideways = await (await browser.createBrowserContext()).newPage();
await sideways.setViewport({ width: 844, height: 390, isLandscape: true, ...phone });
await sideways.goto(site.url);
await waitForMirror(sideways, { row: 22, text: MENU_ROW_22 });
await playOnPage(sideways, [
  tap('A', 'PROGRAM   VLNOSKOP'),
  tap('N', 'Napíš dátum svojho narodenia'),
  tap('1.3.1995'), tap('Enter', 'ENTER = dnešný dátum.'),
  tap('1.3.1995'), tap('Enter', 'ENTER =  o mesiac.'),
  tap('5.4.1995'), tap('Enter', 'Chceš vyhľadať všetko naraz'),
  tap('A', 'zaznačiť na disk'),
  tap('N', { row: 24, text: CHART_QUESTION }),
]);
await drawn(sideways);
await sideways.screenshot({ path: path.join(ROOT, 'docs', 'web-phone.png') });

const upright = await (await browser.createBrowserContext()).newPage();
await upright.setViewport({ width: 390, height: 844, ...phone });
await upright.goto(site.url);
await waitForMirror(upright, { row: 22, text: MENU_ROW_22 });
await playOnPage(upright, [
  tap('A', 'PROGRAM   VLNOSKOP'),
  tap('N', 'Napíš dátum svojho narodenia'),
  tap('1.3.19', 'dd.mm.rrrr'),
]);
await waitForMirror(upright, '??? - 1.3.19');
await drawn(upright);
await upright.screenshot({ path: path.join(ROOT, 'docs', 'web-phone-upright.png') });

await browser.close();
site.close();
