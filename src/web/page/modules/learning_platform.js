import { VERSIONS, findRuntime, passingScore } from './scorm.js';

// The learning platform the page is launched by (a SCORM package in Moodle,
// ILIAS, itslearning …): the program's evaluations go to its gradebook.
// A platform's call may block (some commit over the network), so every
// call waits until the program waits for the pupil with its screen painted:
// none falls between the rows of an animation, and none holds a frame back.
// A refused value costs the pupil nothing; it is noted in the console.

export const PLATFORM_NOTICE =
  'Das Ergebnis ist an die Lernplattform übermittelt. Ein neuer Versuch zählt, ' +
  'wenn die Lektion dort neu geöffnet wird.';

export class LearningPlatform {
  // `runtime`: { version, api } as found; `clock()`: milliseconds.
  constructor(runtime, { clock, log }) {
    this.version_ = VERSIONS[runtime.version];
    this.api_ = runtime.api;
    this.clock_ = clock;
    this.log_ = log;
    this.startedAt_ = clock();
    this.pending_ = [() => this.initialize_()];
    this.tasks_ = [];
    this.open_ = false; // initialised and not yet finished
    this.done_ = false; // finished, or refused to start: nothing more is sent
    this.interactions_ = 0;
    this.passing_ = null;
  }

  get finished() {
    return this.done_;
  }

  // --- from the program (bridge.js), while it runs: only kept ---

  task(task) {
    this.tasks_.push(task);
  }

  // The evaluation on screen: its score, the tasks since the last one,
  // status and working time, then a commit, so the score outlives the device.
  score(score) {
    const tasks = this.tasks_;
    this.tasks_ = [];
    this.pending_.push(() => {
      for (const task of tasks) this.setAll_(this.version_.interaction(this.interactions_++, task));
      this.setAll_(this.version_.score(score));
      this.setAll_(this.version_.status(false));
      this.setAll_(this.version_.success(score, this.passing_));
      this.setAll_(this.version_.sessionTime(score.workingTime * 1000));
      this.call_(this.version_.commit, '');
    });
  }

  // The farewell is over: completed, commit, finish.
  farewell() {
    this.pending_.push(() => {
      this.setAll_(this.version_.status(true));
      this.setAll_(this.version_.exit());
      this.finish_();
    });
  }

  // --- from the page ---

  // Makes the calls kept so far; the page calls it once its frame is up
  // and the program waits for the pupil.
  flush() {
    while (this.pending_.length > 0 && !this.done_) this.pending_.shift()();
    if (this.done_) this.pending_ = [];
  }

  // The pupil leaves (the tab closes, the platform navigates away): what is
  // kept, the time so far, commit and finish, once.
  leave() {
    this.flush();
    if (this.done_) return;
    this.setAll_(this.version_.sessionTime(this.clock_() - this.startedAt_));
    this.setAll_(this.version_.exit());
    this.finish_();
  }

  initialize_() {
    if (!this.call_(this.version_.initialize, '')) {
      this.done_ = true;
      return;
    }
    this.open_ = true;
    const count = Number(this.get_(this.version_.interactionCount));
    this.interactions_ = Number.isInteger(count) && count > 0 ? count : 0;
    if (this.version_.passingScore) {
      this.passing_ = passingScore(this.get_(this.version_.passingScore));
    }
  }

  finish_() {
    this.call_(this.version_.commit, '');
    this.call_(this.version_.finish, '');
    this.open_ = false;
    this.done_ = true;
  }

  setAll_(values) {
    for (const [element, value] of values) this.call_(this.version_.setValue, element, value);
  }

  // A value not given by the platform reads as empty.
  get_(element) {
    let value = '';
    try {
      value = this.api_[this.version_.getValue](element);
    } catch (error) {
      this.log_.warn('prozent: learning platform:', this.version_.getValue, element, error);
      return '';
    }
    this.lastError_();
    return typeof value === 'string' ? value : String(value ?? '');
  }

  // One call; whether the platform took it.
  call_(name, ...args) {
    let result;
    try {
      result = this.api_[name](...args);
    } catch (error) {
      this.log_.warn('prozent: learning platform:', name, ...args, error);
      return false;
    }
    const error = this.lastError_();
    const accepted = String(result) === 'true' && error === '0';
    if (!accepted) {
      this.log_.warn(`prozent: learning platform refused ${name}(${args.join(', ')}):`, error);
    }
    return accepted;
  }

  // The platform's last error code, with its text in the console when not 0.
  lastError_() {
    let code = '0';
    try {
      code = String(this.api_[this.version_.lastError]());
      if (code !== '0') {
        this.log_.warn(
          `prozent: learning platform error ${code}:`,
          this.api_[this.version_.errorText](code)
        );
      }
    } catch {
      code = '0';
    }
    return code;
  }
}

// Inside a learning platform: the platform as page.gradebook, its calls made
// once the program waits for the pupil with its screen painted (after the
// frame is drawn), the farewell's at the end, and the rest when the pupil
// leaves. Returns the platform, or null outside one.
export function attachLearningPlatform(page, window) {
  const runtime = findRuntime(window);
  if (!runtime) return null;
  const platform = new LearningPlatform(runtime, {
    clock: () => window.performance.now(),
    log: window.console,
  });
  page.gradebook = platform;
  // After the next frame is drawn: its animation frame, then a task.
  const afterFrame = (work) => window.requestAnimationFrame(() => window.setTimeout(work, 0));
  page.addEventListener('waiting', () =>
    afterFrame(() => {
      if (page.waitingForKey) platform.flush();
    })
  );
  page.addEventListener('end', (event) => {
    if (platform.finished) return;
    // A run that failed is not complete: it is left as when the pupil leaves.
    if (event.detail.status === 0) platform.farewell();
    afterFrame(() => (event.detail.status === 0 ? platform.flush() : platform.leave()));
    const notice = window.document.createElement('p');
    notice.id = 'platform-notice';
    notice.textContent = PLATFORM_NOTICE;
    window.document.getElementById('ended').append(notice);
  });
  window.addEventListener('pagehide', () => platform.leave());
  return platform;
}
