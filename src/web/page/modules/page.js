import { CELL_BYTES, ROWS } from './grid.js';
import { KeyQueue } from './key_queue.js';
import { pcKey } from './keys.js';
import { attachInput } from './input.js';
import { isIos, keyboardFor } from './keyboard.js';
import { CRASHED, StatusLine, loadFailure } from './loader.js';
import { Reader } from './reader.js';
import { Screen } from './screen.js';
import { Sound } from './sound.js';
import { visibleArea } from './viewport.js';

// A pause at least this long lets a screen reader catch up with the screen.
const READING_PAUSE_MS = 200;
// The longest a turn waits for a frame.
const HIDDEN_TURN_MS = 100;

// The page around the program: its screen, keys and sound, the program's
// side of the bridge (bridge.js), and window.prozent, the interface for
// tests and pages that embed the lesson.
export class Page extends EventTarget {
  // `tables`: the console's tables (page_tables.h), built into the page.
  constructor(window, tables) {
    super();
    this.window_ = window;
    this.document_ = window.document;
    this.exitStatus = null;
    this.frames = 0;
    this.firstFrameAt = null;
    this.endedAt = null;
    this.tables_ = tables;
    this.keys_ = new KeyQueue();
    this.restart_ = null;
    this.crashed_ = false;
    // Wake-ups of the program held back while the window is too small.
    this.held_ = null;
    this.sound_ = new Sound();
    this.element_ = (id) => this.document_.getElementById(id);
    this.status_ = new StatusLine(this.element_('status'));
    this.reader_ = new Reader(this.element_('reader'));
    this.screen_ = null;
    this.keyArrived_ = false;
    this.baseRatio_ = window.devicePixelRatio || 1;
  }

  // --- the interface for tests and embedding ---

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

  // Starts a new lesson after the end of the last one.
  restart() {
    if (!this.restart_) return false;
    const resume = this.restart_;
    this.restart_ = null;
    this.exitStatus = null;
    this.endedAt = null;
    this.keys_.clear();
    this.element_('ended').hidden = true;
    this.resume_(resume);
    return true;
  }

  // --- the program's side (bridge.js) ---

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

  // The key field asks for the keyboard that suits the next prompt.
  expectInput(kind) {
    const field = this.element_('keys');
    const { inputMode, enterKeyHint } = keyboardFor(kind, { ios: isIos(this.window_.navigator) });
    // Set only when it changes: a keyboard that is up may start over.
    if (field.getAttribute('inputmode') !== inputMode) field.setAttribute('inputmode', inputMode);
    if (field.getAttribute('enterkeyhint') !== enterKeyHint) {
      field.setAttribute('enterkeyhint', enterKeyHint);
    }
  }

  keyQueued() {
    return this.keys_.length > 0;
  }

  whenKey(wakeUp) {
    if (this.keys_.length === 0) {
      this.settle_();
      this.dispatchEvent(new CustomEvent('waiting'));
    }
    this.keys_.whenKey((waited) => this.resume_(wakeUp, waited));
  }

  // Timers take whole milliseconds and cut the rest: rounded up, a pause
  // never ends before its deadline.
  whenTime(deadline, wakeUp) {
    const ms = Math.max(0, Math.ceil(deadline - performance.now()));
    if (ms >= READING_PAUSE_MS) this.settle_();
    setTimeout(() => this.resume_(wakeUp), ms);
  }

  // The browser's turn: the next frame is drawn (its animation frame, then
  // a message to itself, which comes after the rendering), or, where no
  // frame comes (a hidden tab), a short timer.
  afterTurn(wakeUp) {
    if (!this.turns_) {
      this.turns_ = new MessageChannel();
      this.turns_.port1.onmessage = () => this.endTurn_();
    }
    this.turnWaiter_ = wakeUp;
    requestAnimationFrame(() => this.turns_.port2.postMessage(null));
    this.turnTimer_ = setTimeout(() => this.endTurn_(), HIDDEN_TURN_MS);
  }

  endTurn_() {
    const wakeUp = this.turnWaiter_;
    if (!wakeUp) return;
    this.turnWaiter_ = null;
    clearTimeout(this.turnTimer_);
    this.resume_(wakeUp);
  }

  beep() {
    this.sound_.beep();
  }

  ended(status, restart) {
    this.exitStatus = status;
    this.endedAt = performance.now();
    this.restart_ = restart;
    this.settle_();
    this.element_('ended').hidden = false;
    this.dispatchEvent(new CustomEvent('end', { detail: { status } }));
  }

  // --- for the input (input.js) ---

  running() {
    return this.restart_ === null && !this.crashed_;
  }

  keyDownAfterEnd(event) {
    if (event.key === 'Enter' && this.restart_) {
      event.preventDefault();
      this.restart();
    }
  }

  keyDown(record) {
    if (!pcKey(record, this.tables_)) return false;
    this.queue(record);
    return true;
  }

  queue(record) {
    this.queueAll([record]);
  }

  // Queues the keys of one event. Text (`later`) wakes the program after
  // the event: a browser may bring one text as many input events in one
  // task (a line each), which the program must not work through inside it.
  queueAll(records, { later = false } = {}) {
    if (this.held_ || records.length === 0) return; // held: the pupil cannot see the lesson
    this.keyArrived_ = true;
    this.element_('touch-hint').hidden = true;
    this.keys_.pushAll(records, { wake: !later });
    if (later) setTimeout(() => this.keys_.wake(), 0);
  }

  unlockSound() {
    this.sound_.unlock();
  }

  // --- the page ---

  attach() {
    this.screen_ = new Screen(this.document_, this.tables_.glyphs);
    attachInput(this, this.window_, this.document_);
    this.element_('again').addEventListener('click', () => this.restart());
    const layout = () => this.layout();
    this.window_.addEventListener('resize', layout);
    this.window_.visualViewport?.addEventListener('resize', layout);
    this.window_.visualViewport?.addEventListener('scroll', layout);
    // Leaving or reloading asks first while a lesson runs.
    this.window_.addEventListener('beforeunload', (event) => {
      if (this.frames === 0 || !this.running()) return;
      event.preventDefault();
      event.returnValue = '';
    });
    this.attachFrameHint_();
    this.layout();
  }

  // Fits the screen to what shows of the window; where no readable size
  // fits, a notice asks for more room and the lesson stands still.
  layout() {
    const fit = this.screen_.layout(visibleArea(this.window_, this.baseRatio_));
    this.element_('size-notice').hidden = fit.readable;
    if (fit.readable && this.held_) {
      const held = this.held_;
      this.held_ = null;
      held.forEach((resume) => resume());
    } else if (!fit.readable && !this.held_) {
      this.held_ = [];
    }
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
      onAbort: () => this.crash_(),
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

  // Lets the program go on, unless the window is too small; an error out of
  // the program ends it for good.
  resume_(wakeUp, value) {
    if (this.held_) {
      this.held_.push(() => this.resume_(wakeUp, value));
      return;
    }
    try {
      wakeUp(value);
    } catch (error) {
      this.crash_();
      throw error;
    }
  }

  crash_() {
    this.crashed_ = true;
    this.status_.show(CRASHED, { failed: true });
  }

  // What a screen reader hears: the lines new since it last heard.
  settle_() {
    if (this.frames > 0) this.reader_.settle(this.text(), this.screen_.cursor().y);
  }

  // Inside another page's frame keys reach the lesson only once it has the
  // focus: until then a hint says to click it, and a click or tap gives it.
  attachFrameHint_() {
    if (this.window_.self === this.window_.top) return;
    const hint = this.element_('frame-hint');
    const update = () => {
      hint.hidden = this.document_.hasFocus();
    };
    this.window_.addEventListener('focus', update);
    this.window_.addEventListener('blur', update);
    this.document_.addEventListener('pointerdown', () => this.window_.focus());
    update();
  }

  firstFrame_() {
    this.status_.hide();
    if (!this.keyArrived_ && this.window_.matchMedia?.('(any-pointer: coarse)').matches) {
      this.element_('touch-hint').hidden = false;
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
