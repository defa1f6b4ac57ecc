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
import { fitCells, measureAdvance, scrollForRow } from './layout.js';

// The cursor blinks, 530 ms shown and 530 ms hidden, for about ten seconds
// after each change of the screen, then stays shown.
const BLINK_HALF_MS = 530;
const BLINK_HALVES = 18;

// The classes of the palette: f0 to f15 for text, b0 to b15 for backgrounds.
export function paletteRules(palette) {
  return palette
    .map((colour, i) => `.f${i}{color:${colour}}.b${i}{background:${colour}}`)
    .join('\n');
}

// The lesson's cells as rows of text runs, one per colour span, and its
// underline cursor, scaled to whole pixels per cell.
export class Screen {
  constructor(document) {
    this.document_ = document;
    this.element_ = document.getElementById('screen');
    this.cursorElement_ = document.getElementById('cursor');
    this.field_ = document.getElementById('keys');
    this.cells_ = new Uint8Array(CELL_BYTES);
    this.glyphs_ = null;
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

  setGlyphs(codePoints) {
    this.glyphs_ = Array.from(codePoints, (c) => String.fromCharCode(c));
  }

  setPalette(palette) {
    const style = this.document_.createElement('style');
    style.textContent = paletteRules(palette);
    this.document_.head.appendChild(style);
  }

  glyph(code) {
    return this.glyphs_ ? this.glyphs_[code] : String.fromCharCode(code);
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

  // Fits the cells to a window of `width` x `height` CSS px; returns the fit.
  layout(width, height) {
    if (!(this.advance_ > 0)) this.advance_ = measureAdvance(this.element_);
    const fit = fitCells(this.advance_, width, height);
    this.cell_ = { width: fit.cellWidth, height: fit.cellHeight };
    this.windowHeight_ = height;
    const style = this.document_.documentElement.style;
    style.setProperty('--cell-width', `${fit.cellWidth}px`);
    style.setProperty('--cell-height', `${fit.cellHeight}px`);
    style.setProperty('--font-size', `${fit.fontSize}px`);
    style.setProperty('--letter-spacing', `${fit.letterSpacing}px`);
    this.placeCursor_();
    return fit;
  }

  // How far the screen must move up for the cursor's row to show.
  scrollForCursor() {
    const y = insideScreen(this.cursor_.x, this.cursor_.y) ? this.cursor_.y : 1;
    return scrollForRow(y, this.cell_.height, this.windowHeight_ ?? Infinity);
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
