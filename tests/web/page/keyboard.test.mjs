// The on-screen keyboard for each kind of prompt, on iOS and elsewhere.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isIos, keyboardFor } from '../../../src/web/page/modules/keyboard.js';

// The prompts' names as the program's tables give them.
const kinds = {
  text: 'text',
  wholeNumber: 'whole-number',
  decimalNumber: 'decimal-number',
  key: 'key',
};

test('a whole number gets the number pad, every other prompt the full keyboard with Enter', () => {
  const cases = [
    // kind, inputmode elsewhere, inputmode on iOS
    ['text', 'text', 'text'],
    ['whole-number', 'numeric', 'text'],
    ['decimal-number', 'text', 'text'], // the answer's decimal point: no pad is sure to have it
    ['key', 'text', 'text'],
  ];
  for (const [kind, elsewhere, ios] of cases) {
    assert.deepEqual(
      keyboardFor(kind, { ios: false, kinds }),
      { inputMode: elsewhere, enterKeyHint: 'enter' },
      kind
    );
    assert.deepEqual(
      keyboardFor(kind, { ios: true, kinds }),
      { inputMode: ios, enterKeyHint: 'enter' },
      `${kind} on iOS`
    );
  }
});

test('iPhones and iPads are told from other devices, iPads also as a Mac with touch', () => {
  const cases = [
    [{ platform: 'iPhone', maxTouchPoints: 5 }, true],
    [{ platform: 'iPad', maxTouchPoints: 5 }, true],
    [{ platform: 'MacIntel', maxTouchPoints: 5 }, true],
    [{ platform: 'MacIntel', maxTouchPoints: 0 }, false],
    [{ platform: 'Linux armv8l', maxTouchPoints: 5 }, false],
    [{ platform: 'Win32', maxTouchPoints: 10 }, false],
    [{}, false],
  ];
  for (const [navigator, ios] of cases)
    assert.equal(isIos(navigator), ios, JSON.stringify(navigator));
});
