'use strict';
// The browser edition in real headless Chromium: a pupil's whole lesson on
// the served page, and the self-contained file opened from disk.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { BUILD, launch, serve } = require('./browser.js');
const { expectedSolution, fixed } = require('./solution.js');

const SCREENSHOTS = path.join(BUILD, 'screenshots');
const PALETTE = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];
const rgb = (colour) => `rgb(${PALETTE[colour].join(', ')})`;

let browser;
let server;
before(async () => {
  fs.mkdirSync(SCREENSHOTS, { recursive: true });
  browser = await launch();
  server = await serve(path.join(BUILD, 'dist'));
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function open(url) {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  page.errors = errors;
  return page;
}

// Waits until a row of the screen contains `text` (and the program waits
// for a key, when asked to); returns the screen's rows.
async function waitFor(page, text, { key = false, timeout = 20000 } = {}) {
  try {
    await page.waitForFunction(
      ([wanted, needsKey]) =>
        window.prozent.text().some((row) => row.includes(wanted)) &&
        (!needsKey || window.prozent.waitingForKey),
      [text, key], { timeout, polling: 20 });
  } catch (error) {
    const screen = await page.evaluate(() => window.prozent.text().join('\n'));
    throw new Error(`the screen does not show "${text}":\n${screen}`, { cause: error });
  }
  return page.evaluate(() => window.prozent.text());
}

const rowWith = (rows, text) => rows.find((row) => row.includes(text));

async function shoot(page, name) {
  await page.screenshot({ path: path.join(SCREENSHOTS, `${name}.png`) });
}

// The colours the page really shows at a cell, read from the DOM.
async function shownColours(page, x, y) {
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

// The task on the screen: "W kg sind p % von .....".
async function readTask(page) {
  const rows = await waitFor(page, 'Mein Ergebnis in kg:', { key: true });
  const match = /(\d+) kg sind (\d+) % von/.exec(rowWith(rows, 'kg sind'));
  assert.ok(match, 'the task shows W and p');
  return { W: Number(match[1]), p: Number(match[2]) };
}

async function pressEnd(page) {
  const ended = page.evaluate(() => new Promise((resolve) => {
    window.prozent.addEventListener('end', (event) => resolve(event.detail.status), { once: true });
  }));
  await page.keyboard.press('n');
  return ended;
}

describe('the lesson served from a loopback web server', () => {
  test('a name with an umlaut, a right and a wrong answer, the evaluation and the end', async () => {
    const page = await open(server.url);

    let rows = await waitFor(page, 'Vorname:', { key: true });
    assert.ok(rowWith(rows, 'Formale Aufgaben zur Prozentrechnung ab Kl.7'));
    await checkCellColours(page, 3, 2, 15, 3);  // the main window: white on cyan
    await checkTextColours(page, rows, 'Typ 3 - Grundwert gesucht', 4, 11);  // a light background
    await shoot(page, '1-opening');
    await page.keyboard.type('Jörg');
    await page.keyboard.press('Enter');

    rows = await waitFor(page, 'Weiter mit <ENTER>', { key: true });
    assert.ok(rowWith(rows, '* Hallo Jörg ! *'));
    await shoot(page, '2-greeting');
    await page.keyboard.press('Enter');

    rows = await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
    assert.ok(rowWith(rows, 'Na, Jörg !'));
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');

    // A right answer: the base value to two decimals.
    const first = await readTask(page);
    await shoot(page, '3-task');
    await page.keyboard.type(expectedSolution(first).twoDecimals);
    await page.keyboard.press('Enter');
    await waitFor(page, 'Alles klar, Jörg. Deine Lösung ist richtig.');

    // A wrong answer, and the worked solution digit by digit.
    const second = await readTask(page);
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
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
    await shoot(page, '4-worked-solution');
    await page.keyboard.press('Enter');

    rows = await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !', { key: true });
    assert.ok(rowWith(rows, 'Du hast 2 Aufgaben bearbeitet.'));
    assert.ok(rowWith(rows, 'Von den 2 Aufgaben waren 1 richtig und 1 falsch.'));
    assert.match(rowWith(rows, 'Punkten von 10 möglichen Punkten bewertet.'), /\b(\d|10) Punkten/);
    assert.match(rowWith(rows, 'Arbeitszeit:'), /Arbeitszeit: \d+ min [ \d]\d s/);
    assert.ok(rowWith(rows, 'Na Jörg. Möchtest Du noch weitere Aufgaben lösen ?'));
    await shoot(page, '5-evaluation');

    const farewell = waitFor(page, 'Tschüss ,Jörg  bis zum nächsten Mal.');
    const status = await pressEnd(page);
    await farewell;
    assert.equal(status, 0);
    assert.equal(await page.evaluate(() => window.prozent.exitStatus), 0);
    rows = await page.evaluate(() => window.prozent.text());
    assert.ok(rows.slice(1).every((row) => row.slice(2, 77).trim() === ''), 'the farewell ends on an empty panel');
    await checkCellColours(page, 40, 12, 7, 5);  // TEXTBACKGROUND(13) paints magenta
    assert.ok(await page.isVisible('#ended'), 'the page offers to start again');
    await shoot(page, '6-end');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('the single file opened from disk', () => {
  test('keys typed during the pauses are all taken, in order; the lesson starts again', async () => {
    const page = await open(`file://${path.join(BUILD, 'prozent.html')}`);
    // Typed while the title is still drawn: the name, Enter for the
    // greeting and the number of tasks.
    await page.waitForFunction(() => window.prozent.frames > 0);
    assert.equal(await page.evaluate(() => window.prozent.waitingForKey), false);
    await page.keyboard.type('Jörg');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');

    const task = await readTask(page);
    let rows = await page.evaluate(() => window.prozent.text());
    // Keys typed while the answer is judged wait for the evaluation.
    await page.keyboard.type(expectedSolution(task).twoDecimals);
    await page.keyboard.press('Enter');
    await page.keyboard.type('xn');
    const ended = page.evaluate(() => new Promise((resolve) => {
      window.prozent.addEventListener('end', (event) => resolve(event.detail.status), { once: true });
    }));
    assert.equal(await ended, 0);
    assert.equal(await page.evaluate(() => window.prozent.exitStatus), 0);

    await page.keyboard.press('Enter');
    rows = await waitFor(page, 'Vorname:', { key: true });
    assert.ok(rowWith(rows, 'Typ 3 - Grundwert gesucht'));
    assert.equal(await page.evaluate(() => window.prozent.exitStatus), null);
    assert.equal(await page.isVisible('#ended'), false);
    assert.deepEqual(page.errors, []);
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
