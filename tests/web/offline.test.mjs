// The page as an installable app: served over HTTP its service worker keeps
// the site, so that with the network switched off a reload still shows the
// menu; its manifest and icons are what a browser needs to install it;
// opened from the disk it works as before, with neither.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  MENU_ROW_22, ROOT, SITE, TIMEOUT_MS, VGA, decodePalettePng, playOnPage, serveSite, tempDir, text, useBrowser,
  waitForMirror,
} from './lib.mjs';

const ctx = useBrowser();

function collectErrors(page) {
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text().slice(0, 300));
  });
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

describe('the installable app', () => {
  it('is controlled by its service worker after a reload and opens with the network off', async () => {
    const context = await ctx.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = collectErrors(page);
    try {
      await page.goto(ctx.site.url);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      // The worker has kept the site once it is active.
      await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => r.active !== null),
                                 { timeout: TIMEOUT_MS });
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu after the reload');
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL),
                   `${ctx.site.url}service_worker.js`);

      // Off for the page and for its worker (whose own fetches the page's
      // switch does not reach).
      const worker = await ctx.browser.waitForTarget(
        (t) => t.type() === 'service_worker' && t.browserContext() === context, { timeout: TIMEOUT_MS });
      for (const cdp of [await page.createCDPSession(), await worker.createCDPSession()]) {
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
        });
      }
      // The network is really off: what the site does not hold is not there.
      const missing = await page.goto(`${ctx.site.url}nie-je-na-webe.txt`).then(() => 'loaded', (e) => e.message);
      assert.match(missing, /ERR_INTERNET_DISCONNECTED|ERR_FAILED/);
      await page.goto(ctx.site.url);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu with the network off');
      await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
      const missed = errors.filter((e) => !e.includes('nie-je-na-webe'));
      assert.deepEqual(missed, []);
    } finally {
      await context.close();
    }
  });

  it('takes a new build of the site whole, and forgets the old one', async () => {
    // A copy of the site, served from its folder, changed in place as a
    // new build changes it; the worker written again as the build writes it.
    const dir = tempDir('vlnoskop-web-site-');
    fs.cpSync(SITE, dir, { recursive: true });
    const served = await serveSite(dir);
    const worker = fs.readFileSync(path.join(SITE, 'service_worker.js'), 'utf8');
    const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1].replace(/'/g, '"'));
    const version = () => /const VERSION = '([0-9a-f]+)';/.exec(fs.readFileSync(path.join(dir, 'service_worker.js'), 'utf8'))[1];
    const context = await ctx.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = collectErrors(page);
    const kept = () => page.evaluate(() => caches.keys());
    try {
      await page.goto(served.url);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => r.active !== null),
                                 { timeout: TIMEOUT_MS });
      const first = version();
      assert.deepEqual(await kept(), [`vlnoskop-${first}`]);

      const index = path.join(dir, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>VLNOSKOP', '<title>VLNOSKOP 2'));
      execFileSync('cmake', [`-DSITE_DIR=${dir}`, `-DSOURCE=${path.join(ROOT, 'src', 'web', 'service_worker.js')}`,
                             `-DFILES=${files.join(';')}`, '-P', path.join(ROOT, 'cmake', 'site_worker.cmake')]);
      const second = version();
      assert.notEqual(second, first, 'a changed file gives the site a new version');
      // The page as kept, until the browser has the new build whole.
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      assert.doesNotMatch(await page.title(), /^VLNOSKOP 2 /);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForFunction((want) => caches.keys().then((k) => k.length === 1 && k[0] === want),
                                 { timeout: TIMEOUT_MS }, `vlnoskop-${second}`);
      await page.reload();
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu of the new build');
      assert.match(await page.title(), /^VLNOSKOP 2 /);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      served.close();
    }
  });

  it('has a manifest and icons that the browser accepts for installing', async () => {
    const page = await ctx.browser.newPage();
    const errors = collectErrors(page);
    try {
      await page.goto(ctx.site.url);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => r.active !== null),
                                 { timeout: TIMEOUT_MS });
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.short_name, 'VLNOSKOP');
      assert.equal(parsed.display, 'standalone');
      assert.equal(parsed.background_color, '#111111');
      assert.equal(await page.$eval('body', (b) => getComputedStyle(b).backgroundColor), 'rgb(17, 17, 17)');
      assert.deepEqual(parsed.icons.map((i) => i.sizes), ['192x192', '512x512']);
      // Nothing stands against installing it (the worker, the icons, the
      // manifest's fields).
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
    // The icons are the menu's yellow on its blue, of their sizes.
    for (const size of [192, 512]) {
      const icon = decodePalettePng(fs.readFileSync(path.join(SITE, `icon-${size}.png`)));
      assert.deepEqual([icon.width, icon.height], [size, size]);
      const colours = new Set();
      for (let i = 0; i < icon.rgba.length; i += 4) colours.add(`${icon.rgba[i]},${icon.rgba[i + 1]},${icon.rgba[i + 2]}`);
      assert.deepEqual([...colours].sort(), [VGA.blue.join(), VGA.yellow.join()].sort());
      // The corner is the background, the centre the letter.
      const at = (x, y) => [...icon.rgba.subarray((y * size + x) * 4, (y * size + x) * 4 + 3)].join();
      assert.equal(at(0, 0), VGA.blue.join());
      const row = Math.floor(size * 0.35);
      let yellow = 0;
      for (let x = 0; x < size; x++) yellow += at(x, row) === VGA.yellow.join();
      assert.ok(yellow > size / 10, `${size}: ${yellow} yellow pixels across the letter`);
    }
  });

  it('works from the disk as before: no worker, no manifest, no error', async () => {
    const page = await ctx.browser.newPage();
    const errors = collectErrors(page);
    try {
      await page.goto(`file://${path.join(SITE, 'index.html')}`);
      await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
      await playOnPage(page, [text('a', 'PROGRAM   VLNOSKOP')]);
      const state = await page.evaluate(() => ({
        controlled: navigator.serviceWorker?.controller ?? null,
        manifest: document.querySelector('link[rel=manifest]') !== null,
      }));
      assert.deepEqual(state, { controlled: null, manifest: false });
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});
