// Browser key events as PC keys. A key is first taken as a record of what
// the browser said (pure data); the program's tables (page_tables.h) turn
// it into a code point, a scan code and flags when the program takes it.

const MODIFIER_KEYS = new Set([
  'Shift',
  'Control',
  'Alt',
  'AltGraph',
  'Meta',
  'CapsLock',
  'NumLock',
  'ScrollLock',
  'OS',
]);
const BROWSER_CTRL_KEYS =
  /^(KeyR|KeyW|KeyT|KeyN|KeyL|KeyP|Equal|Minus|Digit0|NumpadAdd|NumpadSubtract|Tab|PageUp|PageDown)$/;

// Keys the browser keeps: reloading, closing, zooming, its tools.
export function belongsToBrowser(event) {
  if (event.metaKey) return true;
  if (event.key === 'F5' || event.key === 'F11' || event.key === 'F12') return true;
  if (event.ctrlKey && !event.altKey) return event.shiftKey || BROWSER_CTRL_KEYS.test(event.code);
  return false;
}

// Whether a keydown only announces text that follows as input to the field
// or as the next key's character (input methods, dead keys, on-screen
// keyboards).
export function announcesText(event) {
  return (
    event.isComposing ||
    event.keyCode === 229 ||
    event.key === 'Process' ||
    event.key === 'Unidentified' ||
    event.key === 'Dead'
  );
}

// The record of a keydown the page passes on to the program, or null for a
// key it leaves alone.
export function keyDownRecord(event) {
  if (announcesText(event) || MODIFIER_KEYS.has(event.key) || belongsToBrowser(event)) return null;
  return {
    kind: 'key',
    key: event.key,
    code: event.code,
    shift: event.shiftKey,
    ctrl: event.ctrlKey,
    alt: event.altKey,
    altGraph: Boolean(event.getModifierState && event.getModifierState('AltGraph')),
  };
}

// Alt coming up ends an Alt code.
export function altReleaseRecord(event) {
  if (event.code !== 'AltLeft' && event.code !== 'AltRight') return null;
  return { kind: 'release', left: event.code === 'AltLeft' };
}

// Text that came without keys, key by key: a line break is Enter.
export function textRecords(text) {
  return Array.from(text, (character) =>
    character === '\n' || character === '\r' ? { kind: 'enter' } : { kind: 'text', character }
  );
}

export const BACKSPACE_RECORD = { kind: 'backspace' };

// The PC key of a record: { codePoint, scanCode, flags }, or null where
// the key means nothing to the program.
export function pcKey(record, tables) {
  const { flags } = tables;
  switch (record.kind) {
    case 'enter':
      return { codePoint: tables.controls.Enter, scanCode: tables.codes.Enter[0], flags: 0 };
    case 'backspace':
      return {
        codePoint: tables.controls.Backspace,
        scanCode: tables.codes.Backspace[0],
        flags: 0,
      };
    case 'release':
      return {
        codePoint: 0,
        scanCode: tables.codes.AltLeft[0],
        flags: flags.released | (record.left ? flags.leftAlt : flags.rightAlt | flags.enhanced),
      };
    case 'text': {
      const codePoint = record.character.codePointAt(0);
      const [scanCode, shift] = (codePoint < 128 && tables.ascii[codePoint]) || [0, 0];
      return { codePoint, scanCode, flags: shift ? flags.shift : 0 };
    }
    default:
      return keyDown(record, tables);
  }
}

function keyDown(record, tables) {
  const { flags } = tables;
  const [scanCode, enhanced] = tables.codes[record.code] || [0, 0];
  const ctrl = record.ctrl && !record.altGraph;
  let codePoint = 0;
  const characters = Array.from(record.key);
  if (characters.length === 1) {
    codePoint = characters[0].codePointAt(0);
    if (ctrl) codePoint = /[a-z]/i.test(record.key) ? codePoint & 31 : 0;
  } else if (record.key in tables.controls) {
    codePoint = tables.controls[record.key];
  }
  if (scanCode === 0 && codePoint === 0) return null;
  const bits =
    (record.shift ? flags.shift : 0) |
    (ctrl ? flags.ctrl : 0) |
    (record.alt && !record.altGraph ? flags.leftAlt : 0) |
    (record.altGraph ? flags.rightAlt : 0) |
    (enhanced ? flags.enhanced : 0);
  return { codePoint, scanCode, flags: bits };
}
