// Helpers for driving the web edition in Debian's Chromium (headless, through
// puppeteer-core) and the native binary in tmux with the same keys, so that
// the two editions' screens and results files can be compared.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(here, '../..');
// The site under test (another build's with VLNOSKOP_SITE).
export const SITE = process.env.VLNOSKOP_SITE || path.join(ROOT, 'build-web', 'site');
export const NATIVE_BIN = process.env.VLNOSKOP_BINARY || path.join(ROOT, 'build', 'vlnoskop');
export const DATA = path.join(ROOT, 'tests', 'data');
// Every wait gives up after this long.
export const TIMEOUT_MS = Number(process.env.VLNOSKOP_WEB_TIMEOUT_MS || 20000);

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Debian's Chromium, headless, with a profile of its own. The sandbox needs
// an unprivileged user: as root it must be switched off.
// The browser's language is Slovak unless a test asks for another (the page
// speaks the first of the browser's languages that it has).
export async function launchBrowser(lang = 'sk') {
  const profile = tempDir('vlnoskop-chromium-');
  const args = [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--no-default-browser-check',
    `--user-data-dir=${profile}`, `--lang=${lang}`, `--accept-lang=${lang}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
  browser.once('disconnected', () => {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    } catch {
      // Chromium's last writes may still be under way; the folder is in /tmp.
    }
  });
  return browser;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// The site as a static host serves it, on a free port of 127.0.0.1.
export async function serveSite(dir = SITE) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).slice(1);
    const file = path.join(dir, rel);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// ---- the page -------------------------------------------------------------

export const VGA = { blue: [0, 0, 170], yellow: [255, 255, 85], black: [0, 0, 0] };
export const MENU_ROW_22 = '*                           ???   -                                           *';
export const CHART_QUESTION = '              <  Chceš si pozrieť grafické zobrazenie (A/N) ? >';

// One browser and one server for the tests of a file (each file runs in a
// process of its own, side by side with the others): started before its
// first test, closed after its last. The returned object holds them.
export function useBrowser() {
  const ctx = { browser: null, site: null };
  before(async () => {
    ctx.browser = await launchBrowser();
    ctx.site = await serveSite();
    // A paste comes from the clipboard, which the page may read only when let.
    await ctx.browser.defaultBrowserContext().overridePermissions(ctx.site.url.replace(/\/$/, ''), [
      'clipboard-read', 'clipboard-write', 'clipboard-sanitized-write',
    ]);
  });
  after(async () => {
    await ctx.browser?.close();
    ctx.site?.close();
  });
  // A fresh page at the menu (in a window of the given viewport); every
  // console error of the page is kept in page.errors, for the test that
  // opened it to check.
  ctx.openPage = async (url = ctx.site.url, viewport = null) => {
    const page = await ctx.browser.newPage();
    const errors = [];
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text().slice(0, 300));
    });
    page.on('pageerror', (e) => errors.push(e.message));
    page.errors = errors;
    if (viewport) await page.setViewport(viewport);
    await page.goto(url);
    await waitForMirror(page, { row: 22, text: MENU_ROW_22 }, 'the menu');
    return page;
  };
  return ctx;
}

// The 25 rows of the text mirror.
export async function mirrorRows(page) {
  return page.$$eval('#mirror > div', (divs) => divs.map((d) => d.textContent));
}

// Waits until the mirror holds the text (or satisfies the predicate on its
// rows); returns the rows.
export async function waitForMirror(page, expected, what = JSON.stringify(expected)) {
  const handle = await page
    .waitForFunction(
      (exp) => {
        const rows = [...document.querySelectorAll('#mirror > div')].map((d) => d.textContent);
        if (typeof exp === 'string') return rows.join('\n').includes(exp) ? rows : false;
        return rows[exp.row - 1] === exp.text ? rows : false;
      },
      { timeout: TIMEOUT_MS, polling: 'mutation' },
      expected,
    )
    .catch(async (e) => {
      const rows = await mirrorRows(page).catch(() => []);
      throw new Error(`timed out waiting for ${what}; the mirror:\n${rows.join('\n')}\n${e.message}`);
    });
  return handle.jsonValue();
}

// One step of a dialogue: text typed as characters, or a named key, then
// the screen that must follow (a text it contains, or {row, text}).
export function text(value, then) {
  return { text: value, then };
}
export function key(name, then) {
  return { key: name, then };
}
// Item A of the worked example, typed, up to page 1's chart question: born
// 1.3.1995, the days from 1.3.1995 to 5.4.1995, every category, and a
// results file of the name given.
export function itemAToPage1(fileName) {
  return [
    text('a', 'PROGRAM   VLNOSKOP'),
    text('n', 'Napíš dátum svojho narodenia'),
    text('1.3.1995'), key('Enter', 'ENTER = dnešný dátum.'),
    text('1.3.1995'), key('Enter', 'ENTER =  o mesiac.'),
    text('5.4.1995'), key('Enter', 'Chceš vyhľadať všetko naraz'),
    text('a', 'zaznačiť na disk'),
    text('a', 'Napíš meno súboru :'),
    text(fileName), key('Enter', { row: 24, text: CHART_QUESTION }),
  ];
}
// A letter composed from a dead key (or an input method): the accent shown
// while composing, then the letter committed.
export function compose(accent, letter, then) {
  return { accent, compose: letter, then };
}
// Text pasted in (line ends included).
export function paste(value, then) {
  return { paste: value, then };
}

// Keys tapped on the page's keypad: a key's name ("Enter", "Backspace",
// "Escape") or a run of its characters ("1.3.1995", "A"); the native run
// gets the same keys.
export function tap(keys, then) {
  return { tap: keys, then };
}
const NAMED_KEYS = new Set(['Enter', 'Backspace', 'Escape']);
// A key of the keypad by its key: "0"-"9", ".", "-", a letter, "Enter",
// "Backspace", "Escape" (the accessible names are the page's words).
// Counts, in window.dropped, the tones of keys the type-ahead had no room
// for: every tone but the 1000 Hz one of an accepted key. Before the page
// loads.
export async function countDroppedTones(page) {
  await page.evaluateOnNewDocument(() => {
    window.dropped = 0;
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const osc = create.call(this);
      const start = osc.start.bind(osc);
      osc.start = (...a) => {
        if (osc.frequency.value !== 1000) window.dropped++;
        start(...a);
      };
      return osc;
    };
  });
}

export function keypadButton(name) {
  return `#keypad button[data-key="${name}"]`;
}

export async function playOnPage(page, steps) {
  for (const s of steps) {
    if (s.tap !== undefined) {
      for (const name of NAMED_KEYS.has(s.tap) ? [s.tap] : [...s.tap]) await page.tap(keypadButton(name));
    } else if (s.text !== undefined) {
      await page.keyboard.type(s.text);
    } else if (s.compose !== undefined) {
      const cdp = await page.createCDPSession();
      await cdp.send('Input.imeSetComposition', { text: s.accent, selectionStart: 1, selectionEnd: 1 });
      await cdp.send('Input.insertText', { text: s.compose });
      await cdp.detach();
    } else if (s.paste !== undefined) {
      await page.evaluate((t) => navigator.clipboard.writeText(t), s.paste);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyV', { commands: ['Paste'] });
      await page.keyboard.up('Control');
    } else {
      await page.keyboard.press(s.key);
    }
    if (s.then !== undefined) await waitForMirror(page, s.then);
  }
}

// The canvas's own pixels as RGBA bytes.
export async function canvasPixels(page, id) {
  const b64 = await page.$eval(`#${id}`, (c) => {
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

// Waits until the chart is shown and painted (its legend's green is in).
export async function chartShown(page) {
  await page.waitForSelector('#chart:not([hidden])', { timeout: TIMEOUT_MS });
  await page.waitForFunction(
    () => {
      const c = document.getElementById('chart');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] === 85 && d[i + 1] === 255 && d[i + 2] === 85) return true;
      return false;
    },
    { timeout: TIMEOUT_MS },
  );
}

export function rowsMatch(rows, expected, what) {
  for (const [row, textOfRow] of Object.entries(expected)) {
    assert.equal(rows[row - 1], textOfRow, `${what}, row ${row}`);
  }
}

// ---- downloads ----------------------------------------------------------------

// The downloads of a page land in a folder of their own.
export async function downloadsInto(page, dir) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  return cdp;
}

// The download of the link offered under linkName, to its end; its bytes.
export async function download(page, cdp, dir, linkName) {
  let guid = null;
  const done = new Promise((resolve, reject) => {
    cdp.on('Browser.downloadWillBegin', (e) => {
      if (e.suggestedFilename === linkName) guid = e.guid;
    });
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.guid !== guid) return;
      if (e.state === 'completed') resolve();
      if (e.state === 'canceled') reject(new Error(`download of ${linkName} canceled`));
    });
  });
  const links = await page.$$('#files a');
  let clicked = false;
  for (const a of links) {
    if ((await a.evaluate((el) => el.getAttribute('download'))) === linkName) {
      await a.click();
      clicked = true;
      break;
    }
  }
  assert.ok(clicked, `no link downloads ${linkName}: ${await page.$eval('#files', (e) => e.innerHTML)}`);
  await done;
  return fs.readFileSync(path.join(dir, linkName));
}

// ---- the native binary in tmux ----------------------------------------------

const TMUX_KEYS = {
  Enter: 'Enter', Escape: 'Escape', Backspace: 'BSpace', ArrowRight: 'Right', ArrowLeft: 'Left',
  ArrowUp: 'Up', ArrowDown: 'Down', Home: 'Home', End: 'End', PageUp: 'PPage', PageDown: 'NPage',
  Insert: 'IC', Delete: 'DC',
};

let sockets = 0;

// The native program in an 80 x 25 tmux pane, started in `dir` (where its
// results files land), played with the same steps as the page.
export class NativeRun {
  constructor(dir) {
    this.dir = dir;
    this.socket = `vlnoskop-web-${process.pid}-${++sockets}`;
    this.tmux('new-session', '-d', '-s', 'main', '-x', '80', '-y', '25', '-c', dir,
              '-e', 'LANG=C.UTF-8', '-e', 'VLNOSKOP_GRAPHICS=cells', '-e', 'TERM=tmux-256color',
              `${NATIVE_BIN}; sleep 600`);
    this.tmux('set-option', '-g', 'status', 'off');
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, '-f', '/dev/null', ...args], {
      encoding: 'utf8',
      env: { ...process.env, LANG: 'C.UTF-8', TMUX: '' },
    });
  }

  screen() {
    return this.tmux('capture-pane', '-p', '-t', 'main').split('\n');
  }

  // The screen once it has stopped changing (the paint of a screen can
  // arrive in parts).
  async settledScreen() {
    let before = this.screen();
    for (;;) {
      await new Promise((r) => setTimeout(r, 100));
      const now = this.screen();
      if (now.join('\n') === before.join('\n')) return now.slice(0, 25);
      before = now;
    }
  }

  async waitFor(expected) {
    const deadline = Date.now() + TIMEOUT_MS;
    for (;;) {
      const rows = this.screen();
      let ok;
      if (typeof expected === 'function') ok = expected(rows);
      else if (typeof expected === 'string') ok = rows.join('\n').includes(expected);
      else ok = (rows[expected.row - 1] || '') === expected.text;
      if (ok) return rows;
      if (Date.now() > deadline) {
        throw new Error(`native: timed out waiting for ${JSON.stringify(expected)}:\n${rows.join('\n')}`);
      }
      await new Promise((r) => setTimeout(r, 30));
    }
  }

  async play(steps) {
    if (!this.started) {
      await this.waitFor('( C )  -  KONIEC.');
      this.started = true;
    }
    for (const s of steps) {
      const tapped = s.tap !== undefined && !NAMED_KEYS.has(s.tap) ? s.tap : undefined;
      const named = s.tap !== undefined && NAMED_KEYS.has(s.tap) ? s.tap : s.key;
      const literal = s.text ?? s.compose ?? s.paste ?? tapped;
      if (literal !== undefined) this.tmux('send-keys', '-t', 'main', '-l', '--', literal.replace(/\n/g, '\r'));
      else this.tmux('send-keys', '-t', 'main', TMUX_KEYS[named] || named);
      if (s.then !== undefined) await this.waitFor(s.then);
    }
  }

  close() {
    spawnSync('tmux', ['-L', this.socket, 'kill-server']);
  }
}

// Steps that show the chart wait for its canvas on the page and for its
// legend in the native terminal.
export function chartKey(name) {
  return { key: name, chart: true };
}

// The same steps on the page and (unless null) in the native run.
export async function play(page, native, steps) {
  for (const s of steps) {
    if (s.chart) {
      await playOnPage(page, [{ text: s.key }]);
      await chartShown(page);
      await native?.play([{ text: s.key, then: 'INTELEKTUÁLNY' }]);
    } else {
      await playOnPage(page, [s]);
      await native?.play([s]);
    }
  }
}

// ---- PNG (the chart's golden image: 16 palette colours) -----------------------

// Decodes a palette PNG into RGBA bytes.
export function decodePalettePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, depth = 0, colourType = 0, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const len = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      if (body[12] !== 0) throw new Error('interlaced PNG');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + len;
  }
  if (colourType !== 3 || !palette) throw new Error('not a palette PNG');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = Math.ceil((width * depth) / 8);
  const rows = [];
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    const bpp = Math.max(1, depth / 8);
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p;
      if (filter === 0) p = 0;
      else if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 0xff;
    }
    rows.push(line);
    prev = line;
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const bit = x * depth;
      const index = (rows[y][bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      rgba.set([palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], 255], (y * width + x) * 4);
    }
  }
  return { width, height, rgba };
}
