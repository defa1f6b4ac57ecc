// The queue of keys the program has not taken yet.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KeyQueue } from '../../../src/web/page/modules/key_queue.js';

test('keys come out in order, and a waiting program wakes on the next key', async () => {
  const queue = new KeyQueue();
  const woken = [];
  queue.whenKey((waited) => woken.push(waited));
  assert.equal(queue.waiting, true);
  queue.push('a');
  assert.deepEqual(woken, [1], 'it waited for the key');
  queue.push('b');
  await new Promise((resolve) => queue.whenKey((waited) => resolve(woken.push(waited))));
  assert.deepEqual(woken, [1, 0], 'a key was there already');
  assert.deepEqual([queue.take(), queue.take(), queue.take()], ['a', 'b', null]);
});
