// The screen's size in whole pixels per cell, and the row kept in view.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { READABLE_FONT_PX, fitCells, scrollForCell } from '../../../src/web/page/modules/layout.js';
import {
  backgroundOf,
  foregroundOf,
  rowRuns,
  rowText,
} from '../../../src/web/page/modules/grid.js';

const ADVANCE = 0.6; // DejaVu Sans Mono

test('the cells fill the window in whole pixels, never wider or taller', () => {
  const cases = [
    // width, height: cell width, cell height
    [1280, 720, 14, 28],
    [1920, 1080, 21, 43],
    [640, 400, 8, 16],
    [844, 390, 8, 15],
    [600, 400, 7, 14], // too narrow for 8 px cells: the height gives way
  ];
  for (const [width, height, cellWidth, cellHeight] of cases) {
    const fit = fitCells(ADVANCE, width, height);
    assert.deepEqual(
      [fit.cellWidth, fit.cellHeight],
      [cellWidth, cellHeight],
      `${width} x ${height}`
    );
    assert.ok(
      fit.cellWidth * 80 <= width && fit.cellHeight * 25 <= height,
      `${width} x ${height} fits`
    );
    // No letter spacing: the font's advance is the cell's width.
    assert.ok(Math.abs(fit.fontSize * ADVANCE - fit.cellWidth) < 1e-9, `${width} x ${height} font`);
    assert.ok(fit.readable);
  }
});

test('browser zoom fits the screen as a resize does, in the same device pixels', () => {
  // A 1366 x 768 window (1366 x 650 device px of page) at 100 % to 200 %.
  const atHundred = fitCells(ADVANCE, 1366, 650);
  for (const ratio of [1.1, 1.25, 1.5, 2]) {
    const fit = fitCells(ADVANCE, 1366 / ratio, 650 / ratio, ratio);
    assert.ok(fit.readable, `${ratio}`);
    assert.ok(fit.cellWidth * 80 <= 1366 / ratio + 1e-9, `${ratio}: the right edge shows`);
    assert.ok(fit.cellHeight * 25 <= 650 / ratio + 1e-9, `${ratio}: the top and bottom rows show`);
    assert.equal(
      Math.round(fit.cellHeight * ratio),
      atHundred.cellHeight,
      `${ratio}: as large as at 100 %`
    );
    assert.ok(
      Number.isInteger(Math.round(fit.cellWidth * ratio * 1e6) / 1e6),
      `${ratio}: whole device px`
    );
  }
  // Zoomed so far that the text would be smaller than readable in CSS px.
  assert.equal(fitCells(ADVANCE, 1366 / 5, 650 / 5, 5).readable, false);
});

test('a window too low for readable text keeps the smallest readable size', () => {
  // A phone held across, its on-screen keyboard up.
  const fit = fitCells(ADVANCE, 844, 190);
  assert.deepEqual([fit.cellWidth, fit.cellHeight], [6, 11]);
  assert.ok(fit.readable);
  assert.ok(fit.cellHeight * 25 > 190, 'taller than the window: the cursor row is kept in view');
});

test('a phone held upright gives no readable size', () => {
  const fit = fitCells(ADVANCE, 390, 844);
  assert.ok(fit.fontSize < READABLE_FONT_PX);
  assert.equal(fit.readable, false);
});

test('a short window keeps the cursor row in view', () => {
  // 25 rows of 16 px in a window 200 px high.
  assert.equal(scrollForCell(5, 25, 16, 200), 0, 'a row near the top: no move');
  assert.equal(scrollForCell(20, 25, 16, 200), 20 * 16 - 200, 'the row at the bottom edge');
  assert.equal(scrollForCell(25, 25, 16, 200), 400 - 200, 'never beyond the last row');
  assert.equal(scrollForCell(25, 25, 16, 400), 0, 'the whole screen fits');
});

test('a row is read as runs of one attribute each', () => {
  const cells = new Uint8Array(80 * 25 * 2);
  for (let x = 0; x < 80; ++x) {
    cells[2 * x] = 65 + (x % 3);
    cells[2 * x + 1] = x < 2 ? 0x1f : 0x8e; // white on blue, then yellow on light background
  }
  const glyph = (code) => String.fromCharCode(code);
  const runs = rowRuns(cells, 1, glyph);
  assert.deepEqual(
    runs.map((run) => [run.attribute, run.text.length]),
    [
      [0x1f, 2],
      [0x8e, 78],
    ]
  );
  assert.equal(rowText(cells, 1, glyph).slice(0, 4), 'ABCA');
  assert.deepEqual([foregroundOf(0x8e), backgroundOf(0x8e)], [14, 8]);
  assert.deepEqual([foregroundOf(0x1f), backgroundOf(0x1f)], [15, 1]);
});
