// Menu item B on the page against the native binary in tmux, with the same
// keys: the couple, the child sex table and a search, its results file byte
// for byte.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  MENU_ROW_22, NativeRun, compose, download, downloadsInto, key, mirrorRows, play, rowsMatch, tempDir, text,
  useBrowser, waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

describe('menu item B', () => {
  it('runs item B: a couple, the child sex table and a search with two matches, its file equal to the native one', async () => {
    const page = await ctx.openPage();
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

});
