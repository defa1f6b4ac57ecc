'use strict';
// A pupil's lessons on the page, for any engine of engines.js: keys go in,
// the screen comes back as text and colours through window.prozent.
const assert = require('node:assert/strict');
const path = require('node:path');
const { expectedSolution } = require('./solution.js');

const PALETTE = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];
const rgb = (colour) => `rgb(${PALETTE[colour].join(', ')})`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls fn(arg) in the page until it returns a true value.
async function waitUntil(page, fn, arg, timeout) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > deadline) throw new Error('timed out');
    await sleep(20);
  }
}

const screenText = (page) => page.evaluate(() => window.prozent.text());

// Waits until a row of the screen contains `text` (and the program waits
// for a key, when asked to); returns the screen's rows.
async function waitFor(page, text, { key = false, timeout = 20000 } = {}) {
  try {
    await waitUntil(page, ([wanted, needsKey]) =>
      window.prozent.text().some((row) => row.includes(wanted)) &&
      (!needsKey || window.prozent.waitingForKey), [text, key], timeout);
  } catch (error) {
    const screen = (await screenText(page)).join('\n');
    throw new Error(`the screen does not show "${text}":\n${screen}`, { cause: error });
  }
  return screenText(page);
}

const rowWith = (rows, text) => rows.find((row) => row.includes(text));

// The colours the page really shows at a cell, read from the DOM.
function shownColours(page, x, y) {
  return page.evaluate(([column, row]) => {
    let left = column;
    for (const run of document.querySelectorAll('#screen .row')[row - 1].children) {
      if (left <= run.textContent.length) {
        const style = getComputedStyle(run);
        return { text: run.textContent[left - 1], color: style.color, background: style.backgroundColor };
      }
      left -= run.textContent.length;
    }
    return null;
  }, [x, y]);
}

async function checkCellColours(page, x, y, foreground, background) {
  const cell = await page.evaluate(([cx, cy]) => window.prozent.cell(cx, cy), [x, y]);
  assert.equal(cell.foreground, foreground, `text colour at ${x},${y}`);
  assert.equal(cell.background, background, `background at ${x},${y}`);
  const shown = await shownColours(page, x, y);
  assert.equal(shown.text, cell.character);
  assert.equal(shown.color, rgb(foreground), `shown text colour at ${x},${y}`);
  assert.equal(shown.background, rgb(background), `shown background at ${x},${y}`);
}

// The colours of the first cell of `text` on the screen.
async function checkTextColours(page, rows, text, foreground, background) {
  const y = rows.findIndex((row) => row.includes(text));
  assert.notEqual(y, -1, `the screen shows "${text}"`);
  await checkCellColours(page, rows[y].indexOf(text) + 1, y + 1, foreground, background);
}

// Every row's text stands in its columns as the cursor does: the first,
// middle and last character of each row and the cursor's own, from the
// engine's layout of the text (a range around the character) against the
// cells' width. Returns the worst miss in CSS px.
function columnMisses(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const origin = screen.getBoundingClientRect().left;
    const cellWidth = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cell-width'));
    const cursor = window.prozent.cursor();
    const cursorLeft = document.getElementById('cursor').getBoundingClientRect().left;
    let worst = { miss: 0 };
    screen.querySelectorAll('.row').forEach((row, index) => {
      const columns = [1, 40, 80];
      if (cursor.y === index + 1) columns.push(cursor.x);
      for (const x of columns) {
        let left = x - 1;
        const run = Array.from(row.children).find((span) => {
          if (left < span.textContent.length) return true;
          left -= span.textContent.length;
          return false;
        });
        const range = document.createRange();
        range.setStart(run.firstChild, left);
        range.setEnd(run.firstChild, left + 1);
        const shown = range.getBoundingClientRect().left - origin;
        const misses = [shown - (x - 1) * cellWidth];
        if (cursor.y === index + 1 && x === cursor.x) misses.push(shown - (cursorLeft - origin));
        for (const miss of misses) {
          if (Math.abs(miss) > Math.abs(worst.miss)) worst = { miss, x, y: index + 1 };
        }
      }
    });
    return worst;
  });
}

async function checkColumns(page) {
  const worst = await columnMisses(page);
  assert.ok(Math.abs(worst.miss) < 0.5, `the text stands in its columns: ${JSON.stringify(worst)}`);
}

// The task on the screen: "W kg sind p % von .....".
async function readTask(page) {
  const rows = await waitFor(page, 'Mein Ergebnis in kg:', { key: true });
  const match = /(\d+) kg sind (\d+) % von/.exec(rowWith(rows, 'kg sind'));
  assert.ok(match, 'the task shows W and p');
  return { W: Number(match[1]), p: Number(match[2]) };
}

// Listens for the page's `end` event; the returned function waits for it
// and gives its exit status.
async function listenForEnd(page) {
  await page.evaluate(() => {
    window.endStatus = undefined;
    window.prozent.addEventListener('end', (event) => { window.endStatus = event.detail.status; }, { once: true });
  });
  return async () => {
    await waitUntil(page, () => window.endStatus !== undefined, null, 20000);
    return page.evaluate(() => window.endStatus);
  };
}

// Watches the screen in the page for `text`, which may show only briefly;
// the returned function waits until it has been seen.
async function watchFor(page, text) {
  await page.evaluate((wanted) => {
    window.seen = undefined;
    const timer = setInterval(() => {
      if (!window.prozent.text().some((row) => row.includes(wanted))) return;
      window.seen = wanted;
      clearInterval(timer);
    }, 5);
  }, text);
  return async () => {
    try {
      await waitUntil(page, (wanted) => window.seen === wanted, text, 20000);
    } catch (error) {
      throw new Error(`the screen never showed "${text}"`, { cause: error });
    }
  };
}

const isShown = (page, selector) => page.evaluate((wanted) => {
  const element = document.querySelector(wanted);
  return Boolean(element && !element.hidden && element.getClientRects().length > 0);
}, selector);

// A name with an umlaut, a right and a wrong answer, the worked solution,
// the evaluation and the end, checking texts and colours on the way.
async function wholeLesson(page, shoot) {
  let rows = await waitFor(page, 'Vorname:', { key: true });
  assert.ok(rowWith(rows, 'Formale Aufgaben zur Prozentrechnung ab Kl.7'));
  await checkCellColours(page, 3, 2, 15, 3);  // the main window: white on cyan
  await checkTextColours(page, rows, 'Typ 3 - Grundwert gesucht', 4, 11);  // a light background
  await shoot('1-opening');
  await page.typeGerman('Jörg');
  await page.press('Enter');

  rows = await waitFor(page, 'Weiter mit <ENTER>', { key: true });
  assert.ok(rowWith(rows, '* Hallo Jörg ! *'));
  await shoot('2-greeting');
  await page.press('Enter');

  rows = await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
  assert.ok(rowWith(rows, 'Na, Jörg !'));
  await page.type('2');
  await page.press('Enter');

  // A right answer: the base value to two decimals.
  const first = await readTask(page);
  await shoot('3-task');
  await page.type(expectedSolution(first).twoDecimals);
  await page.press('Enter');
  await waitFor(page, 'Alles klar, Jörg. Deine Lösung ist richtig.');

  // A wrong answer, and the worked solution digit by digit.
  const second = await readTask(page);
  await page.type('1');
  await page.press('Enter');
  rows = await waitFor(page, 'Drücke bitte die <ENTER> - Taste', { key: true, timeout: 30000 });
  const expected = expectedSolution(second);
  const solution = rows.map((row) => row.slice(3, 76).trimEnd());  // the window (4,3)-(76,24)
  const lines = [
    ` gegeben:             p = ${second.p} %                gesucht: G`,
    `                      W = ${second.W} kg`,
    `${' '.repeat(28)}${second.W} kg * 100%`,
    `${' '.repeat(31)}${second.p} %`,
    `         (5)          G = ${expected.twoDecimals} kg              [${expected.eightDecimals.padStart(11)}]`,
  ];
  for (const line of lines) assert.ok(solution.includes(line), `the worked solution shows "${line}":\n${rows.join('\n')}`);
  assert.equal(rows[22].slice(9, 70), '*'.repeat(61), 'the row of stars');
  await checkTextColours(page, rows, 'gesucht: G', 14, 1);  // yellow on blue
  await checkTextColours(page, rows, '*'.repeat(61), 3, 1);
  await checkTextColours(page, rows, 'Drücke bitte die <ENTER>', 8, 7);
  await checkColumns(page);
  await shoot('4-worked-solution');
  await page.press('Enter');

  rows = await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !', { key: true });
  assert.ok(rowWith(rows, 'Du hast 2 Aufgaben bearbeitet.'));
  assert.ok(rowWith(rows, 'Von den 2 Aufgaben waren 1 richtig und 1 falsch.'));
  assert.match(rowWith(rows, 'Punkten von 10 möglichen Punkten bewertet.'), /\b(\d|10) Punkten/);
  assert.match(rowWith(rows, 'Arbeitszeit:'), /Arbeitszeit: \d+ min [ \d]\d s/);
  assert.ok(rowWith(rows, 'Na Jörg. Möchtest Du noch weitere Aufgaben lösen ?'));
  await checkColumns(page);
  await shoot('5-evaluation');

  const farewell = await watchFor(page, 'Tschüss ,Jörg  bis zum nächsten Mal.');
  const ended = await listenForEnd(page);
  await page.press('n');
  assert.equal(await ended(), 0);
  await farewell();
  assert.equal(await page.evaluate(() => window.prozent.exitStatus), 0);
  rows = await screenText(page);
  assert.ok(rows.slice(1).every((row) => row.slice(2, 77).trim() === ''), 'the farewell ends on an empty panel');
  await checkCellColours(page, 40, 12, 7, 5);  // TEXTBACKGROUND(13) paints magenta
  assert.ok(await isShown(page, '#ended'), 'the page offers to start again');
  await shoot('6-end');
  assert.deepEqual(await page.errors(), []);
}

// Keys typed during the pauses are all taken, in order; the lesson starts
// again with Enter.
async function keysAhead(page) {
  // Typed while the title is still drawn: the name, Enter for the greeting
  // and the number of tasks.
  await waitUntil(page, () => window.prozent.frames > 0, null, 20000);
  assert.equal(await page.evaluate(() => window.prozent.waitingForKey), false);
  // A tap first where the engine has touch, as on a tablet. The ö comes as
  // the driver sends it: as text input from Chromium's, as a key otherwise.
  if (page.tap) await page.tap(640, 360);
  await page.type('Jörg');
  await page.press('Enter');
  await page.press('Enter');
  await page.type('1');
  await page.press('Enter');
  await waitFor(page, '* Hallo Jörg ! *');

  const task = await readTask(page);
  // Keys typed while the answer is judged wait for the evaluation.
  const ended = await listenForEnd(page);
  await page.type(expectedSolution(task).twoDecimals);
  await page.press('Enter');
  await page.type('xn');
  assert.equal(await ended(), 0);
  assert.equal(await page.evaluate(() => window.prozent.exitStatus), 0);

  await page.press('Enter');
  const rows = await waitFor(page, 'Vorname:', { key: true });
  assert.ok(rowWith(rows, 'Typ 3 - Grundwert gesucht'));
  assert.equal(await page.evaluate(() => window.prozent.exitStatus), null);
  assert.equal(await isShown(page, '#ended'), false);
  assert.deepEqual(await page.errors(), []);
}

// Where an engine's screenshots go: Chromium's beside the build's other
// outputs, the others' in a folder of their own.
function screenshotFolder(build, engine) {
  return engine === 'chromium' ? path.join(build, 'screenshots') : path.join(build, 'screenshots', engine);
}

module.exports = {
  checkCellColours, keysAhead, listenForEnd, readTask, rowWith, screenshotFolder, screenText, waitFor, waitUntil, watchFor,
  wholeLesson,
};
