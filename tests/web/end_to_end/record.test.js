'use strict';
// The teacher's record in the browser: with ?protokoll in the address each
// evaluation's line is kept in localStorage, and the end box saves them as
// prozent-ergebnisse.csv and deletes them; without it nothing is stored.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { BUILD, launch, serve } = require('./browser.js');
const { expectedSolution } = require('./solution.js');

const KEY = 'prozent-ergebnisse';
const START =
  '\uFEFFDatum;Beginn;Uhrzeit;Vorname;Anmeldename;Serie;Aufgaben bisher;Richtige bisher;' +
  'Fehler bisher;Punkte bisher;Arbeitszeit bisher (s);Ausgabe;Version\r\n';
const line = (series, tasks) =>
  new RegExp(`^\\d{4}-\\d\\d-\\d\\d;(\\d\\d:){2}\\d\\d;(\\d\\d:){2}\\d\\d;Anna;;${series};${tasks};${tasks};0;10;\\d+;Browser;[\\d.]+\\r\\n`);

let browser;
let server;
before(async () => {
  browser = await launch();
  server = await serve(path.join(BUILD, 'dist'));
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function waitFor(page, text) {
  try {
    await page.waitForFunction(
      (wanted) => window.prozent.text().some((row) => row.includes(wanted)) && window.prozent.waitingForKey,
      text, { timeout: 20000, polling: 20 });
  } catch (error) {
    const screen = await page.evaluate(() => window.prozent.text().join('\n'));
    throw new Error(`the screen does not show "${text}":\n${screen}`, { cause: error });
  }
  return page.evaluate(() => window.prozent.text());
}

// A series of one task answered right, up to the j/n question.
async function oneSeries(page) {
  await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  const rows = await waitFor(page, 'Mein Ergebnis in kg:');
  const match = /(\d+) kg sind (\d+) % von/.exec(rows.find((row) => row.includes('kg sind')));
  await page.keyboard.type(expectedSolution({ W: Number(match[1]), p: Number(match[2]) }).twoDecimals);
  await page.keyboard.press('Enter');
  await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !');
}

// Anna's lesson of `series` series, to its end.
async function lesson(page, series) {
  await waitFor(page, 'Vorname:');
  await page.keyboard.type('Anna');
  await page.keyboard.press('Enter');
  await waitFor(page, 'Weiter mit <ENTER>');
  await page.keyboard.press('Enter');
  for (let i = 1; i <= series; ++i) {
    await oneSeries(page);
    if (i < series) await page.keyboard.press('j');
  }
  const ended = page.evaluate(() => new Promise((resolve) => {
    window.prozent.addEventListener('end', (event) => resolve(event.detail.status), { once: true });
  }));
  await page.keyboard.press('n');
  assert.equal(await ended, 0);
}

const stored = (page) => page.evaluate((key) => localStorage.getItem(key), KEY);

test('without ?protokoll nothing is stored and the end box only offers to start again', async () => {
  const page = await browser.context.newPage();
  await page.goto(server.url);
  await lesson(page, 1);
  assert.equal(await page.evaluate(() => localStorage.length), 0);
  assert.equal(await page.$('#record-notice'), null);
  assert.equal(await page.$('#record-save'), null);
  assert.ok(await page.isVisible('#again'));
  await page.close();
});

test('with ?protokoll each evaluation is kept, saved as prozent-ergebnisse.csv, then deleted', async () => {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${server.url}?protokoll`);
  assert.match(await page.textContent('#record-notice'), /speichert dieser Browser .*Vorname/);
  await waitFor(page, 'Vorname:');
  assert.equal(await stored(page), null, 'nothing before the first evaluation');

  await lesson(page, 2);
  const kept = await stored(page);
  assert.ok(kept.startsWith(START), kept);
  const lines = kept.slice(START.length);
  assert.match(lines, line(1, 1));
  assert.match(lines.slice(lines.indexOf('\r\n') + 2), line(2, 2));
  assert.equal(lines.split('\r\n').length, 3, 'two lines');

  assert.ok(await page.isVisible('#again'));
  assert.equal(await page.textContent('#record-save'), 'Ergebnisse speichern (2)');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#record-save')]);
  assert.equal(download.suggestedFilename(), 'prozent-ergebnisse.csv');
  const bytes = fs.readFileSync(await download.path());
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'the byte-order mark');
  assert.equal(bytes.toString('utf8'), kept);

  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#record-delete');
  assert.equal(await stored(page), null);
  assert.equal(await page.isDisabled('#record-save'), true);
  assert.deepEqual(errors, []);
  await page.close();
});
