// The page's side of a learning platform: finding the run-time, the values'
// formats, and the calls in their order against a run-time that records them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  SEARCH_DEPTH,
  duration2004,
  findRuntime,
  timespan12,
} from '../../../src/web/page/modules/scorm.js';
import { LearningPlatform } from '../../../src/web/page/modules/learning_platform.js';

// A chain of frames: the page at depth 0, its parents above it.
function frames(depth, { at, name = 'API', crossOriginAt = -1 } = {}) {
  const chain = [];
  for (let i = 0; i <= depth; ++i) {
    const win = {};
    if (i === at) win[name] = { name };
    chain.push(win);
  }
  chain.forEach((win, i) => {
    win.parent = chain[i + 1] ?? win;
    win.top = chain[chain.length - 1];
  });
  if (crossOriginAt >= 0) {
    Object.defineProperty(chain[crossOriginAt], 'API', {
      get() {
        throw new Error('SecurityError');
      },
    });
  }
  return chain;
}

test('the run-time is found in a parent frame, 2004 before 1.2, and its version told', () => {
  const chain = frames(3, { at: 2 });
  assert.deepEqual(findRuntime(chain[0]), { version: '1.2', api: { name: 'API' } });
  const newer = frames(2, { at: 1, name: 'API_1484_11' });
  newer[1].API = { name: 'API' };
  assert.equal(findRuntime(newer[0]).version, '2004');
});

test('the search is bounded, passes a frame of another origin and ends at the top', () => {
  assert.equal(findRuntime(frames(SEARCH_DEPTH + 3, { at: SEARCH_DEPTH + 2 })[0]), null);
  assert.equal(findRuntime(frames(SEARCH_DEPTH, { at: SEARCH_DEPTH })[0]).version, '1.2');
  assert.equal(findRuntime(frames(4, { at: 3, crossOriginAt: 1 })[0]).version, '1.2');
  assert.equal(findRuntime(frames(2)[0]), null);
});

test("a window the platform opened finds the run-time in its opener's frames", () => {
  const page = frames(1);
  const opener = frames(2, { at: 1, name: 'API_1484_11' });
  page[1].opener = opener[0];
  assert.equal(findRuntime(page[0]).version, '2004');
});

test("times in each version's format", () => {
  for (const [ms, twelve, twentyFour] of [
    [0, '0000:00:00.00', 'PT0S'],
    [13000, '0000:00:13.00', 'PT13S'],
    [61250, '0000:01:01.25', 'PT1M1.25S'],
    [3600000 + 5, '0001:00:00.01', 'PT1H0.01S'],
    [36 * 3600000 + 7 * 60000, '0036:07:00.00', 'PT36H7M'],
  ]) {
    assert.equal(timespan12(ms), twelve, `${ms} ms`);
    assert.equal(duration2004(ms), twentyFour, `${ms} ms`);
  }
});

// A run-time that takes every call and records it; `refuse` names elements
// it refuses, `given` the values it holds.
class FakeRuntime {
  constructor(names, { refuse = [], given = {} } = {}) {
    this.calls = [];
    this.error = '0';
    const [init, finish, get, set, commit, lastError, errorText] = names;
    this[init] = () => this.take(init, '', true);
    this[finish] = () => this.take(finish, '', true);
    this[commit] = () => this.take(commit, '', true);
    this[set] = (element, value) => this.take(set, [element, value], !refuse.includes(element));
    this[get] = (element) => {
      this.calls.push([get, element]);
      this.error = '0';
      return given[element] ?? '';
    };
    this[lastError] = () => this.error;
    this[errorText] = (code) => `error ${code}`;
  }
  take(name, args, accepted) {
    this.calls.push([name, args]);
    this.error = accepted ? '0' : '351';
    return accepted ? 'true' : 'false';
  }
  values() {
    return this.calls.filter(([name]) => /SetValue/.test(name)).map(([, pair]) => pair);
  }
}
const NAMES_12 = [
  'LMSInitialize',
  'LMSFinish',
  'LMSGetValue',
  'LMSSetValue',
  'LMSCommit',
  'LMSGetLastError',
  'LMSGetErrorString',
];
const NAMES_2004 = [
  'Initialize',
  'Terminate',
  'GetValue',
  'SetValue',
  'Commit',
  'GetLastError',
  'GetErrorString',
];

const TASKS = [
  {
    number: 1,
    p: 11,
    W: 36,
    typed: '327.27',
    correct: '327.27',
    lowestRight: '327.08',
    highestRight: '327.47',
    right: true,
    answerMs: 4200,
  },
  {
    number: 2,
    p: 46,
    W: 166,
    typed: '1',
    correct: '360.87',
    lowestRight: '360.67',
    highestRight: '361.06',
    right: false,
    answerMs: 61250,
  },
];
const SCORE = { tasks: 2, right: 1, wrong: 1, points: 5, workingTime: 13 };

function platformOn(runtime, version, clock = () => 0) {
  const warnings = [];
  const platform = new LearningPlatform(
    { version, api: runtime },
    { clock, log: { warn: (...args) => warnings.push(args.join(' ')) } }
  );
  return { platform, warnings };
}

function lesson(platform) {
  TASKS.forEach((task) => platform.task(task));
  platform.score(SCORE);
}

test('1.2: nothing is called until the page flushes; then the evaluation, a commit, and the farewell', () => {
  const runtime = new FakeRuntime(NAMES_12);
  const { platform, warnings } = platformOn(runtime, '1.2');
  lesson(platform);
  assert.equal(runtime.calls.length, 0);
  platform.flush();
  assert.deepEqual(runtime.calls[0], ['LMSInitialize', '']);
  assert.deepEqual(runtime.values(), [
    ['cmi.interactions.0.id', 'aufgabe1_36kg_11prozent'],
    ['cmi.interactions.0.type', 'numeric'],
    ['cmi.interactions.0.student_response', '327.27'],
    ['cmi.interactions.0.correct_responses.0.pattern', '327.27'],
    ['cmi.interactions.0.result', 'correct'],
    ['cmi.interactions.0.latency', '0000:00:04.20'],
    ['cmi.interactions.1.id', 'aufgabe2_166kg_46prozent'],
    ['cmi.interactions.1.type', 'numeric'],
    ['cmi.interactions.1.student_response', '1'],
    ['cmi.interactions.1.correct_responses.0.pattern', '360.87'],
    ['cmi.interactions.1.result', 'wrong'],
    ['cmi.interactions.1.latency', '0000:01:01.25'],
    ['cmi.core.score.raw', '5'],
    ['cmi.core.score.min', '0'],
    ['cmi.core.score.max', '10'],
    ['cmi.core.lesson_status', 'incomplete'],
    ['cmi.core.session_time', '0000:00:13.00'],
  ]);
  assert.deepEqual(runtime.calls.at(-1), ['LMSCommit', '']);
  const before = runtime.calls.length;
  platform.farewell();
  platform.flush();
  assert.deepEqual(runtime.calls.slice(before), [
    ['LMSSetValue', ['cmi.core.lesson_status', 'completed']],
    ['LMSSetValue', ['cmi.core.exit', '']],
    ['LMSCommit', ''],
    ['LMSFinish', ''],
  ]);
  platform.leave();
  platform.score(SCORE);
  platform.flush();
  assert.equal(runtime.calls.length, before + 4, 'nothing after the finish');
  assert.deepEqual(warnings, []);
});

test('2004: scaled score, description, a range of right answers, passed or failed only with a passing score', () => {
  for (const [given, success] of [
    [{}, undefined],
    [{ 'cmi.scaled_passing_score': '0.6' }, 'failed'],
    [{ 'cmi.scaled_passing_score': '0.5' }, 'passed'],
  ]) {
    const runtime = new FakeRuntime(NAMES_2004, { given });
    const { platform } = platformOn(runtime, '2004');
    lesson(platform);
    platform.flush();
    const values = new Map(runtime.values());
    assert.equal(values.get('cmi.score.scaled'), '0.5');
    assert.equal(values.get('cmi.score.raw'), '5');
    assert.equal(values.get('cmi.interactions.1.description'), '166 kg sind 46 % von …');
    assert.equal(values.get('cmi.interactions.1.correct_responses.0.pattern'), '360.67[:]361.06');
    assert.equal(values.get('cmi.interactions.1.result'), 'incorrect');
    assert.equal(values.get('cmi.interactions.1.learner_response'), '1');
    assert.equal(values.get('cmi.interactions.0.latency'), 'PT4.2S');
    assert.equal(values.get('cmi.completion_status'), 'incomplete');
    assert.equal(values.get('cmi.session_time'), 'PT13S');
    assert.equal(values.get('cmi.success_status'), success, JSON.stringify(given));
  }
});

test('interactions continue after those the platform holds already', () => {
  const runtime = new FakeRuntime(NAMES_2004, { given: { 'cmi.interactions._count': '3' } });
  const { platform } = platformOn(runtime, '2004');
  lesson(platform);
  platform.flush();
  assert.equal(new Map(runtime.values()).get('cmi.interactions.3.id'), 'aufgabe1_36kg_11prozent');
});

test('leaving in the middle: what is kept, the time so far, commit and finish, once', () => {
  let now = 1000;
  const runtime = new FakeRuntime(NAMES_2004);
  const { platform } = platformOn(runtime, '2004', () => now);
  lesson(platform);
  now += 95500;
  platform.leave();
  platform.leave();
  const names = runtime.calls.map(([name]) => name);
  assert.deepEqual(names.slice(0, 1), ['Initialize']);
  assert.deepEqual(names.slice(-4), ['SetValue', 'SetValue', 'Commit', 'Terminate']);
  assert.equal(names.filter((name) => name === 'Terminate').length, 1);
  assert.equal(new Map(runtime.values()).get('cmi.session_time'), 'PT1M35.5S');
  assert.equal(new Map(runtime.values()).get('cmi.score.raw'), '5', 'the evaluation went first');
});

test('a refused value is noted in the console and the rest goes on; a refused start sends nothing', () => {
  const runtime = new FakeRuntime(NAMES_12, { refuse: ['cmi.interactions.1.latency'] });
  const { platform, warnings } = platformOn(runtime, '1.2');
  lesson(platform);
  platform.flush();
  assert.equal(warnings.length, 2, warnings.join('\n')); // the refusal and its error text
  assert.match(warnings.join('\n'), /cmi\.interactions\.1\.latency/);
  assert.deepEqual(runtime.calls.at(-1), ['LMSCommit', '']);

  const closed = new FakeRuntime(NAMES_12);
  closed.LMSInitialize = () => 'false';
  const refused = platformOn(closed, '1.2');
  lesson(refused.platform);
  refused.platform.flush();
  refused.platform.leave();
  assert.equal(closed.calls.length, 0);
  assert.equal(refused.platform.finished, true);
});
