// Figures of the web edition (a benchmark, never a test):
//   - the size of the site, plain and gzip-compressed (targets: 1 MiB, 400 KiB);
//   - navigation to the painted menu in headless Chromium on 127.0.0.1, the
//     median of 10 fresh visits (target: under 300 ms);
//   - the widest partner search walk in WebAssembly under Node against the
//     native benchmark's figure of the same run (target: within 3 x);
//   - the tab's memory (the JS heap from CDP Performance.getMetrics, the
//     renderer process's resident and peak size) at the menu and after the
//     widest partner search answered key by key in the page, and the time
//     from each key to the painted next match.
// VLNOSKOP_WEB_SITE names another site folder to measure (an older build).
// Run by make web-bench, after the web and the bench builds.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { ROOT, SITE as BUILT_SITE, launchBrowser, serveSite } from '../../tests/web/lib.mjs';

const SITE = process.env.VLNOSKOP_WEB_SITE || BUILT_SITE;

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
const site = await serveSite(SITE);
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
console.log(`navigation to the painted menu: median ${median(times).toFixed(0)} ms of 10 ` +
            `(${times.map((t) => t.toFixed(0)).join(', ')}; target < 300)`);

// ---- the tab's memory over the widest search, answered key by key ------------------
// The renderer processes' resident and peak sizes from /proc (the page's is
// the largest: the others hold no page), and the JS heap of the page.
async function tabMemory(browserCdp, pageCdp) {
  const { metrics } = await pageCdp.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
  let rss = 0, peak = 0;
  for (const p of processInfo.filter((q) => q.type === 'renderer')) {
    let status;
    try {
      status = fs.readFileSync(`/proc/${p.id}/status`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const kb = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status)?.[1] ?? 0);
    if (kb('VmRSS') > rss) {
      rss = kb('VmRSS');
      peak = kb('VmHWM');
    }
  }
  return { heapUsed: metric('JSHeapUsedSize'), heapTotal: metric('JSHeapTotalSize'), rss: rss * 1024, peak: peak * 1024 };
}
const mib = (b) => `${(b / 1048576).toFixed(1)} MiB`;
const showMemory = (what, m) => console.log(
  `tab memory ${what}: JS heap ${mib(m.heapUsed)} used of ${mib(m.heapTotal)}, ` +
  `renderer ${mib(m.rss)} resident, peak ${mib(m.peak)}`);

{
  const context = await (browser.createBrowserContext?.() ?? browser.createIncognitoBrowserContext());
  const page = await context.newPage();
  // The key's time as the page receives it, and the first frame after the
  // next match (or the question after the last one) has reached the mirror.
  await page.evaluateOnNewDocument(() => {
    window.benchKeyMs = [];
    window.benchShownMs = [];  // the match on the canvas and in the mirror
    window.benchPaintedMs = [];  // and the frame that shows it
    window.addEventListener('keydown', () => window.benchKeyMs.push(performance.now()), true);
    let last = '';
    new MutationObserver(() => {
      const rows = document.querySelectorAll('#mirror > div');
      if (rows.length !== 25 || window.benchKeyMs.length === 0) return;
      const now = rows[3].textContent + rows[5].textContent;
      if (now === last) return;
      last = now;
      window.benchShownMs.push(performance.now());
      requestAnimationFrame(() => window.benchPaintedMs.push(performance.now()));
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const pageCdp = await page.createCDPSession();
  await pageCdp.send('Performance.enable');
  const browserCdp = await browser.target().createCDPSession();
  const mirrorHas = (want) => page.waitForFunction(
    (w) => [...document.querySelectorAll('#mirror > div')].some((d) => d.textContent.includes(w)),
    { timeout: 60000, polling: 'mutation' }, want);
  await page.goto(site.url);
  await page.waitForFunction((row22) => document.querySelectorAll('#mirror > div')[21]?.textContent === row22,
                             { timeout: 20000, polling: 'mutation' }, MENU_ROW_22);
  showMemory('at the menu', await tabMemory(browserCdp, pageCdp));
  const FINAL = 'Chceš ešte pokračovať vo Výpočte Vhodnosti Partnerov';
  const search = [
    ['b', 'Ženu alebo Muža'], ['z', 'Kedy sa narodil muž'], ['1.1.-32768\r', 'Akú zhodu chceš zistiť'],
    ['d', 'minimálnu zhodu'], ['100\r', 'začiatočný dátum'], ['1.1.-32768\r', 'konečný  dátum'],
    ['31.12.32767\r', 'stlač klávesu'],
  ];
  // The search from its first question, then a key at every match, each
  // after the match before it is painted; the delays of that pass.
  async function searchKeyByKey(steps) {
    for (const [keys, then] of steps) {
      await page.keyboard.type(keys);
      await mirrorHas(then);
    }
    // Once the frame of the first match has been counted, counting starts.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
      window.benchKeyMs.length = 0;
      window.benchShownMs.length = 0;
      window.benchPaintedMs.length = 0;
      resolve();
    }))));
    let matches = 1;
    let heapPeak = 0;
    for (;;) {
      const done = await page.evaluate(() => window.benchPaintedMs.length);
      await page.keyboard.press('x');
      const more = await page.waitForFunction(
        (n, final) => {
          if (window.benchPaintedMs.length <= n) return false;
          const rows = [...document.querySelectorAll('#mirror > div')].map((d) => d.textContent);
          return rows.some((r) => r.includes(final)) ? 'end' : 'match';
        },
        { timeout: 60000, polling: 'raf' }, done, FINAL).then((h) => h.jsonValue());
      if (more === 'end') break;
      matches++;
      if (matches % 100 === 0) heapPeak = Math.max(heapPeak, (await tabMemory(browserCdp, pageCdp)).heapUsed);
    }
    const { keysMs, shownMs, paintedMs } = await page.evaluate(() => ({
      keysMs: window.benchKeyMs, shownMs: window.benchShownMs, paintedMs: window.benchPaintedMs,
    }));
    const since = (ts) => ts.map((t, i) => t - keysMs[i]).filter((d) => Number.isFinite(d));
    return { matches, heapPeak, delays: since(paintedMs), shown: since(shownMs) };
  }
  const passes = [
    ['the widest search', [['b', 'úvodný text'], ['n', 'zaznačiť na disk'], ['n', 'použiť na :'], ...search]],
    // The same search again in the same run: memory that a search leaves
    // behind would show as growth here.
    ['the same search again', [['a', 'použiť na :'], ...search]],
  ];
  let delays = [];
  let shown = [];
  for (const [what, steps] of passes) {
    const pass = await searchKeyByKey(steps);
    const after = await tabMemory(browserCdp, pageCdp);
    showMemory(`after ${what} (${pass.matches} matches answered key by key)`, after);
    console.log(`  JS heap's largest sample on the way (every 100 matches): ${mib(Math.max(pass.heapPeak, after.heapUsed))}`);
    delays = delays.concat(pass.delays);
    shown = shown.concat(pass.shown);
  }
  const spread = (what, xs) => {
    const sorted = [...xs].sort((a, b) => a - b);
    console.log(`${what}: median ${median(xs).toFixed(1)} ms, ` +
                `90th percentile ${sorted[Math.floor(sorted.length * 0.9)].toFixed(1)} ms, ` +
                `largest ${sorted[sorted.length - 1].toFixed(1)} ms (${xs.length} keys)`);
  };
  spread('key to the next match on the canvas and in the mirror', shown);
  spread('key to the painted next match (its frame)', delays);
  await context.close();
}
await browser.close();
site.close();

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
