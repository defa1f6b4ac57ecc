import { CELL_BYTES, COLUMNS, ROWS } from './grid.js';
import { KeyQueue } from './key_queue.js';
import { pcKey } from './keys.js';
import { attachInput } from './input.js';
import { CRASHED, StatusLine, loadFailure } from './loader.js';
import { Screen } from './screen.js';
import { Sound } from './sound.js';

// The page around the program: its screen, keys and sound, the program's
// side of the bridge (bridge.js), and window.prozent, the interface for
// tests and pages that embed the lesson.
export class Page extends EventTarget {
  constructor(window) {
    super();
    this.window_ = window;
    this.document_ = window.document;
    this.exitStatus = null;
    this.frames = 0;
    this.firstFrameAt = null;
    this.endedAt = null;
    this.tables_ = null;
    this.keys_ = new KeyQueue();
    this.restart_ = null;
    this.sound_ = new Sound();
    this.status_ = new StatusLine(this.document_.getElementById('status'));
    this.screen_ = null;
    this.touchHint_ = this.document_.getElementById('touch-hint');
    this.keyArrived_ = false;
  }

  // --- the interface for tests and embedding ---

  get waitingForKey() {
    return this.keys_.waiting;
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

  // What the line under the screen says (loading, an error), or ''.
  status() {
    return this.status_.text;
  }

  // Starts a new lesson after the end of the last one.
  restart() {
    if (!this.restart_) return false;
    const resume = this.restart_;
    this.restart_ = null;
    this.exitStatus = null;
    this.endedAt = null;
    this.keys_.clear();
    this.document_.getElementById('ended').hidden = true;
    resume();
    return true;
  }

  // --- the program's side (bridge.js) ---

  setGlyphs(codePoints) {
    this.screen_.setGlyphs(codePoints);
  }

  setTables(tables) {
    if (tables.columns !== COLUMNS || tables.rows !== ROWS) {
      throw new Error(`the program's screen is ${tables.columns} x ${tables.rows}`);
    }
    if (!this.tables_) this.screen_.setPalette(tables.palette);
    this.tables_ = tables;
  }

  cellBytes() {
    return CELL_BYTES;
  }

  paint(cells, cursorX, cursorY) {
    this.screen_.paint(cells, cursorX, cursorY);
    if (this.frames++ === 0) this.firstFrame_();
  }

  takeKey() {
    for (;;) {
      const record = this.keys_.take();
      if (!record) return null;
      const key = pcKey(record, this.tables_);
      if (key) return key;
    }
  }

  whenKey(wakeUp) {
    this.keys_.whenKey(wakeUp);
  }

  // Timers take whole milliseconds and cut the rest: rounded up, a pause
  // never ends before its deadline.
  whenTime(deadline, wakeUp) {
    setTimeout(wakeUp, Math.max(0, Math.ceil(deadline - performance.now())));
  }

  // A message to itself comes back after the browser's pending input and
  // rendering, without the minimum delay of nested timers.
  afterTurn(wakeUp) {
    if (!this.turns_) {
      this.turns_ = new MessageChannel();
      this.turns_.port1.onmessage = () => this.turnWaiter_();
    }
    this.turnWaiter_ = wakeUp;
    this.turns_.port2.postMessage(null);
  }

  beep() {
    this.sound_.beep();
  }

  ended(status, restart) {
    this.exitStatus = status;
    this.endedAt = performance.now();
    this.restart_ = restart;
    this.document_.getElementById('ended').hidden = false;
    this.dispatchEvent(new CustomEvent('end', { detail: { status } }));
  }

  crashed() {
    this.status_.show(CRASHED, { failed: true });
  }

  // --- for the input (input.js) ---

  running() {
    return this.restart_ === null;
  }

  keyDownAfterEnd(event) {
    if (event.key === 'Enter') {
      event.preventDefault();
      this.restart();
    }
  }

  keyDown(record) {
    if (this.tables_ && !pcKey(record, this.tables_)) return false;
    this.queue(record);
    return true;
  }

  queue(record) {
    this.keyArrived_ = true;
    this.touchHint_.hidden = true;
    this.keys_.push(record);
  }

  unlockSound() {
    this.sound_.unlock();
  }

  onTap() {}

  // --- the page ---

  attach() {
    this.screen_ = new Screen(this.document_);
    attachInput(this, this.window_, this.document_);
    this.document_.getElementById('again').addEventListener('click', () => this.restart());
    this.window_.addEventListener('resize', () => this.layout());
    // Leaving or reloading asks first while a lesson runs.
    this.window_.addEventListener('beforeunload', (event) => {
      if (this.frames === 0 || !this.running()) return;
      event.preventDefault();
      event.returnValue = '';
    });
    this.layout();
  }

  layout() {
    this.screen_.layout(this.window_.innerWidth, this.window_.innerHeight);
  }

  // Starts the program: its factory (prozent.js) and the promise of its
  // compiled code, which the page began while it loaded.
  start(createProzent, code) {
    const failed = (error) => {
      this.status_.show(
        loadFailure(error, {
          protocol: this.window_.location.protocol,
          hasWebAssembly: typeof WebAssembly === 'object',
        }),
        { failed: true }
      );
      console.error('prozent:', error);
    };
    if (typeof WebAssembly !== 'object') return failed(null);
    if (typeof createProzent !== 'function') return failed({ missing: 'prozent.js' });
    return createProzent({
      page: this,
      onAbort: () => this.crashed(),
      instantiateWasm: (imports, receive) => {
        code
          .then((module) =>
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module))
          )
          .catch(failed);
        return {};
      },
    });
  }

  firstFrame_() {
    this.status_.hide();
    if (!this.keyArrived_ && this.window_.matchMedia?.('(any-pointer: coarse)').matches) {
      this.touchHint_.hidden = false;
    }
    requestAnimationFrame(() => {
      this.firstFrameAt = performance.now();
      // Making the sound takes a browser up to a few hundred milliseconds:
      // done once the screen is up, no key waits for it.
      const whenIdle = this.window_.requestIdleCallback || ((task) => setTimeout(task, 0));
      whenIdle(() => this.sound_.prepare());
    });
  }
}
