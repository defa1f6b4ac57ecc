import { TABLES } from './tables.js';

// The console's cells as the program hands them over: two bytes a cell
// (code page 850 character, attribute), row by row; x and y from 1. The
// screen's size is the program's, from its tables.
export const COLUMNS = TABLES.columns;
export const ROWS = TABLES.rows;
export const CELL_BYTES = COLUMNS * ROWS * 2;

export function cellIndex(x, y) {
  return ((y - 1) * COLUMNS + (x - 1)) * 2;
}

export function foregroundOf(attribute) {
  return attribute & 15;
}

// The blink bit lights the background, as the console's lesson uses it.
export function backgroundOf(attribute) {
  return ((attribute >> 4) & 7) | (attribute & 128 ? 8 : 0);
}

export function insideScreen(x, y) {
  return x >= 1 && x <= COLUMNS && y >= 1 && y <= ROWS;
}

// Row y (from 1) as runs of one attribute each: [{ attribute, text }].
export function rowRuns(cells, y, glyph) {
  const runs = [];
  const end = cellIndex(1, y) + COLUMNS * 2;
  for (let i = cellIndex(1, y); i < end;) {
    const attribute = cells[i + 1];
    let text = '';
    for (; i < end && cells[i + 1] === attribute; i += 2) text += glyph(cells[i]);
    runs.push({ attribute, text });
  }
  return runs;
}

export function rowText(cells, y, glyph) {
  let text = '';
  for (let x = 1; x <= COLUMNS; ++x) text += glyph(cells[cellIndex(x, y)]);
  return text;
}

// Whether row y differs between two screens.
export function rowChanged(before, after, y) {
  const start = cellIndex(1, y);
  for (let i = start; i < start + COLUMNS * 2; ++i) if (before[i] !== after[i]) return true;
  return false;
}
