import { CELL_BYTES, COLUMNS, rowText } from './grid.js';
import { KeyQueue } from './key_queue.js';
import { pcKey } from './keys.js';
import { attachInput } from './input.js';
import { isIos, keyboardFor } from './keyboard.js';
import { attachFrameHint } from './frame_hint.js';
import { attachLeavePrompt } from './leave_prompt.js';
import { LessonView } from './lesson_view.js';
import { CRASHED, StatusLine } from './loader.js';
import { startProgram } from './program_start.js';
import { Reader } from './reader.js';
import { Screen } from './screen.js';
import { SizeHold } from './size_hold.js';
import { Sound } from './sound.js';
import { Turns } from './turns.js';
import { belowHint, visibleArea } from './viewport.js';

// A pause at least this long lets a screen reader catch up with the screen.
const READING_PAUSE_MS = 200;
// Between a hint and the screen below it (CSS px).
const HINT_GAP_PX = 4;

// The page around the program: its screen, keys and sound, and the
// program's side of the bridge (bridge.js); as window.prozent also what
// tests and embedding pages read (lesson_view.js).
export class Page extends LessonView {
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
    this.sizeHold_ = new SizeHold();
    this.turns_ = new Turns((wakeUp) => this.resume_(wakeUp));
    this.sound_ = new Sound();
    this.element_ = (id) => this.document_.getElementById(id);
    this.status_ = new StatusLine(this.element_('status'));
    this.reader_ = new Reader(this.element_('reader'));
    this.screen_ = null;
    this.keyArrived_ = false;
    this.touchHint_ = false;
    this.frameHint_ = false;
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

  rowBytes() {
    return COLUMNS * 2;
  }

  unseenRow(cells, y) {
    this.reader_.unseen(
      rowText(cells, 1, (code) => this.screen_.glyph(code)),
      y
    );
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
    const { inputMode, enterKeyHint } = keyboardFor(kind, {
      ios: isIos(this.window_.navigator),
      kinds: this.tables_.inputKinds,
    });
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

  afterTurn(wakeUp) {
    this.turns_.after(wakeUp);
  }

  beep() {
    this.sound_.beep();
  }

  ended(status, restart) {
    this.exitStatus = status;
    this.endedAt = performance.now();
    this.restart_ = restart;
    this.settle_();
    const ended = this.element_('ended');
    ended.hidden = false;
    this.reader_.say(Array.from(ended.children, (child) => child.textContent).join(' '));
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
    // Held: the pupil cannot see the lesson.
    if (this.sizeHold_.holding || records.length === 0) return;
    this.keyArrived_ = true;
    if (this.touchHint_) this.showHints_({ touch: false });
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
    this.watchPixelRatio_();
    attachLeavePrompt(this.window_, () => this.frames > 0 && this.running());
    attachFrameHint(this.window_, (shown) => this.showHints_({ frame: shown }));
    this.focusLesson_();
    // A focus given while the window or the address bar had the keys does
    // not reach a screen reader: given again once the page has them.
    this.window_.addEventListener('focus', () => this.focusLesson_({ again: true }));
    this.layout();
  }

  // Fits the screen to what shows of the window, below a hint that shows;
  // where no readable size fits, a notice asks for more room and the lesson
  // stands still.
  layout() {
    let area = visibleArea(this.window_);
    const hint = ['touch-hint', 'frame-hint'].map(this.element_).find((element) => !element.hidden);
    if (hint) area = belowHint(area, hint.getBoundingClientRect().bottom, HINT_GAP_PX);
    const fit = this.screen_.layout(area);
    this.element_('size-notice').hidden = fit.readable;
    this.sizeHold_.update(fit.readable);
  }

  // The hint to tap on a touch screen, and to click inside another page's
  // frame: one at a time, the tap's, which gives the frame the focus too.
  showHints_({ touch = this.touchHint_, frame = this.frameHint_ }) {
    this.touchHint_ = touch;
    this.frameHint_ = frame;
    this.element_('touch-hint').hidden = !touch;
    this.element_('frame-hint').hidden = !frame || touch;
    this.layout();
  }

  // Moving the window to another screen changes the pixels per CSS px
  // without a resize.
  watchPixelRatio_() {
    const query = this.window_.matchMedia?.(`(resolution: ${this.window_.devicePixelRatio}dppx)`);
    query?.addEventListener(
      'change',
      () => {
        this.layout();
        this.watchPixelRatio_();
      },
      { once: true }
    );
  }

  start(createProzent, code) {
    return startProgram(
      { page: this, window: this.window_, status: this.status_, onAbort: () => this.crash_() },
      createProzent,
      code
    );
  }

  // Lets the program go on, unless the window is too small; an error out of
  // the program ends it for good.
  resume_(wakeUp, value) {
    if (this.sizeHold_.holding) {
      this.sizeHold_.defer(() => this.resume_(wakeUp, value));
      return;
    }
    try {
      wakeUp(value);
    } catch (error) {
      this.crash_();
      throw error;
    }
  }

  // Screen readers pass the keys on to the lesson (an application) while
  // it has the focus; a field that has it keeps it.
  focusLesson_({ again = false } = {}) {
    const lesson = this.element_('console');
    const active = this.document_.activeElement;
    if (again && active === lesson) lesson.blur();
    else if (active && active !== this.document_.body) return;
    lesson.focus({ preventScroll: true });
  }

  crash_() {
    this.crashed_ = true;
    this.status_.show(CRASHED, { failed: true });
  }

  // What a screen reader hears: the lines new since it last heard.
  settle_() {
    if (this.frames > 0) this.reader_.settle(this.text(), this.screen_.cursor().y);
  }

  firstFrame_() {
    this.status_.hide();
    if (!this.keyArrived_ && this.window_.matchMedia?.('(any-pointer: coarse)').matches) {
      this.showHints_({ touch: true });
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
