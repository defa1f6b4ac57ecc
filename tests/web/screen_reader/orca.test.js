'use strict';
// A pupil who cannot see the screen works a whole one-task lesson with
// Orca in Firefox ESR, never switching Orca's modes: types the name, one
// task, a wrong answer, continues and stops. What Orca gave the synthesiser
// is checked: the task, the verdict, the worked solution's result, the
// points and the end, no star row and no box edge, the farewell's name once.
const assert = require('node:assert/strict');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { BUILD, serve } = require('../end_to_end/browser.js');
const { startDesktop } = require('./desktop.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let desktop;
let server;

before(async () => {
  server = await serve(path.join(BUILD, 'dist'));
  desktop = await startDesktop();
});

let passed = false;

// A failed run keeps its logs (speech, Orca, Firefox) for a look.
after(async () => {
  desktop?.stop({ keep: !passed });
  await server?.close();
});

test('the whole lesson is heard, and every key typed reaches it', async () => {
  await desktop.openFirefox();
  // As a pupil opens the lesson: the address typed into the browser.
  await desktop.xdotool('key', 'ctrl+l');
  await desktop.xdotool('type', '--delay', '30', server.url);
  await desktop.xdotool('key', 'Return');
  let heard = await desktop.hear(/Focus mode/);
  heard = await desktop.hear(/Vorname:/, { from: heard });

  // At a pupil's pace: a moment after the prompt is heard, a key at a time.
  const say = async (keys, then) => {
    for (const key of keys) {
      await sleep(250);
      await desktop.xdotool('key', key);
    }
    heard = await desktop.hear(then, { from: heard });
  };
  await say(['L', 'e', 'n', 'a', 'Return'], /Hallo Lena!/);
  await say([], /Weiter mit Eingabetaste/);
  await say(['Return'], /Wieviel Aufgaben möchtest Du lösen\?/);
  await say(['1', 'Return'], /\d+ Kilogramm sind \d+ Prozent von/);
  await say([], /Mein Ergebnis in Kilogramm:/);
  // 1 kg is never the base value: the task is at least 105 kg.
  await say(['1', 'Return'], /Schritt 5: G gleich \d+ ?,\d\d Kilogramm/);
  await say([], /Drücke bitte die Eingabetaste/);
  await say(['Return'], /Möchtest Du noch weitere Aufgaben lösen\?/);
  await say(['n'], /Die Lektion ist zu Ende/);

  const spoken = desktop.spoken();
  // speech-dispatcher breaks the texts at sentences: read as one.
  const lesson = spoken.slice(spoken.indexOf('Vorname:')).replace(/\s+/g, ' ');
  for (const wanted of [
    /Prozentrechnung:/,
    /Schade Lena\. Dein Ergebnis ist leider falsch\./,
    /Bewertung/,
    /Von den 1 Aufgaben waren 0 richtig und 1 falsch\./,
    /0 Punkten von 10 möglichen Punkten bewertet\./,
    /Eingabetaste/,
  ]) {
    assert.match(lesson, wanted);
  }
  assert.equal(lesson.match(/Tschüss, Lena bis zum nächsten Mal\./g)?.length, 1, 'the farewell once');
  // German speech-dispatcher's words for signs: a star, a dash or line, a
  // box edge, a bracket; letters one by one; Orca's browse mode at work.
  for (const unwanted of [/Stern/, /Strich/, /Doppel|Linie/, /Klammer/, /kleiner als|größer als/, /K O M M A|B E W/,
    /No more|Wrapping/]) {
    assert.doesNotMatch(lesson, unwanted);
  }
  passed = true;
});
