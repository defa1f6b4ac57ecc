import { ROWS } from './grid.js';

// What tests and pages that embed the lesson read of it (window.prozent):
// the screen, the cursor and the keys waiting; `screen_` and `keys_` are
// the page's.
export class LessonView extends EventTarget {
  get waitingForKey() {
    return this.keys_.waiting;
  }

  // How many keys wait for the program.
  get queuedKeys() {
    return this.keys_.length;
  }

  // The screen's 25 rows as text.
  text() {
    const rows = [];
    for (let y = 1; y <= ROWS; ++y) rows.push(this.row(y));
    return rows;
  }

  row(y) {
    return this.screen_.row(y);
  }

  // One cell: its character, code page byte, attribute and the colours shown.
  cell(x, y) {
    return this.screen_.cell(x, y);
  }

  cursor() {
    return this.screen_.cursor();
  }
}
