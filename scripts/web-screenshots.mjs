// The README's screenshots of the web edition, taken in headless Chromium:
//   docs/web.png        a desktop window, item A's first page with its
//                       results file listed below the screen
//   docs/web-phone.png  a phone held upright (390 x 844, 3 device pixels per
//                       CSS pixel), the menu
// Usage (after make web and cd tests/web && npm ci): node scripts/web-screenshots.mjs
import path from 'node:path';
import { ROOT, key, launchBrowser, playOnPage, serveSite, text, waitForMirror } from '../tests/web/lib.mjs';

const MENU_ROW_22 = '*                           ???   -                                           *';
const browser = await launchBrowser();
const site = await serveSite();

const desktop = await browser.newPage();
await desktop.setViewport({ width: 1440, height: 1000 });
await desktop.goto(site.url);
await waitForMirror(desktop, { row: 22, text: MENU_ROW_22 });
await playOnPage(desktop, [
  text('a', 'PROGRAM   VLNOSKOP'),
  text('n', 'Napíš dátum svojho narodenia'),
  text('1.3.1995'), key('Enter', 'ENTER = dnešný dátum.'),
  text('1.3.1995'), key('Enter', 'ENTER =  o mesiac.'),
  text('5.4.1995'), key('Enter', 'Chceš vyhľadať všetko naraz'),
  text('a', 'zaznačiť na disk'),
  text('a', 'Napíš meno súboru :'),
  text('výsledky.txt'), key('Enter', 'Chceš si pozrieť grafické zobrazenie'),
]);
await desktop.waitForSelector('#files-box:not([hidden])');
await desktop.screenshot({ path: path.join(ROOT, 'docs', 'web.png') });

const phone = await browser.newPage();
await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
await phone.goto(site.url);
await waitForMirror(phone, { row: 22, text: MENU_ROW_22 });
await phone.screenshot({ path: path.join(ROOT, 'docs', 'web-phone.png') });

await browser.close();
site.close();
