// The screen: the text screen's picture as the program paints it (rows
// that changed, the blinking cursor), the chart's, the text mirror that a
// screen reader reads, and the one box both pictures are drawn into, fitted
// to the room the page leaves it.
import { CHART_LABEL } from './texts.js';

const TEXT_W = 640, TEXT_H = 400, CHART_W = 640, CHART_H = 480;
const CELL_W = 8, CELL_H = 16;
const CURSOR_FIRST_LINE = 13, CURSOR_LINES = 2;
// The VGA cursor blinks every 16 frames of its 70 Hz refresh.
const BLINK_MS = Math.round(16000 / 70);

const screenCanvas = document.getElementById('screen');
const chartCanvas = document.getElementById('chart');
const box = document.getElementById('screen-box');
const mirror = document.getElementById('mirror');
const view = document.getElementById('view');
const stage = document.getElementById('stage');
const screenCtx = screenCanvas.getContext('2d', { alpha: false });
const viewCtx = view.getContext('2d', { alpha: false });
const chartCtx = chartCanvas.getContext('2d', { alpha: false });
const SCREEN_LABEL = view.getAttribute('aria-label');

// The text screen as last painted, without the cursor: one image for the
// page's life, into which a paint copies the rows that changed.
const image = new ImageData(TEXT_W, TEXT_H);
const chartImage = new ImageData(CHART_W, CHART_H);
let cursor = null;      // {col, row, colour} while the cursor is shown
let awaiting = false;   // the program waits for a key
let blinkOn = false;
let blinkTimer = null;

// The cursor's cell as painted, then the underline on it while it blinks on.
function drawCursor() {
  if (!cursor) return;
  const x = (cursor.col - 1) * CELL_W, y = (cursor.row - 1) * CELL_H;
  screenCtx.putImageData(image, 0, 0, x, y, CELL_W, CELL_H);
  if (awaiting && blinkOn) {
    screenCtx.fillStyle = cursor.colour;
    screenCtx.fillRect(x, y + CURSOR_FIRST_LINE, CELL_W, CURSOR_LINES);
  }
  present();
}

export function setAwaiting(on) {
  awaiting = on;
  clearInterval(blinkTimer);
  blinkTimer = null;
  blinkOn = on;
  if (on && cursor) {
    blinkTimer = setInterval(() => {
      blinkOn = !blinkOn;
      drawCursor();
    }, BLINK_MS);
  }
  drawCursor();
}

// The cells from (firstCol, firstRow) to (lastCol, lastRow) changed: their
// rows come out of the program's heap into the image, and only that block
// goes onto the canvas (none when only the cursor moved).
export function paint(heap, at, firstCol, firstRow, lastCol, lastRow, cursorVisible, col, row, r, g, b) {
  if (cursor) {
    // The old cursor's cell without its underline.
    const was = cursor;
    cursor = null;
    screenCtx.putImageData(image, 0, 0, (was.col - 1) * CELL_W, (was.row - 1) * CELL_H, CELL_W, CELL_H);
  }
  if (lastRow >= firstRow) {
    const rowBytes = TEXT_W * 4;
    const from = (firstRow - 1) * CELL_H * rowBytes, to = lastRow * CELL_H * rowBytes;
    image.data.set(heap.subarray(at + from, at + to), from);
    const x = (firstCol - 1) * CELL_W, y = (firstRow - 1) * CELL_H;
    screenCtx.putImageData(image, 0, 0, x, y, (lastCol - firstCol + 1) * CELL_W, (lastRow - firstRow + 1) * CELL_H);
  }
  if (cursorVisible) {
    cursor = { col, row, colour: `rgb(${r},${g},${b})` };
    drawCursor();
  }
  present();
}

const rows = [];
for (let r = 0; r < 25; r++) {
  const div = document.createElement('div');
  mirror.appendChild(div);
  rows.push(div);
}
export function setMirror(text) {
  const lines = text.split('\n');
  for (let r = 0; r < rows.length; r++) {
    const line = lines[r] || '';
    if (rows[r].textContent !== line) rows[r].textContent = line;
  }
}

export function showChart(heap, at) {
  chartImage.data.set(heap.subarray(at, at + CHART_W * CHART_H * 4));
  chartCtx.putImageData(chartImage, 0, 0);
  screenCanvas.hidden = true;
  chartCanvas.hidden = false;
  view.setAttribute('aria-label', CHART_LABEL);
  present();
}
export function hideChart() {
  chartCanvas.hidden = true;
  screenCanvas.hidden = false;
  view.setAttribute('aria-label', SCREEN_LABEL);
  present();
}

// The box has the shape of the monitor (4:3), which both pictures filled:
// the 640 x 480 chart with square pixels, the 640 x 400 text screen with
// pixels 1.2 times as tall as wide.
const BOX_ASPECT = 4 / 3;
const sharp = document.createElement('canvas');
const sharpCtx = sharp.getContext('2d', { alpha: false });
let viewW = 0, viewH = 0;  // the box in device pixels
let presentPending = false;

// The picture drawn "sharp bilinear" into the box's device pixels: the
// largest whole factor in each direction by nearest neighbour, then the
// fraction that remains smoothed, so that every pixel keeps its edges and
// none is dropped or doubled unevenly (below 1x only the smoothing).
function present() {
  if (presentPending) return;
  presentPending = true;
  requestAnimationFrame(drawView);
}
function drawView() {
  presentPending = false;
  const src = chartCanvas.hidden ? screenCanvas : chartCanvas;
  if (viewW === 0 || viewH === 0) return;
  if (view.width !== viewW || view.height !== viewH) {
    view.width = viewW;
    view.height = viewH;
  }
  const kx = Math.max(1, Math.floor(viewW / src.width));
  const ky = Math.max(1, Math.floor(viewH / src.height));
  let from = src;
  if (kx > 1 || ky > 1) {
    if (sharp.width !== src.width * kx || sharp.height !== src.height * ky) {
      sharp.width = src.width * kx;
      sharp.height = src.height * ky;
    }
    sharpCtx.imageSmoothingEnabled = false;
    sharpCtx.drawImage(src, 0, 0, sharp.width, sharp.height);
    from = sharp;
  }
  viewCtx.imageSmoothingEnabled = true;
  viewCtx.imageSmoothingQuality = from.width > viewW || from.height > viewH ? 'high' : 'low';
  viewCtx.drawImage(from, 0, 0, from.width, from.height, 0, 0, viewW, viewH);
}

// The largest 4:3 box in the room the page leaves it (#stage, which the
// layout sizes from the window less the header, the switch, the files
// and the keypad), in whole device pixels.
export function fit() {
  const dpr = window.devicePixelRatio || 1;
  const roomW = Math.floor(stage.clientWidth * dpr);
  const roomH = Math.floor(stage.clientHeight * dpr);
  if (roomW <= 0 || roomH <= 0) return;
  const w = Math.max(1, Math.min(roomW, Math.floor(roomH * BOX_ASPECT)));
  const h = Math.max(1, Math.floor(w / BOX_ASPECT));
  box.style.width = (w / dpr) + 'px';
  box.style.height = (h / dpr) + 'px';
  viewW = w;
  viewH = h;
  present();
}
new ResizeObserver(fit).observe(stage);
// The view's canvas gets exactly the device pixels it covers on the
// display, so that nothing scales it again: as the browser counts them
// where that agrees with the pixel ratio (it may differ by the rounding
// to whole pixels), else the box's size times the ratio. A browser that
// imitates a denser display (a phone in its developer tools) counts CSS
// pixels here, and the picture would be drawn small and blown up.
function deviceSize(cssSize, counted, dpr) {
  const exact = cssSize * dpr;
  if (counted !== undefined && Math.abs(counted - exact) < 2) return counted;
  return Math.max(1, Math.round(exact));
}
try {
  new ResizeObserver((entries) => {
    const e = entries[entries.length - 1];
    const css = e.contentBoxSize && e.contentBoxSize[0];
    if (!css || css.inlineSize <= 0 || css.blockSize <= 0) return;
    const dev = e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0];
    const dpr = window.devicePixelRatio || 1;
    viewW = deviceSize(css.inlineSize, dev && dev.inlineSize, dpr);
    viewH = deviceSize(css.blockSize, dev && dev.blockSize, dpr);
    present();
  }).observe(view, { box: 'device-pixel-content-box' });
} catch (err) {
  // Without it, the box's size as fit() computed it.
}
window.addEventListener('resize', fit);
// A new pixel ratio (zoom, another display) need not resize the window.
function watchPixelRatio() {
  window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
    .addEventListener('change', () => {
      fit();
      watchPixelRatio();
    }, { once: true });
}
watchPixelRatio();
