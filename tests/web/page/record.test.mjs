// The record kept in the browser: what it stores and the download's bytes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ResultStore, recordWanted } from '../../../src/web/page/modules/record.js';

const START =
  '\uFEFFDatum;Beginn;Uhrzeit;Vorname;Serie;Aufgaben;Richtig;Falsch;Punkte;Arbeitszeit;Ausgabe;Version\r\n';

class MemoryStorage {
  constructor() {
    this.items = new Map();
    this.full = false;
  }
  getItem(key) {
    return this.items.has(key) ? this.items.get(key) : null;
  }
  setItem(key, value) {
    if (this.full) throw new Error('QuotaExceededError');
    this.items.set(key, String(value));
  }
  removeItem(key) {
    this.items.delete(key);
  }
}

test('only ?protokoll in the address turns the record on', () => {
  assert.equal(recordWanted('?protokoll'), true);
  assert.equal(recordWanted('?a=1&protokoll='), true);
  assert.equal(recordWanted(''), false);
  assert.equal(recordWanted('?protokol'), false);
});

test('lines follow one header; the bytes are UTF-8 with the byte-order mark', () => {
  const storage = new MemoryStorage();
  const store = new ResultStore(storage);
  assert.equal(store.count(), 0);
  assert.equal(
    store.append(START, '2025-09-01;10:00:00;10:00:13;Jörg;1;2;1;1;5;13;Browser;1.0.0\r\n'),
    true
  );
  assert.equal(
    store.append(START, '2025-09-01;10:00:00;10:00:15;Jörg;2;3;2;1;6;15;Browser;1.0.0\r\n'),
    true
  );
  assert.equal(store.count(), 2);
  const bytes = Buffer.from(store.bytes());
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.equal(
    bytes.toString('utf8'),
    START +
      '2025-09-01;10:00:00;10:00:13;Jörg;1;2;1;1;5;13;Browser;1.0.0\r\n' +
      '2025-09-01;10:00:00;10:00:15;Jörg;2;3;2;1;6;15;Browser;1.0.0\r\n'
  );
  assert.ok(bytes.includes(Buffer.from([0x4a, 0xc3, 0xb6, 0x72, 0x67])), 'Jörg in UTF-8');

  storage.full = true;
  assert.equal(store.append(START, 'x\r\n'), false, 'a refusing storage reports it');
  assert.equal(store.count(), 2);
  store.clear();
  assert.equal(store.text(), '');
  assert.equal(store.count(), 0);
});
