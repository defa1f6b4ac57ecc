'use strict';
// The SCORM packages inside a real run-time: scorm-again (from the npm
// registry), as a learning platform embeds it, in a host page that frames the
// unpacked package. The engine is PROZENT_ENGINE's (chromium, firefox or
// webkit); a run-time whose commit blocks for 2 s is Chromium's test alone.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { BUILD, serve } = require('./browser.js');
const { ENGINES } = require('./engines.js');
const { listenForEnd, readTask, rowWith, waitFor, waitUntil } = require('./lesson.js');
const { expectedSolution } = require('./solution.js');

const ENGINE = process.env.PROZENT_ENGINE || 'chromium';
assert.ok(ENGINES[ENGINE], `PROZENT_ENGINE is one of ${Object.keys(ENGINES).join(', ')}`);

const VERSIONS = {
  '1.2': {
    zip: 'prozent-scorm12.zip',
    runtime: 'scorm-again/scorm12',
    make: 'new Scorm12API({ logLevel: 5 })',
    global: 'API',
    calls: ['LMSInitialize', 'LMSSetValue', 'LMSGetValue', 'LMSCommit', 'LMSFinish'],
    lastError: 'LMSGetLastError',
    commit: 'LMSCommit',
    finish: 'LMSFinish',
    score: 'cmi.core.score.raw',
    status: 'cmi.core.lesson_status',
    session: 'cmi.core.session_time',
    sessionFormat: /^\d{4}:\d\d:\d\d\.\d\d$/,
    wrong: 'wrong',
  },
  2004: {
    zip: 'prozent-scorm2004.zip',
    runtime: 'scorm-again/scorm2004',
    make: 'new Scorm2004API({ logLevel: 5 })',
    global: 'API_1484_11',
    calls: ['Initialize', 'SetValue', 'GetValue', 'Commit', 'Terminate'],
    lastError: 'GetLastError',
    commit: 'Commit',
    finish: 'Terminate',
    score: 'cmi.score.raw',
    status: 'cmi.completion_status',
    session: 'cmi.session_time',
    sessionFormat: /^PT(\d+H)?(\d+M)?([\d.]+S)?$/,
    wrong: 'incorrect',
  },
};

// The platform's page: the run-time as window.API or window.API_1484_11,
// every call recorded with its result, the error after it and what the
// lesson shows at that moment; the package's page in a frame.
function hostPage(version, { commitMs }) {
  const { make, global, calls, lastError, commit } = VERSIONS[version];
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Lernplattform</title>
<script src="runtime.js"></script>
<script>
'use strict';
const api = ${make};
window.calls = [];
const lesson = () => document.querySelector('iframe').contentWindow.prozent;
const lastError = api.${lastError}.bind(api);
for (const name of ${JSON.stringify(calls)}) {
  const original = api[name].bind(api);
  api[name] = (...args) => {
    const shown = lesson();
    const call = { name, args, at: performance.now(), frames: shown && shown.frames,
      waiting: Boolean(shown && shown.waitingForKey), screen: shown ? shown.text() : [] };
    if (name === '${commit}' && ${commitMs} > 0) {
      const until = performance.now() + ${commitMs};
      while (performance.now() < until) {}
    }
    call.result = String(original(...args));
    call.error = String(lastError());
    call.done = performance.now();
    window.calls.push(call);
    return call.result;
  };
}
window.${global} = api;
</script></head>
<body style="margin:0"><iframe src="package/index.html" style="width:1200px;height:700px;border:0"></iframe></body></html>`;
}

// Unpacks `version`'s package beside the run-time and the host page.
function platformSite(version, options) {
  const site = fs.mkdtempSync(path.join(BUILD, `scorm-site-${ENGINE}-`));
  execFileSync('unzip', ['-q', path.join(BUILD, VERSIONS[version].zip), '-d', path.join(site, 'package')]);
  const runtime = require.resolve(VERSIONS[version].runtime);
  fs.copyFileSync(runtime, path.join(site, 'runtime.js'));
  fs.writeFileSync(path.join(site, 'index.html'), hostPage(version, options));
  return site;
}

// The lesson in the frame, for the helpers of lesson.js: what they evaluate
// runs in the frame's window, the keys go to the focused frame.
function framed(page) {
  return {
    ...page,
    evaluate: (fn, arg) =>
      page.evaluate(
        ({ source, value }) => document.querySelector('iframe').contentWindow.eval(`(${source})`)(value),
        { source: fn.toString(), value: arg === undefined ? null : arg }),
  };
}

const recorded = (page) => page.evaluate(() => window.calls);

// Waits for the platform to hear `name`; says what it heard when it does not.
async function heard(host, name) {
  try {
    await waitUntil(host, (wanted) => window.calls.some((call) => call.name === wanted), name, 20000);
  } catch (error) {
    const calls = (await recorded(host)).map((call) => `${call.name}(${call.args.join(', ')})`);
    throw new Error(`the platform never heard ${name}; it heard:\n${calls.join('\n')}`, { cause: error });
  }
}
const setValues = (calls) => new Map(calls.filter((call) => /SetValue/.test(call.name)).map((call) => call.args));

let browser;
const sites = [];
before(async () => {
  browser = await ENGINES[ENGINE]();
});
after(async () => {
  try {
    await browser?.close();
  } finally {
    for (const site of sites) fs.rmSync(site, { recursive: true, force: true });
  }
});

async function openPlatform(version, options = {}) {
  const site = platformSite(version, { commitMs: 0, ...options });
  sites.push(site);
  const server = await serve(site);
  const host = await browser.open(server.url);
  const page = framed(host);
  await waitUntil(page, () => Boolean(window.prozent && window.prozent.frames > 0), null, 20000);
  await host.evaluate(() => document.querySelector('iframe').contentWindow.focus());
  return { host, page, server };
}

// Anna's name and the greeting; then a series of two tasks, one right and
// one wrong, up to the evaluation; returns its screen.
async function twoTasks(page) {
  await waitFor(page, 'Vorname:', { key: true });
  await page.type('Anna');
  await page.press('Enter');
  await waitFor(page, 'Weiter mit <ENTER>', { key: true });
  await page.press('Enter');
  await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
  await page.type('2');
  await page.press('Enter');
  const first = await readTask(page);
  await page.type(expectedSolution(first).twoDecimals);
  await page.press('Enter');
  const second = await readTask(page);
  await page.type('1');
  await page.press('Enter');
  await waitFor(page, 'Drücke bitte die <ENTER> - Taste', { key: true, timeout: 30000 });
  await page.press('Enter');
  const rows = await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !', { key: true });
  return { rows, tasks: [first, second] };
}

// Every call the platform took ("true", or a value for GetValue) with error 0 after it.
function assertAllAccepted(calls) {
  for (const call of calls) {
    assert.equal(call.error, '0', `${call.name}(${call.args.join(', ')}) left error ${call.error}`);
    if (!/GetValue/.test(call.name)) assert.equal(call.result, 'true', `${call.name}(${call.args.join(', ')})`);
  }
}

// The evaluation's report, committed while its screen waits for j/n.
async function evaluationReported(host, page, version, { rows, tasks }) {
  const { commit, score, status, session, sessionFormat, wrong } = VERSIONS[version];
  await heard(host, commit);
  const calls = await recorded(host);
  const committed = calls.find((call) => call.name === commit);
  assert.ok(committed.waiting, 'committed while the program waits for j/n');
  assert.ok(rowWith(committed.screen, 'Gib entweder ein  j  oder ein  n  ein !'), 'with the evaluation on screen');
  const points = /(\d+) Punkten von 10/.exec(rowWith(rows, 'Punkten von 10'))[1];
  const values = setValues(calls);
  assert.equal(values.get(score), points, 'the score is the points shown');
  assert.equal(values.get(status), 'incomplete');
  assert.match(values.get(session), sessionFormat);
  const response = version === '1.2' ? 'student_response' : 'learner_response';
  tasks.forEach(({ W, p }, n) => {
    assert.equal(values.get(`cmi.interactions.${n}.id`), `aufgabe${n + 1}_${W}kg_${p}prozent`);
    assert.equal(values.get(`cmi.interactions.${n}.type`), 'numeric');
  });
  assert.equal(values.get('cmi.interactions.0.result'), 'correct');
  assert.equal(values.get(`cmi.interactions.0.${response}`), expectedSolution(tasks[0]).twoDecimals);
  assert.equal(values.get('cmi.interactions.1.result'), wrong);
  assert.equal(values.get(`cmi.interactions.1.${response}`), '1');
  if (version === '2004') {
    assert.equal(values.get('cmi.score.scaled'), String(Number(points) / 10));
    assert.equal(values.get('cmi.interactions.1.description'), `${tasks[1].W} kg sind ${tasks[1].p} % von …`);
  }
  assertAllAccepted(calls);
  return calls;
}

for (const version of Object.keys(VERSIONS)) {
  const { commit, finish, status, session, sessionFormat } = VERSIONS[version];
  describe(`SCORM ${version} in scorm-again, in ${ENGINE}`, () => {
    test('a right and a wrong answer: reported at the evaluation, completed and finished at the farewell', async () => {
      const { host, page, server } = await openPlatform(version);
      const shown = await twoTasks(page);
      await evaluationReported(host, page, version, shown);
      const ended = await listenForEnd(page);
      await page.press('n');
      assert.equal(await ended(), 0);
      await heard(host, finish);
      const calls = await recorded(host);
      assertAllAccepted(calls);
      const names = calls.map((call) => call.name);
      assert.deepEqual(names.slice(-2), [commit, finish]);
      assert.equal(names[0], VERSIONS[version].calls[0], 'initialised first');
      assert.equal(names.filter((name) => name === finish).length, 1);
      assert.equal(setValues(calls).get(status), 'completed');
      assert.deepEqual(await page.errors(), []);
      await host.close();
      await server.close();
    });

    test('left in the middle: session time, commit and finish, once', async () => {
      const { host, page, server } = await openPlatform(version);
      const shown = await twoTasks(page);
      await evaluationReported(host, page, version, shown);
      await page.press('j');
      await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
      const before = (await recorded(host)).length;
      // The platform navigates its frame away (after the driver's call has
      // returned: Firefox's driver waits on a frame that navigates meanwhile).
      await host.evaluate(() => {
        setTimeout(() => {
          document.querySelector('iframe').src = 'about:blank';
        }, 0);
      });
      await heard(host, finish);
      const calls = await recorded(host);
      assertAllAccepted(calls);
      const leaving = calls.slice(before);
      assert.deepEqual(leaving.map((call) => call.name).slice(-2), [commit, finish]);
      assert.match(setValues(leaving).get(session), sessionFormat);
      assert.equal(setValues(calls).get(status), 'incomplete');
      assert.equal(calls.filter((call) => call.name === finish).length, 1);
      await host.close();
      await server.close();
    });
  });
}

if (ENGINE === 'chromium') {
  test('a commit that blocks for 2 s comes after the painted evaluation and holds back no screen or key', async () => {
    const { host, page, server } = await openPlatform('1.2', { commitMs: 2000 });
    const shown = await twoTasks(page);
    const calls = await evaluationReported(host, page, '1.2', shown);
    const committed = calls.find((call) => call.name === 'LMSCommit');
    assert.ok(committed.done - committed.at >= 2000, 'the commit took its 2 s');
    assert.match(rowWith(committed.screen, 'Arbeitszeit:'), /Arbeitszeit: \d+ min/, 'the whole screen was up');
    const frames = await page.evaluate(() => window.prozent.frames);
    assert.equal(frames, committed.frames, 'no frame was held back for the commit');
    // With the platform done, a key goes straight on: the next screen in a moment.
    const pressed = Date.now();
    await page.press('j');
    await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?', { key: true });
    assert.ok(Date.now() - pressed < 1500, `the key's screen came ${Date.now() - pressed} ms after it`);
    await host.close();
    await server.close();
  });
}
