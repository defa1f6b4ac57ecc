// What a screen reader hears of the screen, settle by settle.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Reader, newLines } from '../../../src/web/page/modules/reader.js';
import { placeScreen } from '../../../src/web/page/modules/viewport.js';

const rows = (texts) => Array.from({ length: 25 }, (_, i) => texts[i + 1] ?? '');

test('the new lines are those not heard before, without the pupil typing in the cursor row', () => {
  const before = rows({ 3: 'Vorname:' });
  assert.deepEqual(newLines(before, rows({ 3: 'Vorname: Jö' }), 3, 3).lines, [], 'typing');
  assert.deepEqual(
    newLines(before, rows({ 3: 'Vorname: Jörg', 5: 'Hallo Jörg', 7: 'Weiter' }), 7, 3).lines,
    ['Vorname: Jörg', 'Hallo Jörg', 'Weiter'],
    'top to bottom, once the cursor has left its row'
  );
  const cascade = {};
  for (let y = 4; y <= 20; ++y) cascade[y] = `${' '.repeat(y)}Tschüss ,Ida  bis zum nächsten Mal.`;
  assert.deepEqual(
    newLines(rows({}), rows(cascade), 23, 20).lines,
    ['Tschüss, Ida bis zum nächsten Mal.'],
    'once'
  );
  assert.deepEqual(
    newLines(rows({ 3: 'Na, Ida !' }), rows({ 3: 'Na, Ida !', 5: 'Wieviel ?' }), 5, 0).lines,
    ['Wieviel?'],
    'a line still on the screen is not said again'
  );
});

// A live region as much of the DOM as the reader uses.
function liveRegion() {
  const region = {
    children: [],

    get childElementCount() {
      return this.children.length;
    },
    get firstElementChild() {
      return this.children[0];
    },
    appendChild(child) {
      this.children.push(child);
    },
    ownerDocument: {
      createElement: () => ({ textContent: '', remove: () => region.children.shift() }),
    },
  };
  return region;
}

test('rows covered before any frame showed them are said first, top to bottom, unless heard already', () => {
  const region = liveRegion();
  const reader = new Reader(region);
  reader.settle(rows({ 17: '  36 kg sind 11 % von .....' }), 20);
  reader.unseen('  Das richtige Ergebnis lautet: ', 11);
  reader.unseen('      Schade Ida. Dein Ergebnis ist leider falsch.', 6);
  reader.unseen('  36 kg sind 11 % von .....', 16);
  reader.settle(rows({ 21: '  (5)  G = 327.27 kg' }), 24);
  reader.say('Die Lektion ist zu Ende. Noch einmal (Enter)');
  assert.deepEqual(
    region.children.map((paragraph) => paragraph.textContent),
    [
      '36 Kilogramm sind 11 Prozent von.',
      'Schade Ida. Dein Ergebnis ist leider falsch. Das richtige Ergebnis lautet: Schritt 5: G gleich 327,27 Kilogramm.',
      'Die Lektion ist zu Ende. Noch einmal Eingabetaste.',
    ]
  );
});

test('the screen sits in the middle where it fits, else where the cursor shows', () => {
  const area = { left: 0, top: 30, visibleWidth: 1000, visibleHeight: 300 };
  assert.deepEqual(placeScreen(area, 800, 200, { x: 0, y: 0 }), { left: 100, top: 80 });
  assert.deepEqual(placeScreen(area, 800, 400, { x: 0, y: 100 }), { left: 100, top: -70 });
});
