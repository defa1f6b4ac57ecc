'use strict';
// A pupil on a tablet, in Chromium's mobile emulation: taps, and an on-screen
// keyboard whose text comes as compositions and text input. The driver taps
// and types only; whatever has the focus is the page's doing.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { BUILD, launch, serve } = require('./browser.js');
const { listenForEnd, readTask, rowWith, screenshotFolder, waitFor } = require('./lesson.js');
const { expectedSolution } = require('./solution.js');

const SCREENSHOTS = screenshotFolder(BUILD, 'touch');
// A 10.9-inch tablet held sideways.
const TABLET = { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let browser;
let server;
before(async () => {
  fs.mkdirSync(SCREENSHOTS, { recursive: true });
  browser = await launch(TABLET);
  server = await serve(path.join(BUILD, 'dist'));
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const focused = (page) => page.evaluate(() => document.activeElement && (document.activeElement.id || document.activeElement.tagName));

// Taps the middle of an element; a second later the key field must have the
// focus, so that the on-screen keyboard stays up.
async function tap(page, selector) {
  const box = await page.locator(selector).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await sleep(1000);
  assert.equal(await focused(page), 'keys', `the key field has the focus 1 s after a tap on ${selector}`);
}

// What an on-screen keyboard sends: a word as a growing composition, then
// committed; digits and letters as text input; Enter as a key. A composition
// goes to whatever has the focus, so it reaches the field only if the page
// kept it there; committing it (Input.insertText) would focus the field
// itself, so the composition is checked first.
function keyboard(page, cdp) {
  return {
    async compose(word) {
      const characters = Array.from(word);
      for (let i = 1; i <= characters.length; ++i) {
        const text = characters.slice(0, i).join('');
        await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      }
      const field = await page.evaluate(() => ({ focused: document.activeElement.id, value: document.getElementById('keys').value }));
      assert.ok(field.focused === 'keys' && field.value.includes(word),
        `the composition "${word}" goes into the key field: ${JSON.stringify(field)}`);
      await cdp.send('Input.insertText', { text: word });
    },
    insert: (text) => cdp.send('Input.insertText', { text }),
    enter: () => page.keyboard.press('Enter'),
  };
}

async function rightAnswer(page, keys) {
  const task = await readTask(page);
  await keys.insert(expectedSolution(task).twoDecimals);
  await keys.enter();
  await waitFor(page, 'Deine Lösung ist richtig.');
}

test('a tablet: tap, a composed name, answers as text input, j, n and a new lesson', async () => {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(server.url);
  const cdp = await page.context().newCDPSession(page);
  const keys = keyboard(page, cdp);

  await waitFor(page, 'Vorname:', { key: true });
  await tap(page, '#screen');
  await keys.compose('Jörg');
  await keys.enter();
  let rows = await waitFor(page, 'Weiter mit <ENTER>', { key: true });
  assert.ok(rowWith(rows, '* Hallo Jörg ! *'), `the composed name arrives:\n${rows.join('\n')}`);
  await page.screenshot({ path: path.join(SCREENSHOTS, '1-greeting.png') });
  await keys.enter();

  await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
  await keys.insert('1');
  await keys.enter();
  await rightAnswer(page, keys);
  rows = await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !', { key: true });
  assert.ok(rowWith(rows, 'Von den 1 Aufgaben waren 1 richtig und 0 falsch.'));

  await keys.insert('j');
  await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
  await keys.insert('1');
  await keys.enter();
  await rightAnswer(page, keys);
  await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !', { key: true });
  const ended = await listenForEnd(page);
  await keys.insert('n');
  assert.equal(await ended(), 0);
  await page.screenshot({ path: path.join(SCREENSHOTS, '2-end.png') });

  // The button starts a new lesson; a tap on the lesson brings the keyboard.
  await page.locator('#again').tap();
  await waitFor(page, 'Vorname:', { key: true });
  await tap(page, '#screen');
  await keys.compose('Ute');
  await keys.enter();
  await waitFor(page, '* Hallo Ute ! *');
  assert.deepEqual(errors, []);
  await cdp.detach();
  await page.close();
});
