// The lesson standing still while the window is too small to read it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SizeHold } from '../../../src/web/page/modules/size_hold.js';

test('wake-ups wait while the window is too small and run in order once it fits', () => {
  const hold = new SizeHold();
  hold.update(true);
  assert.equal(hold.holding, false);
  hold.update(false);
  hold.update(false); // a second small size keeps what waits
  assert.equal(hold.holding, true);
  const ran = [];
  hold.defer(() => ran.push('key'));
  hold.defer(() => ran.push('pause'));
  assert.deepEqual(ran, []);
  hold.update(true);
  assert.equal(hold.holding, false);
  assert.deepEqual(ran, ['key', 'pause']);
  hold.update(true);
  assert.deepEqual(ran, ['key', 'pause'], 'each runs once');
});
