// Figures of the web edition (a benchmark, never a test):
//   - the size of the site, plain and gzip-compressed (targets: 1 MiB, 400 KiB);
//   - navigation to the painted menu in headless Chromium on 127.0.0.1, the
//     median of 10 fresh visits (target: under 300 ms);
//   - the widest partner search walk in WebAssembly under Node against the
//     native benchmark's figure of the same run (target: within 3 x).
// Run by make web-bench, after the web and the bench builds.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { ROOT, SITE, launchBrowser, serveSite } from '../../tests/web/lib.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// ---- size -------------------------------------------------------------------
let bytes = 0;
let gzipped = 0;
for (const name of fs.readdirSync(SITE)) {
  const data = fs.readFileSync(path.join(SITE, name));
  bytes += data.length;
  gzipped += zlib.gzipSync(data, { level: 9 }).length;
}
console.log(`site: ${(bytes / 1024).toFixed(1)} KiB (limit 1024), gzip ${(gzipped / 1024).toFixed(1)} KiB (limit 400)`);

// ---- navigation to the painted menu -------------------------------------------
// The first frame after the menu's answer line has reached the mirror (which
// the page fills right after putting the menu on the canvas), in the page's
// own clock from the start of the navigation.
const MENU_ROW_22 = '*                           ???   -                                           *';
const browser = await launchBrowser();
const site = await serveSite();
const times = [];
for (let i = 0; i < 10; i++) {
  const context = await (browser.createBrowserContext?.() ?? browser.createIncognitoBrowserContext());
  const page = await context.newPage();
  await page.evaluateOnNewDocument((row22) => {
    new MutationObserver((_, observer) => {
      const rows = document.querySelectorAll('#mirror > div');
      if (rows.length === 25 && rows[21].textContent === row22) {
        observer.disconnect();
        requestAnimationFrame(() => {
          window.menuPaintedMs = performance.now();
        });
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  }, MENU_ROW_22);
  await page.goto(site.url);
  await page.waitForFunction(() => window.menuPaintedMs !== undefined, { timeout: 20000 });
  times.push(await page.evaluate(() => window.menuPaintedMs));
  await context.close();
}
await browser.close();
site.close();
console.log(`navigation to the painted menu: median ${median(times).toFixed(0)} ms of 10 ` +
            `(${times.map((t) => t.toFixed(0)).join(', ')}; target < 300)`);

// ---- the partner search walk ------------------------------------------------------
const wasmOut = execFileSync('node', [path.join(ROOT, 'build-web', 'bench', 'vlnoskop_web_bench.js'), '21'],
                             { encoding: 'utf8' });
const wasmMs = Number(/search_walk_ms ([\d.]+)/.exec(wasmOut)[1]);
const nativeJson = JSON.parse(execFileSync(path.join(ROOT, 'build-bench', 'bench', 'vlnoskop_bench'), [
  '--benchmark_filter=BM_PartnerSearch_WidestRange', '--benchmark_repetitions=21',
  '--benchmark_report_aggregates_only=true', '--benchmark_format=json',
], { encoding: 'utf8' }));
const nativeMedian = nativeJson.benchmarks.find((b) => b.aggregate_name === 'median');
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1000 };
const nativeMs = nativeMedian.real_time * toMs[nativeMedian.time_unit];
console.log(`widest partner search walk: WebAssembly under Node ${wasmMs.toFixed(0)} ms, ` +
            `native ${nativeMs.toFixed(0)} ms, ratio ${(wasmMs / nativeMs).toFixed(2)} (target within 3)`);
