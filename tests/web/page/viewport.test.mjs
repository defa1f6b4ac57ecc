// Where the screen goes: below a hint, on whole device pixels.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { belowHint, placeScreen } from '../../../src/web/page/modules/viewport.js';

test('a hint across the top takes its height and a gap from the area', () => {
  const area = {
    width: 844,
    height: 390,
    left: 0,
    top: 0,
    visibleWidth: 844,
    visibleHeight: 390,
    ratio: 3,
  };
  const below = belowHint(area, 46, 4);
  assert.deepEqual([below.top, below.height, below.visibleHeight], [50, 340, 340]);
  assert.equal(below.width, 844);
  // The visual viewport moved down (an on-screen keyboard) past the hint.
  assert.equal(belowHint({ ...area, top: 100 }, 46, 4).top, 100);
});

test('at 125 % the corner sits on a whole device pixel', () => {
  const area = { left: 0, top: 0, visibleWidth: 1092.8, visibleHeight: 520, ratio: 1.25 };
  const corner = placeScreen(area, 832, 520, { x: 0, y: 0 });
  assert.equal(corner.top, 0);
  assert.ok(Number.isInteger(corner.left * 1.25), `${corner.left}`);
  assert.ok(Math.abs(corner.left - (1092.8 - 832) / 2) < 1);
});
