import { COLUMNS, ROWS } from './grid.js';

// Below this font size (CSS px) the lesson is not readable; the page then
// asks for a larger window instead.
export const READABLE_FONT_PX = 9;
const SMALLEST_CELL_HEIGHT = 8;
const FONT_PER_CELL_HEIGHT = 0.8;

// Whole device pixels per cell, as large as `width` x `height` (CSS px)
// allow at `ratio` device pixels per CSS px, browser zoom included, so that a
// zoom fits the screen as a resize does and never makes its text smaller:
// { cellWidth, cellHeight, fontSize, readable } in CSS px, for a font whose
// advance is `advance` of its size. The font is sized so that its advance is
// the cell's width: letter spacing cannot mend an engine that rounds each
// glyph's advance to whole pixels (WebKitGTK), whose rows would drift from the
// columns. Where the height allows no readable size (an on-screen keyboard
// takes it) but the width does, the cells keep the smallest readable size and
// the screen is taller than the window.
export function fitCells(advance, width, height, ratio = 1) {
  const readableFont = READABLE_FONT_PX * ratio;
  const fit = (cellHeight) =>
    largestFit(advance, Math.floor(width * ratio + 1e-6), cellHeight, readableFont);
  let best = fit(Math.floor((height * ratio + 1e-6) / ROWS));
  if (!best.readable) {
    const readable = fit(Math.ceil((readableFont - 0.5) / FONT_PER_CELL_HEIGHT));
    if (readable.readable) best = readable;
  }
  return {
    cellWidth: best.cellWidth / ratio,
    cellHeight: best.cellHeight / ratio,
    fontSize: best.cellWidth / advance / ratio,
    readable: best.readable,
  };
}

// The largest cells no higher than `cellHeight` whose 80 columns fit
// `width`, all in device pixels.
function largestFit(advance, width, cellHeight, readableFont) {
  let height = Math.max(SMALLEST_CELL_HEIGHT, cellHeight);
  let fontSize;
  let cellWidth;
  for (; ; --height) {
    fontSize = Math.round(height * FONT_PER_CELL_HEIGHT);
    cellWidth = Math.ceil(advance * fontSize);
    if (cellWidth * COLUMNS <= width || height <= SMALLEST_CELL_HEIGHT) break;
  }
  return {
    cellWidth,
    cellHeight: height,
    readable: fontSize >= readableFont && cellWidth * COLUMNS <= width,
  };
}

// How far the screen moves up (or left) so that cell n (from 1) of `count`
// shows in a window `visible` long: none while the whole screen fits; else
// the cell sits as low as the window lets it, the screen never further
// than its last cell.
export function scrollForCell(n, count, cellSize, visible) {
  const size = count * cellSize;
  if (size <= visible) return 0;
  return Math.min(Math.max(0, n * cellSize - visible), size - visible);
}

// The advance of the page's font as a fraction of its size, measured on a
// canvas: a probe in the page would cost a layout before the first frame.
export function measureAdvance(screen) {
  const context = screen.ownerDocument.createElement('canvas').getContext('2d');
  let advance = 0;
  if (context) {
    context.font = `100px ${screen.ownerDocument.defaultView.getComputedStyle(screen).fontFamily}`;
    advance = context.measureText('M'.repeat(COLUMNS)).width / COLUMNS / 100;
  }
  return advance > 0 ? advance : 0.6;
}
