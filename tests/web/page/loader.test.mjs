// What the page says when the lesson cannot be loaded or started.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadFailure } from '../../../src/web/page/modules/loader.js';

const compileError = () => {
  try {
    new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 99]));
  } catch (error) {
    return error;
  }
  throw new Error('the broken module compiled');
};

test('each way of failing gets its own message', () => {
  const cases = [
    // error, protocol, has WebAssembly, what the message says
    [null, 'https:', false, /weil ihm WebAssembly fehlt/],
    [{ missing: 'prozent.wasm', status: 404 }, 'file:', false, /weil ihm WebAssembly fehlt/],
    [
      { missing: 'prozent.wasm', status: 404 },
      'https:',
      true,
      /prozent\.wasm fehlt .*\(Fehler 404\)\./,
    ],
    [{ missing: 'prozent.js' }, 'https:', true, /^Die Datei prozent\.js fehlt auf dem Server\. /],
    [
      new TypeError('Failed to fetch'),
      'file:',
      true,
      /Öffne stattdessen die Datei lektion\.html aus/,
    ],
    [compileError(), 'https:', true, /prozent\.wasm ist beschädigt/],
    [compileError(), 'file:', true, /prozent\.wasm ist beschädigt/],
    [new TypeError('Failed to fetch'), 'https:', true, /Der Server antwortet nicht\. Lade/],
    [new Error('anything else'), 'https:', true, /konnte nicht gestartet werden\. Lade/],
  ];
  for (const [error, protocol, hasWebAssembly, message] of cases) {
    assert.match(
      loadFailure(error, { protocol, hasWebAssembly, singleFile: 'lektion.html' }),
      message,
      `${error?.name ?? JSON.stringify(error)} over ${protocol}`
    );
  }
});

test('a package without the single file names none', () => {
  const message = loadFailure(new TypeError('Failed to fetch'), {
    protocol: 'file:',
    hasWebAssembly: true,
    singleFile: null,
  });
  assert.match(message, /über die Lernplattform oder einen Webserver/);
  assert.doesNotMatch(message, /\.html|null/);
});
