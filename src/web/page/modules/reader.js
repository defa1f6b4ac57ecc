import { spokenLine, spokenScreen, spokenText } from './speech.js';

// How many announcements the live region keeps: a screen reader reads an
// added one when it comes to it, which may be after the next is added.
const KEPT = 20;

// What a screen reader is to hear of a screen settled after `before`: its
// lines that were not on the screen before, each once, top to bottom. The
// cursor's row keeps its old text while the cursor stays in it: that is the
// pupil's own typing, which screen readers speak themselves.
export function newLines(before, after, cursorRow, lastCursorRow) {
  const rows = after.slice();
  if (cursorRow === lastCursorRow && cursorRow >= 1)
    rows[cursorRow - 1] = before[cursorRow - 1] ?? '';
  const heard = new Set(spokenScreen(before));
  const lines = [...new Set(spokenScreen(rows))].filter((line) => !heard.has(line));
  return { rows, lines };
}

// A visually hidden live region that receives what the lesson writes,
// whenever the program settles (waits for a key or pauses for a while).
export class Reader {
  constructor(element) {
    this.element_ = element;
    this.rows_ = [];
    this.cursorRow_ = 0;
    this.unseen_ = [];
  }

  // Row y, which the program wrote and covered again before any frame
  // showed it (the verdict on a wrong answer, under the worked solution; a
  // screen scrolled before it was cleared).
  unseen(row, y) {
    const line = spokenLine(row);
    if (line) this.unseen_.push({ line, y });
  }

  // Said first, top to bottom: what was covered came before what covers it.
  settle(rows, cursorRow) {
    const heard = new Set(spokenScreen(this.rows_));
    const unseen = this.unseen_
      .sort((a, b) => a.y - b.y)
      .map(({ line }) => line)
      .filter((line) => !heard.has(line));
    const { rows: kept, lines } = newLines(this.rows_, rows, cursorRow, this.cursorRow_);
    this.rows_ = kept;
    this.cursorRow_ = cursorRow;
    this.unseen_ = [];
    this.say_([...new Set([...unseen, ...lines])]);
  }

  // A text of the page's own, beside the lesson's.
  say(text) {
    this.say_([spokenLine(text)]);
  }

  say_(lines) {
    if (lines.length === 0 || lines.every((line) => line === '')) return;
    const paragraph = this.element_.ownerDocument.createElement('p');
    paragraph.textContent = spokenText(lines);
    this.element_.appendChild(paragraph);
    while (this.element_.childElementCount > KEPT) this.element_.firstElementChild.remove();
  }
}
