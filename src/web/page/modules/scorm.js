// The learning platform's side as SCORM defines it: where its run-time is
// found, the two versions' calls and elements, and their formats of time.
// Pure: the page's timing is learning_platform.js.

// Frames searched upward from the page, and again from its opener's: a
// platform nests its player a few frames deep, never this many.
export const SEARCH_DEPTH = 10;

// A run-time in `win` itself, or null; a frame of another origin hides its
// own and refuses to be read.
function runtimeIn(win) {
  try {
    if (win.API_1484_11) return { version: '2004', api: win.API_1484_11 };
    if (win.API) return { version: '1.2', api: win.API };
  } catch {
    // another origin's frame
  }
  return null;
}

function parentOf(win) {
  try {
    return win.parent && win.parent !== win ? win.parent : null;
  } catch {
    return null;
  }
}

function searchUpward(start) {
  let win = start;
  for (let depth = 0; win && depth <= SEARCH_DEPTH; ++depth) {
    const found = runtimeIn(win);
    if (found) return found;
    win = parentOf(win);
  }
  return null;
}

// The run-time the page is launched by, { version, api }, or null outside
// a platform: the chain of parent frames, then that of the top's opener.
export function findRuntime(window) {
  const found = searchUpward(window);
  if (found) return found;
  let opener = null;
  try {
    opener = window.top?.opener ?? window.opener ?? null;
  } catch {
    opener = null;
  }
  return opener ? searchUpward(opener) : null;
}

const pad = (value, digits) => String(value).padStart(digits, '0');

// SCORM 1.2's CMITimespan, HHHH:MM:SS.SS, to the hundredth.
export function timespan12(ms) {
  const hundredths = Math.min(Math.round(Math.max(ms, 0) / 10), 9999 * 360000 + 359999);
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = Math.floor(hundredths / 100) % 60;
  return `${pad(hours, 4)}:${pad(minutes, 2)}:${pad(seconds, 2)}.${pad(hundredths % 100, 2)}`;
}

// SCORM 2004's timeinterval, an ISO 8601 duration (PT1H2M3.45S), to the hundredth.
export function duration2004(ms) {
  const hundredths = Math.round(Math.max(ms, 0) / 10);
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const fraction = hundredths % 6000;
  let text = 'PT';
  if (hours > 0) text += `${hours}H`;
  if (minutes > 0) text += `${minutes}M`;
  if (fraction > 0 || text === 'PT') text += `${fraction / 100}S`;
  return text;
}

// The highest score and the one the score is out of.
export const MAX_POINTS = 10;

// A task's identifier in the gradebook: no blanks, its number in the run and its numbers.
export const interactionId = (task) => `aufgabe${task.number}_${task.W}kg_${task.p}prozent`;

// The task as the screen asks it.
export const taskDescription = (task) => `${task.W} kg sind ${task.p} % von …`;

// What differs between the two versions: the calls, the elements and their
// vocabularies. A version's values() lists [element, value] in the order
// they are set.
const SCORM12 = {
  version: '1.2',
  initialize: 'LMSInitialize',
  finish: 'LMSFinish',
  getValue: 'LMSGetValue',
  setValue: 'LMSSetValue',
  commit: 'LMSCommit',
  lastError: 'LMSGetLastError',
  errorText: 'LMSGetErrorString',
  interactionCount: 'cmi.interactions._count',
  passingScore: null,
  interaction(n, task) {
    const at = `cmi.interactions.${n}`;
    return [
      [`${at}.id`, interactionId(task)],
      [`${at}.type`, 'numeric'],
      [`${at}.student_response`, task.typed],
      [`${at}.correct_responses.0.pattern`, task.correct],
      [`${at}.result`, task.right ? 'correct' : 'wrong'],
      [`${at}.latency`, timespan12(task.answerMs)],
    ];
  },
  score(score) {
    return [
      ['cmi.core.score.raw', String(score.points)],
      ['cmi.core.score.min', '0'],
      ['cmi.core.score.max', String(MAX_POINTS)],
    ];
  },
  status(completed) {
    return [['cmi.core.lesson_status', completed ? 'completed' : 'incomplete']];
  },
  success() {
    return [];
  },
  sessionTime(ms) {
    return [['cmi.core.session_time', timespan12(ms)]];
  },
  exit() {
    return [['cmi.core.exit', '']];
  },
};

const SCORM2004 = {
  version: '2004',
  initialize: 'Initialize',
  finish: 'Terminate',
  getValue: 'GetValue',
  setValue: 'SetValue',
  commit: 'Commit',
  lastError: 'GetLastError',
  errorText: 'GetErrorString',
  interactionCount: 'cmi.interactions._count',
  passingScore: 'cmi.scaled_passing_score',
  interaction(n, task) {
    const at = `cmi.interactions.${n}`;
    return [
      [`${at}.id`, interactionId(task)],
      [`${at}.type`, 'numeric'],
      [`${at}.description`, taskDescription(task)],
      [`${at}.learner_response`, task.typed],
      [`${at}.correct_responses.0.pattern`, `${task.lowestRight}[:]${task.highestRight}`],
      [`${at}.result`, task.right ? 'correct' : 'incorrect'],
      [`${at}.latency`, duration2004(task.answerMs)],
    ];
  },
  score(score) {
    return [
      ['cmi.score.raw', String(score.points)],
      ['cmi.score.min', '0'],
      ['cmi.score.max', String(MAX_POINTS)],
      ['cmi.score.scaled', String(score.points / MAX_POINTS)],
    ];
  },
  status(completed) {
    return [['cmi.completion_status', completed ? 'completed' : 'incomplete']];
  },
  // Passed or failed only against a passing score the platform gives.
  success(score, passing) {
    if (passing === null) return [];
    return [['cmi.success_status', score.points / MAX_POINTS >= passing ? 'passed' : 'failed']];
  },
  sessionTime(ms) {
    return [['cmi.session_time', duration2004(ms)]];
  },
  exit() {
    return [['cmi.exit', 'normal']];
  },
};

export const VERSIONS = { 1.2: SCORM12, 2004: SCORM2004 };

// A passing score as the platform gives it (a number from -1 to 1), or null.
export function passingScore(text) {
  if (typeof text !== 'string' || text.trim() === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}
