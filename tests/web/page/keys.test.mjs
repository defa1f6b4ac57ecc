// Browser key events to PC keys, with the tables' shape the program hands
// over (a few keys of them).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  altReleaseRecord,
  belongsToBrowser,
  keyDownRecord,
  pcKey,
  textRecords,
} from '../../../src/web/page/modules/keys.js';

const FLAGS = { shift: 1, ctrl: 2, leftAlt: 4, rightAlt: 8, enhanced: 16, released: 32 };
const ascii = Array.from({ length: 128 }, () => [0, 0]);
ascii['a'.charCodeAt(0)] = [30, 0];
ascii['A'.charCodeAt(0)] = [30, 1];
ascii[','.charCodeAt(0)] = [51, 0];
const TABLES = {
  flags: FLAGS,
  ascii,
  codes: {
    KeyA: [30, 0],
    KeyC: [46, 0],
    Quote: [40, 0],
    Digit6: [7, 0],
    Enter: [28, 0],
    NumpadEnter: [28, 1],
    Backspace: [14, 0],
    AltLeft: [56, 0],
    AltRight: [56, 1],
    ArrowUp: [72, 1],
    Numpad6: [77, 0],
  },
  controls: { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 },
};

const event = (key, code, modifiers = {}) => ({
  key,
  code,
  shiftKey: false,
  ctrlKey: false,
  altKey: false,
  metaKey: false,
  isComposing: false,
  keyCode: 0,
  getModifierState: (name) => name === 'AltGraph' && Boolean(modifiers.altGraph),
  ...modifiers,
});
const keyOf = (...args) => pcKey(keyDownRecord(event(...args)), TABLES);

test('keydown becomes the PC key: character, scan code, flags', () => {
  const cases = [
    ['a letter', ['a', 'KeyA'], { codePoint: 97, scanCode: 30, flags: 0 }],
    ['Shift', ['A', 'KeyA', { shiftKey: true }], { codePoint: 65, scanCode: 30, flags: 1 }],
    ['a German umlaut on its own key', ['ä', 'Quote'], { codePoint: 0xe4, scanCode: 40, flags: 0 }],
    [
      'Ctrl with a letter',
      ['c', 'KeyC', { ctrlKey: true }],
      { codePoint: 3, scanCode: 46, flags: 2 },
    ],
    [
      'Ctrl with another key',
      ['6', 'Digit6', { ctrlKey: true }],
      { codePoint: 0, scanCode: 7, flags: 2 },
    ],
    [
      'AltGr is not Ctrl and Alt',
      ['€', 'KeyE', { ctrlKey: true, altKey: true, altGraph: true }],
      { codePoint: 0x20ac, scanCode: 0, flags: 8 },
    ],
    [
      'left Alt with a keypad digit',
      ['6', 'Numpad6', { altKey: true }],
      { codePoint: 54, scanCode: 77, flags: 4 },
    ],
    [
      'Enter has its control character',
      ['Enter', 'Enter'],
      { codePoint: 13, scanCode: 28, flags: 0 },
    ],
    [
      'keypad Enter is enhanced',
      ['Enter', 'NumpadEnter'],
      { codePoint: 13, scanCode: 28, flags: 16 },
    ],
    [
      'an arrow key has no character',
      ['ArrowUp', 'ArrowUp'],
      { codePoint: 0, scanCode: 72, flags: 16 },
    ],
  ];
  for (const [what, args, expected] of cases) assert.deepEqual(keyOf(...args), expected, what);
});

test('keys the program does not get', () => {
  assert.equal(keyOf('AudioVolumeUp', 'AudioVolumeUp'), null, 'no scan code, no character');
  const ignored = [
    ['a modifier alone', event('Shift', 'ShiftLeft', { shiftKey: true })],
    ['a dead key', event('Dead', 'BracketRight')],
    ['a key inside a composition', event('a', 'KeyA', { isComposing: true })],
    ['an on-screen keyboard key', event('Unidentified', '', { keyCode: 229 })],
    ['reloading', event('r', 'KeyR', { ctrlKey: true })],
    ['F5', event('F5', 'F5')],
    ['Ctrl+Shift', event('I', 'KeyI', { ctrlKey: true, shiftKey: true })],
    ['Meta', event('q', 'KeyQ', { metaKey: true })],
  ];
  for (const [what, e] of ignored) assert.equal(keyDownRecord(e), null, what);
  assert.equal(
    belongsToBrowser(event('c', 'KeyC', { ctrlKey: true })),
    false,
    "Ctrl+C is the lesson's"
  );
});

test('text without keys comes as the US keyboard would type it, a line break as Enter', () => {
  const keys = textRecords('aA,ö\n').map((record) => pcKey(record, TABLES));
  assert.deepEqual(keys, [
    { codePoint: 97, scanCode: 30, flags: 0 },
    { codePoint: 65, scanCode: 30, flags: 1 },
    { codePoint: 44, scanCode: 51, flags: 0 },
    { codePoint: 0xf6, scanCode: 0, flags: 0 },
    { codePoint: 13, scanCode: 28, flags: 0 },
  ]);
});

test('Alt coming up is a release of the left or the right Alt', () => {
  const up = (code) => altReleaseRecord({ code });
  assert.deepEqual(pcKey(up('AltLeft'), TABLES), { codePoint: 0, scanCode: 56, flags: 32 | 4 });
  assert.deepEqual(pcKey(up('AltRight'), TABLES), {
    codePoint: 0,
    scanCode: 56,
    flags: 32 | 8 | 16,
  });
  assert.equal(up('ShiftLeft'), null);
});
