// What a screen reader hears of the screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newLines, spokenRow } from '../../../src/web/page/modules/reader.js';
import { placeScreen } from '../../../src/web/page/modules/viewport.js';

test('a row is read without frame lines and rows of signs', () => {
  assert.equal(spokenRow(' ║  Alles klar, Jörg.   ║ '), 'Alles klar, Jörg.');
  assert.equal(spokenRow('   ***************   '), '');
  assert.equal(spokenRow('══ 12 kg sind 25 % von ...... ══'), '12 kg sind 25 % von');
});

test('the new lines are the rows that changed, without the pupil typing in the cursor row', () => {
  const rows = (changes) => Array.from({ length: 25 }, (_, i) => changes[i + 1] ?? '');
  const before = rows({ 3: 'Vorname:' });
  assert.deepEqual(newLines(before, rows({ 3: 'Vorname: Jö' }), 3, 3), [], 'typing');
  assert.deepEqual(
    newLines(before, rows({ 3: 'Vorname: Jörg', 5: 'Hallo Jörg', 7: 'Weiter' }), 7, 3),
    ['Vorname: Jörg', 'Hallo Jörg', 'Weiter'],
    'top to bottom, once the cursor has left its row'
  );
});

test('the screen sits in the middle where it fits, else where the cursor shows', () => {
  const area = { left: 0, top: 30, visibleWidth: 1000, visibleHeight: 300 };
  assert.deepEqual(placeScreen(area, 800, 200, { x: 0, y: 0 }), { left: 100, top: 80 });
  assert.deepEqual(placeScreen(area, 800, 400, { x: 0, y: 100 }), { left: 100, top: -70 });
});
