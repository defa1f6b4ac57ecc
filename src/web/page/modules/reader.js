import { spokenLine, spokenScreen, spokenText } from './speech.js';

// How many announcements the live region keeps.
const KEPT = 20;

// What a screen reader is to hear of a screen settled after `before`: its
// lines that were not on the screen before, each once, top to bottom. The
// cursor's row keeps its old text while the cursor stays in it: that is the
// pupil's own typing, which screen readers speak themselves.
export function newLines(before, after, cursorRow, lastCursorRow) {
  const rows = after.slice();
  if (cursorRow === lastCursorRow && cursorRow >= 1) rows[cursorRow - 1] = before[cursorRow - 1] ?? '';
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

  // A row the program wrote and covered again before any frame showed it
  // (the verdict on a wrong answer, under the worked solution).
  unseen(row) {
    const line = spokenLine(row);
    if (line && !this.unseen_.includes(line)) this.unseen_.push(line);
  }

  settle(rows, cursorRow) {
    const { rows: heard, lines } = newLines(this.rows_, rows, cursorRow, this.cursorRow_);
    this.rows_ = heard;
    this.cursorRow_ = cursorRow;
    this.say_([...this.unseen_, ...lines.filter((line) => !this.unseen_.includes(line))]);
    this.unseen_ = [];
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
