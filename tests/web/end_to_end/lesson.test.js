'use strict';
// The browser edition in a real headless browser: a pupil's whole lesson on
// the served page, and the self-contained file opened from disk. The engine
// is PROZENT_ENGINE's (chromium, firefox or webkit; Chromium when unset).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { BUILD, serve } = require('./browser.js');
const { ENGINES } = require('./engines.js');
const { keysAhead, screenshotFolder, wholeLesson } = require('./lesson.js');
const { expectedSolution, fixed } = require('./solution.js');

const ENGINE = process.env.PROZENT_ENGINE || 'chromium';
assert.ok(ENGINES[ENGINE], `PROZENT_ENGINE is one of ${Object.keys(ENGINES).join(', ')}`);
const SCREENSHOTS = screenshotFolder(BUILD, ENGINE);

let browser;
let server;
before(async () => {
  fs.mkdirSync(SCREENSHOTS, { recursive: true });
  browser = await ENGINES[ENGINE]();
  server = await serve(path.join(BUILD, 'dist'));
});
after(async () => {
  await browser?.close();
  await server?.close();
});

describe(`the lesson served from a loopback web server, in ${ENGINE}`, () => {
  test('a name with an umlaut, a right and a wrong answer, the evaluation and the end', async () => {
    const page = await browser.open(server.url);
    await wholeLesson(page, (name) => page.screenshot(path.join(SCREENSHOTS, `${name}.png`)));
    await page.close();
  });
});

describe(`the single file opened from disk, in ${ENGINE}`, () => {
  test('keys typed during the pauses are all taken, in order; the lesson starts again', async () => {
    const page = await browser.open(`file://${path.join(BUILD, 'prozent.html')}`);
    await keysAhead(page);
    await page.close();
  });
});

test('the expected numbers come from exact fractions', () => {
  assert.equal(fixed(13125n, 100n, 2), '131.25');
  assert.equal(fixed(1n, 3n, 8), '0.33333333');
  assert.equal(fixed(2n, 3n, 2), '0.67');
  assert.equal(fixed(3125n, 1000n, 2), '3.13');  // a half rounds up
  assert.deepEqual(expectedSolution({ W: 21, p: 16 }), { twoDecimals: '131.25', eightDecimals: '131.25000000' });
  assert.deepEqual(expectedSolution({ W: 106, p: 66 }), { twoDecimals: '160.61', eightDecimals: '160.60606061' });
});
