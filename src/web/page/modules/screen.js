import {
  CELL_BYTES,
  COLUMNS,
  ROWS,
  backgroundOf,
  cellIndex,
  foregroundOf,
  insideScreen,
  rowChanged,
  rowRuns,
  rowText,
} from './grid.js';
import { fitCells, measureAdvance, scrollForCell } from './layout.js';
import { placeScreen } from './viewport.js';

// The cursor blinks, 530 ms shown and 530 ms hidden, for about ten seconds
// after each change of the screen, then stays shown.
const BLINK_HALF_MS = 530;
const BLINK_HALVES = 18;

// The lesson's cells as rows of text runs, one per colour span, and its
// underline cursor, scaled to whole pixels per cell.
export class Screen {
  // `glyphs`: the code point of each code page 850 byte.
  constructor(document, glyphs) {
    this.document_ = document;
    this.element_ = document.getElementById('screen');
    this.cursorElement_ = document.getElementById('cursor');
    this.field_ = document.getElementById('keys');
    this.console_ = document.getElementById('console');
    this.area_ = null;
    this.corner_ = null;
    this.cells_ = new Uint8Array(CELL_BYTES);
    this.glyphs_ = Array.from(glyphs, (c) => String.fromCharCode(c));
    this.cursor_ = { x: 1, y: 1 };
    this.cell_ = { width: 8, height: 16 };
    this.advance_ = 0;
    this.blinkTimer_ = null;
    this.painted_ = false;
    this.rows_ = [];
    for (let y = 0; y < ROWS; ++y) {
      const row = document.createElement('div');
      row.className = 'row';
      this.element_.appendChild(row);
      this.rows_.push(row);
    }
  }

  glyph(code) {
    return this.glyphs_[code];
  }

  // Draws the rows that changed; returns their numbers (from 1).
  paint(cells, cursorX, cursorY) {
    const changed = [];
    for (let y = 1; y <= ROWS; ++y) {
      if (this.painted_ && !rowChanged(this.cells_, cells, y)) continue;
      const start = cellIndex(1, y);
      this.cells_.set(cells.subarray(start, start + COLUMNS * 2), start);
      this.drawRow_(y);
      changed.push(y);
    }
    this.painted_ = true;
    this.cursor_ = { x: cursorX, y: cursorY };
    this.placeCursor_();
    return changed;
  }

  row(y) {
    return rowText(this.cells_, y, (code) => this.glyph(code));
  }

  cell(x, y) {
    const i = cellIndex(x, y);
    const attribute = this.cells_[i + 1];
    return {
      character: this.glyph(this.cells_[i]),
      code: this.cells_[i],
      attribute,
      foreground: foregroundOf(attribute),
      background: backgroundOf(attribute),
    };
  }

  cursor() {
    return { x: this.cursor_.x, y: this.cursor_.y };
  }

  // Fits the cells to the visible area (viewport.js); returns the fit.
  layout(area) {
    if (!(this.advance_ > 0)) this.advance_ = measureAdvance(this.element_);
    const fit = fitCells(this.advance_, area.width, area.height, area.ratio);
    this.cell_ = { width: fit.cellWidth, height: fit.cellHeight };
    this.area_ = area;
    const style = this.document_.documentElement.style;
    style.setProperty('--cell-width', `${fit.cellWidth}px`);
    style.setProperty('--cell-height', `${fit.cellHeight}px`);
    style.setProperty('--font-size', `${fit.fontSize}px`);
    this.placeCursor_();
    return fit;
  }

  // Puts the screen where the cursor's cell shows.
  place_() {
    if (!this.area_) return;
    const { x, y } = insideScreen(this.cursor_.x, this.cursor_.y) ? this.cursor_ : { x: 1, y: 1 };
    const { width, height } = this.cell_;
    const shift = {
      x: scrollForCell(x, COLUMNS, width, this.area_.visibleWidth),
      y: scrollForCell(y, ROWS, height, this.area_.visibleHeight),
    };
    const corner = placeScreen(this.area_, COLUMNS * width, ROWS * height, shift);
    if (corner.left === this.corner_?.left && corner.top === this.corner_?.top) return;
    this.corner_ = corner;
    this.console_.style.left = `${corner.left}px`;
    this.console_.style.top = `${corner.top}px`;
  }

  drawRow_(y) {
    const runs = this.document_.createDocumentFragment();
    for (const { attribute, text } of rowRuns(this.cells_, y, (code) => this.glyph(code))) {
      const run = this.document_.createElement('span');
      run.className = `f${foregroundOf(attribute)} b${backgroundOf(attribute)}`;
      run.textContent = text;
      runs.appendChild(run);
    }
    this.rows_[y - 1].replaceChildren(runs);
  }

  placeCursor_() {
    const cursor = this.cursorElement_;
    const { x, y } = this.cursor_;
    const visible = insideScreen(x, y);
    cursor.hidden = !visible;
    this.place_();
    clearTimeout(this.blinkTimer_);
    this.blinkTimer_ = null;
    if (!visible) return;
    // The cursor takes the colour of the text in its cell, as on the PC.
    cursor.className = `f${foregroundOf(this.cells_[cellIndex(x, y) + 1])}`;
    this.blink_(BLINK_HALVES);
    const left = (x - 1) * this.cell_.width;
    const top = (y - 1) * this.cell_.height;
    cursor.style.transform = `translate(${left}px,${top}px)`;
    this.field_.style.left = `${left}px`;
    this.field_.style.top = `${top}px`;
  }

  // A timer for each half of a blink: a CSS animation would have the
  // browser draw every frame of the display while it runs.
  blink_(halves) {
    if (halves === 0) {
      this.cursorElement_.classList.remove('off');
      this.blinkTimer_ = null;
      return;
    }
    this.blinkTimer_ = setTimeout(() => {
      this.cursorElement_.classList.toggle('off');
      this.blink_(halves - 1);
    }, BLINK_HALF_MS);
  }
}
