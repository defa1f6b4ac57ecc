import { BACKSPACE_RECORD, altReleaseRecord, keyDownRecord, textRecords } from './keys.js';

const isPaste = (event) =>
  (event.ctrlKey && !event.altKey && event.code === 'KeyV') ||
  (event.shiftKey && event.code === 'Insert');

// Edits whose text the page takes before the browser puts it into the field.
const TAKEN_WHOLE = new Set(['insertFromPaste', 'insertFromDrop', 'insertText']);

// What an on-screen keyboard's field keeps, so that its Backspace has
// something to delete.
const SENTINEL = ' ';

// The browser's keys and text for the page: keydown reaches the window with
// no element focused; text that comes without keys (on-screen keyboards,
// input methods) arrives through a hidden field that a tap (touch or pen)
// focuses. A physical keyboard needs no focused field, and a focused
// field's caret blinks for ever, even unseen, so a mouse leaves it alone.
//
// `page` offers: running() (a lesson runs), keyDownAfterEnd(event),
// keyDown(record) (true when the program takes it), queue(record),
// queueAll(records, { later }),
// unlockSound().
export function attachInput(page, window, document) {
  const field = document.getElementById('keys');
  field.value = SENTINEL;
  let pointerType = 'mouse';

  window.addEventListener('keydown', (event) => {
    page.unlockSound();
    if (!page.running()) {
      page.keyDownAfterEnd(event);
      return;
    }
    // In the focused field Ctrl+V and Shift+Insert paste, as the browser does.
    if (event.target === field && isPaste(event)) return;
    const record = keyDownRecord(event);
    if (!record || !page.keyDown(record)) return;
    event.preventDefault();
  });

  window.addEventListener('keyup', (event) => {
    const record = altReleaseRecord(event);
    if (!record) return;
    event.preventDefault(); // keeps the browser's menu bar away
    if (page.running()) page.queue(record);
  });

  const takeText = (event) => {
    if (event.isComposing) return;
    const value = field.value;
    field.value = SENTINEL;
    if (!page.running()) return;
    if (value.length < SENTINEL.length) {
      page.queueAll([BACKSPACE_RECORD], { later: true });
      return;
    }
    const text = value.startsWith(SENTINEL) ? value.slice(SENTINEL.length) : value;
    page.queueAll(textRecords(text), { later: true });
  };
  // A paste, a drop, or text an on-screen keyboard inserts whole (a
  // suggestion, dictation) comes as one text: taken before the browser edits
  // the field with it, which for many lines costs it more than the lesson's
  // work. A composition's text is left to its end. A text field's event
  // brings the text as its data, an editable element's as a transfer.
  field.addEventListener('beforeinput', (event) => {
    if (!TAKEN_WHOLE.has(event.inputType) || event.isComposing) return;
    const text = event.dataTransfer?.getData('text/plain') ?? event.data;
    if (typeof text !== 'string') return;
    event.preventDefault();
    if (page.running()) page.queueAll(textRecords(text), { later: true });
  });
  field.addEventListener('input', takeText);
  field.addEventListener('compositionend', takeText);

  const focusField = () => {
    if (document.activeElement !== field) field.focus({ preventScroll: true });
  };
  document.addEventListener('pointerdown', (event) => {
    pointerType = event.pointerType;
    page.unlockSound();
    if (pointerType !== 'mouse') focusField();
  });
  // The same tap's compatibility mousedown would take the focus from the
  // field again; a real mouse's comes after its own pointerdown.
  document.addEventListener('mousedown', (event) => {
    if (pointerType !== 'mouse') event.preventDefault();
  });
  // Some browsers bring up the on-screen keyboard only for a focus given
  // at the end of a tap.
  document.addEventListener('touchend', (event) => {
    if (event.target !== document.getElementById('again')) focusField();
  });
  return field;
}
