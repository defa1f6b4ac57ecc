import { ROWS } from './grid.js';

// How many announcements the live region keeps.
const KEPT = 20;

// A row as words for a screen reader: the window's frame lines go, a row
// of one repeated sign (stars, lines) is no words at all.
export function spokenRow(text) {
  return text
    .replace(/[\u2500-\u259f]/g, ' ')
    .replace(/([^\p{L}\p{N}\s])\1{3,}/gu, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

// The lines a screen reader is to hear now: the rows that changed since the
// last announcement, top to bottom. The cursor's row is left out while the
// cursor stays in it: that is the pupil's own typing, which screen readers
// speak themselves.
export function newLines(before, after, cursorRow, lastCursorRow) {
  const lines = [];
  for (let y = 1; y <= ROWS; ++y) {
    if (after[y - 1] === before[y - 1]) continue;
    if (y === cursorRow && y === lastCursorRow) continue;
    const line = spokenRow(after[y - 1]);
    if (line) lines.push(line);
  }
  return lines;
}

// A visually hidden live region that receives the lines the program
// writes, whenever the program settles (waits for a key or pauses for a
// while).
export class Reader {
  constructor(element) {
    this.element_ = element;
    this.spoken_ = new Array(ROWS).fill('');
    this.cursorRow_ = 0;
  }

  settle(rows, cursorRow) {
    const lines = newLines(this.spoken_, rows, cursorRow, this.cursorRow_);
    this.spoken_ = rows;
    this.cursorRow_ = cursorRow;
    if (lines.length === 0) return;
    const paragraph = this.element_.ownerDocument.createElement('p');
    paragraph.textContent = lines.join('\n');
    this.element_.appendChild(paragraph);
    while (this.element_.childElementCount > KEPT) this.element_.firstElementChild.remove();
  }
}
