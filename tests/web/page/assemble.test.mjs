// Putting the page together: the modules become one script with the
// program's tables in it, the style takes the palette and the screen's size
// from them, and a template without one of its markers stops the build.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const PAGE = fileURLToPath(new URL('../../../src/web/page/', import.meta.url));
const TABLES = {
  columns: 80,
  rows: 25,
  palette: Array.from({ length: 16 }, (_, i) => `#0000${i.toString(16).padStart(2, '0')}`),
  glyphs: [0x263a],
};

function assemble(changeTemplate, tables = TABLES) {
  const scratch = mkdtempSync(join(tmpdir(), 'prozent-page-'));
  try {
    cpSync(PAGE, join(scratch, 'page'), { recursive: true });
    writeFileSync(join(scratch, 'prozent.js'), 'var createProzent = function () {};');
    writeFileSync(join(scratch, 'prozent.wasm'), new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    writeFileSync(join(scratch, 'page_tables.json'), JSON.stringify(tables));
    const template = join(scratch, 'page', 'index.html');
    writeFileSync(template, changeTemplate(readFileSync(template, 'utf8')));
    const run = spawnSync(process.execPath, [
      join(scratch, 'page', 'assemble.mjs'),
      join(scratch, 'page'),
      scratch,
      join(scratch, 'dist'),
      join(scratch, 'prozent.html'),
      join(PAGE, '..', '..', '..', 'packaging', 'prozent.svg'),
      join(scratch, 'page_tables.json'),
      join(scratch, 'package'),
    ]);
    const built = (name) => (run.status === 0 ? readFileSync(join(scratch, name), 'utf8') : '');
    return {
      status: run.status,
      stderr: run.stderr.toString(),
      single: built('prozent.html'),
      worker: built('dist/service_worker.js'),
      served: built('dist/index.html'),
      packaged: built('package/index.html'),
    };
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

test('the single file holds the page script with no module syntax left', () => {
  const { status, single, worker, packaged } = assemble((template) => template);
  assert.equal(status, 0);
  assert.ok(packaged.includes('window.prozent = page'));
  assert.doesNotMatch(packaged, /serviceWorker|manifest/, "a learning platform's page is no app");
  assert.ok(single.includes('window.prozent = page'));
  assert.doesNotMatch(single, /^\s*(import|export)\b/m);
  assert.doesNotMatch(single, /serviceWorker|manifest/, 'the single file stays on its own');
  assert.match(worker, /const VERSION = '[0-9a-f]{16}';/);
  assert.ok(single.includes('const TABLES = {"columns":80,"rows":25,'), 'the tables are built in');
  assert.ok(single.includes('.f15{color:#00000f}.b15{background:#00000f}'), 'and the palette');
});

test('the boot scripts go in: the code fetched or inlined, then the start', () => {
  const { status, single, served, packaged } = assemble((template) => template);
  assert.equal(status, 0);
  const start = 'window.startProzent(window.createProzent, window.prozentCode);';
  assert.ok(single.includes("atob('AGFzbQEAAAA=')"), 'the code as base64');
  assert.doesNotMatch(single, /program code/);
  for (const [name, page] of Object.entries({ served, packaged })) {
    assert.ok(page.includes("fetch('prozent.wasm')"), name);
    assert.ok(page.indexOf(start) > page.indexOf('<script src="prozent.js">'), name);
  }
  assert.ok(served.includes("register('service_worker.js')"), 'the app page registers its worker');
});

test("the screen's size in the page's style is the tables'", () => {
  const { status, single } = assemble((template) => template, { ...TABLES, rows: 24 });
  assert.equal(status, 0);
  assert.ok(single.includes(':root{--columns:80;--rows:24}'));
});

test('a template without one of its markers stops the build', () => {
  for (const marker of [
    '/* page.css */',
    '/* page script */',
    '<!-- early -->',
    '<!-- program -->',
  ]) {
    const { status, stderr } = assemble((template) => template.replace(marker, ''));
    assert.notEqual(status, 0, marker);
    assert.match(stderr, /must hold .* exactly once/, marker);
  }
});
