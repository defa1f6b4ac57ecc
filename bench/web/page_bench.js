'use strict';
// Measures the browser edition in the system's headless Chromium: page
// weight gzipped, load to the first frame, CPU while the lesson waits 10 s
// for a key, key to echo at the name prompt, the pacing of the worked
// solution (against its 6518 ms of pauses, and star to star) and of the
// farewell (against its 3150 ms), and the memory the page takes.
// Usage: node bench/web/page_bench.js [runs] [parts]   (NODE_PATH: playwright-core)
// parts: a comma-separated choice of weight, first-frame, paste,
// insert-text, slow-link, waiting, echo, pacing; all when left out.
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { BUILD, launch, serve, serveCompressed } = require('../../tests/web/end_to_end/browser.js');

const RUNS = Number(process.argv[2] || 5);
const PARTS = process.argv[3] ? process.argv[3].split(',') : null;
const wanted = (part) => !PARTS || PARTS.includes(part);
const ECHO_KEYS = 200;
// Tone, 61 stars of 88 ms, then 100 and 1000 ms before the prompt.
const SOLUTION_PAUSES_MS = 50 + 61 * 88 + 100 + 1000;
const FAREWELL_PAUSES_MS = 3150;
// The star row of the worked solution.
const STAR_ROW = 23;
const ISOLATION = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
// The value at rank ceil(p * n), as the process benchmarks take it.
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(Math.max(Math.ceil(p * sorted.length), 1), sorted.length) - 1];
};
const kb = (bytes) => (bytes / 1024).toFixed(1);

function pageWeight() {
  const dist = path.join(BUILD, 'dist');
  let total = 0;
  for (const name of ['index.html', 'prozent.js', 'prozent.wasm']) {
    const raw = fs.readFileSync(path.join(dist, name));
    const gz = zlib.gzipSync(raw, { level: 9 }).length;
    total += gz;
    console.log(`weight ${name}: ${kb(raw.length)} KB, gzipped ${kb(gz)} KB`);
  }
  const single = fs.readFileSync(path.join(BUILD, 'prozent.html'));
  console.log(`weight dist total gzipped: ${kb(total)} KB`);
  for (const name of ['service_worker.js', 'manifest.webmanifest', 'prozent.svg']) {
    const raw = fs.readFileSync(path.join(dist, name));
    console.log(`weight ${name} (for use offline, after the first screen): ${kb(raw.length)} KB, gzipped ${kb(zlib.gzipSync(raw, { level: 9 }).length)} KB`);
  }
  console.log(`weight prozent.html: ${kb(single.length)} KB, gzipped ${kb(zlib.gzipSync(single, { level: 9 }).length)} KB`);
}

// A page with one word of text: what the browser itself takes to show text.
const BASELINE = 'data:text/html,<!DOCTYPE html><html><body>Vorname:</body></html>';

// Navigation start to the first frame. For the lesson: the moment its
// first screen is rendered (the rows' text in the DOM, then an animation
// frame and a message posted from it: the end of the main thread's style,
// layout and paint of that frame); its first contentful paint is the
// loading line now. For the pages without the program: their first
// contentful paint.
function watchFirstScreen() {
  const observer = new MutationObserver(() => {
    if (!document.querySelector('#screen .row span')) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        window.benchFirstScreen = performance.now();
      };
      channel.port2.postMessage(null);
    });
  });
  observer.observe(document, { childList: true, subtree: true });
}

async function firstFrame(context, url, lesson, network = null) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (network) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  // Every load as a first visit: the page's service worker answers none.
  await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  if (lesson) await page.addInitScript(watchFirstScreen);
  await page.goto(url);
  await page.waitForFunction((withProgram) => performance.getEntriesByName('first-contentful-paint').length > 0 &&
      (!withProgram || window.benchFirstScreen !== undefined), lesson, { polling: 10 });
  const times = await page.evaluate((withProgram) => ({
    paint: withProgram ? window.benchFirstScreen : performance.getEntriesByName('first-contentful-paint')[0].startTime,
    mark: window.prozent ? window.prozent.firstFrameAt : null,
  }), lesson);
  await page.close();
  return times;
}

// CPU seconds of every Chromium process, from /proc.
function chromiumCpuMs(rootPid) {
  const ticks = Number(require('node:child_process').execSync('getconf CLK_TCK'));
  let total = 0;
  const visit = (pid) => {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(fields[11]) + Number(fields[12])) * 1000 / ticks;
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        const children = fs.readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
        for (const child of children ? children.split(' ') : []) visit(child);
      }
    } catch {
      // the process ended meanwhile
    }
  };
  visit(rootPid);
  return total;
}

function browserPid() {
  const out = require('node:child_process').execSync('ps -eo pid,ppid,args').toString().split('\n');
  const own = out.filter((line) => line.includes('prozent-chromium-') && !line.includes('--type='));
  return Number(own[0].trim().split(/\s+/)[0]);
}

const waitForPrompt = (page, text) => page.waitForFunction(
  (wanted) => window.prozent.waitingForKey && window.prozent.text().some((row) => row.includes(wanted)),
  text, { polling: 20, timeout: 30000 });

// From the name prompt to the first task's answer prompt: name, tips, one task.
async function toTask(page) {
  await waitForPrompt(page, 'Vorname:');
  await page.keyboard.type('Ida');
  await page.keyboard.press('Enter');
  await waitForPrompt(page, 'Weiter mit <ENTER>');
  await page.keyboard.press('Enter');
  await waitForPrompt(page, 'Wieviel Aufgaben');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await waitForPrompt(page, 'Mein Ergebnis in kg:');
}

// Keeps the program's WebAssembly memory where the bench can read it: the
// page instantiates the code itself, so the instance passes through here.
function watchWasmMemory() {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    return instantiate.apply(this, args).then((result) => {
      const instance = result instanceof WebAssembly.Instance ? result : result.instance;
      const imported = Object.values(args[1] || {}).flatMap((module) => Object.values(module));
      window.benchWasmMemory = [...Object.values(instance.exports), ...imported]
        .find((value) => value instanceof WebAssembly.Memory) || null;
      return result;
    });
  };
}

// Chromium's performance counters for the page, by name.
async function performanceMetrics(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

// The page's JavaScript heap after a garbage collection, and the size of the
// program's WebAssembly memory (which only ever grows), in KiB.
async function memory(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('Performance.enable');
  const metrics = await performanceMetrics(cdp);
  await cdp.detach();
  const wasm = await page.evaluate(() => (window.benchWasmMemory ? window.benchWasmMemory.buffer.byteLength : null));
  if (wasm === null) throw new Error('the program\'s WebAssembly memory was not found');
  return { heapUsed: metrics.JSHeapUsedSize / 1024, heapTotal: metrics.JSHeapTotalSize / 1024, wasm: wasm / 1024 };
}
const memoryText = (m) => `JS heap ${m.heapUsed.toFixed(0)} KiB used of ${m.heapTotal.toFixed(0)} KiB, ` +
  `WebAssembly memory ${m.wasm.toFixed(0)} KiB`;

// Timestamps taken in the page for each key: its keydown as dispatched (a
// capturing listener on the window, ahead of the page's own), the screen's
// change in the DOM (a mutation observer, called once the program has
// painted and gone back to waiting), and the end of the next frame's
// rendering on the main thread (an animation frame, then a message posted
// from it, which runs after that frame's style, layout and paint).
function watchEcho() {
  const echo = { samples: [], pending: null, expectedX: 0 };
  window.benchEcho = echo;
  addEventListener('keydown', (event) => {
    echo.pending = { created: event.timeStamp, dispatched: performance.now(), x: echo.expectedX };
  }, { capture: true });
  new MutationObserver(() => {
    const sample = echo.pending;
    if (!sample || window.prozent.cursor().x !== sample.x) return;
    echo.pending = null;
    sample.dom = performance.now();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        sample.painted = performance.now();
        echo.samples.push(sample);
      };
      channel.port2.postMessage(null);
    });
  }).observe(document.getElementById('screen'), { childList: true, subtree: true, characterData: true });
}

// Letters and Backspaces alternate at the name prompt, so the name never
// fills up; each key waits for the last one's echo to be painted.
async function echoLatency(page) {
  await waitForPrompt(page, 'Vorname:');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const startX = await page.evaluate(() => window.prozent.cursor().x);
  await page.evaluate(watchEcho);
  for (let i = 0; i < ECHO_KEYS; ++i) {
    const letter = i % 2 === 0;
    await page.evaluate((x) => { window.benchEcho.expectedX = x; }, letter ? startX + 1 : startX);
    await page.keyboard.press(letter ? 'a' : 'Backspace');
    await page.waitForFunction((n) => window.benchEcho.samples.length === n, i + 1, { polling: 'raf', timeout: 5000 });
  }
  const samples = await page.evaluate(() => window.benchEcho.samples);
  const line = (what, values) => `  ${what}: median ${median(values).toFixed(3)} ms, ` +
    `p99 ${percentile(values, 0.99).toFixed(3)} ms, slowest ${percentile(values, 1).toFixed(3)} ms`;
  console.log(`key to echo at the name prompt, ${ECHO_KEYS} keys (letters and Backspace), ` +
    `the first key alone: ${(samples[0].dom - samples[0].dispatched).toFixed(3)} ms to the DOM, ` +
    `${(samples[0].painted - samples[0].dispatched).toFixed(3)} ms to its frame:`);
  console.log(line('keydown dispatched to the echo in the DOM', samples.map((s) => s.dom - s.dispatched)));
  console.log(line('keydown dispatched to the echo\'s frame rendered', samples.map((s) => s.painted - s.dispatched)));
  console.log(line('key event created (its timeStamp) to the echo\'s frame rendered', samples.map((s) => s.painted - s.created)));
}

// In the page: the keydown of the Enter that sends the wrong answer, each
// new star of the worked solution and its Enter prompt as they reach the
// DOM, and the keydown of the n that ends the run.
function watchSolution(starRow) {
  const solution = { enter: null, stars: [], starCount: 0, prompt: null, n: null };
  window.benchSolution = solution;
  addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && solution.enter === null) solution.enter = event.timeStamp;
    if (event.key === 'n' && solution.n === null) solution.n = event.timeStamp;
  }, { capture: true });
  const observer = new MutationObserver(() => {
    const now = performance.now();
    const count = Array.from(window.prozent.row(starRow)).filter((c) => c === '*').length;
    if (count === solution.starCount + 1) solution.stars.push(now);
    solution.starCount = count;
    if (window.prozent.text().some((row) => row.includes('Drücke bitte die <ENTER>'))) {
      solution.prompt = now;
      observer.disconnect();
    }
  });
  observer.observe(document.getElementById('screen'), { childList: true, subtree: true, characterData: true });
}

// `lines` lines of "12,5" into the answer field, pasted (`insert` false) or
// inserted whole as an on-screen keyboard's suggestion or dictation does: how
// long the program takes to work through the keys, and the longest the page
// stood still meanwhile: the longest gap between two animation frames.
// (Chromium's long-task entries are no measure here: they reported the whole
// paste as one task even where frames came every 17 to 60 ms.)
async function paste(page, lines, { insert = false } = {}) {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await toTask(page);
  const text = '12,5\n'.repeat(lines);
  if (!insert) await page.evaluate((copied) => navigator.clipboard.writeText(copied), text);
  await page.evaluate(() => {
    window.benchPaste = { frames: [], done: null };
    const frame = () => {
      window.benchPaste.frames.push(performance.now());
      if (window.benchPaste.done === null) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    document.getElementById('keys').focus();
  });
  const started = await page.evaluate(() => performance.now());
  // A real paste: the text on the clipboard, Ctrl+V in the focused field;
  // or the text as an input method commits it (CDP's Input.insertText).
  if (insert) await (await page.context().newCDPSession(page)).send('Input.insertText', { text });
  else await page.keyboard.press('Control+V');
  await page.waitForFunction(() => {
    const drained = window.prozent.waitingForKey && window.prozent.queuedKeys === 0;
    if (drained && window.benchPaste.done === null) window.benchPaste.done = performance.now();
    return drained;
  }, null, { polling: 100, timeout: 600000 });
  return page.evaluate((start) => {
    const { frames, done } = window.benchPaste;
    const gaps = frames.slice(1).map((t, i) => t - frames[i]);
    return {
      total: done - start,
      longestFrameGap: Math.max(0, ...gaps),
    };
  }, started);
}

// One lesson: a wrong answer and its worked solution, then n and the farewell.
async function pacedLesson(page) {
  await toTask(page);
  await page.evaluate(watchSolution, STAR_ROW);
  await page.keyboard.type('-5');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.benchSolution.prompt !== null, null, { polling: 50, timeout: 30000 });
  await waitForPrompt(page, 'Drücke bitte die <ENTER>');
  await page.keyboard.press('Enter');
  await waitForPrompt(page, 'Gib entweder ein  j  oder ein  n  ein !');
  await page.keyboard.press('n');
  await page.waitForFunction(() => window.prozent.endedAt !== null, null, { polling: 50, timeout: 20000 });
  return page.evaluate(() => {
    const s = window.benchSolution;
    return {
      solution: s.prompt - s.enter,
      starGaps: s.stars.slice(1).map((t, i) => t - s.stars[i]),
      farewell: window.prozent.endedAt - s.n,
    };
  });
}

async function main() {
  if (wanted('weight')) pageWeight();
  const browser = await launch();
  const server = await serve(path.join(BUILD, 'dist'));
  // The same page cross-origin isolated, where performance.now() counts in
  // steps of 5 us instead of 100 us: for the key and pacing timings.
  const isolated = await serve(path.join(BUILD, 'dist'), ISOLATION);
  try {
    if (wanted('first-frame')) await firstFrames(browser, server);
    if (wanted('paste')) await pastes(browser, isolated);
    if (wanted('insert-text')) await pastes(browser, isolated, { insert: true });
    if (wanted('slow-link')) await slowLink(browser, server);
    if (wanted('waiting')) await waiting(browser, server);
    if (wanted('echo')) await echo(browser, isolated);
    if (wanted('pacing')) await pacing(browser, isolated);
  } finally {
    await browser.close();
    await server.close();
    await isolated.close();
  }
}

async function firstFrames(browser, server) {
  {
    // The first screen as it is drawn, saved as a page without scripts: what
    // the browser takes to show that screen, without the program.
    const snapshot = await browser.context.newPage();
    await snapshot.goto(server.url);
    await snapshot.waitForFunction(() => window.prozent.frames > 0);
    const firstScreen = await snapshot.evaluate(() => {
      const copy = document.documentElement.cloneNode(true);
      copy.querySelectorAll('script').forEach((script) => script.remove());
      return `<!DOCTYPE html>${copy.outerHTML}`;
    });
    await snapshot.close();

    // The page of one word also from the loopback server: what a request
    // to the bench's server costs before any of the lesson's own work.
    const wordDir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'prozent-word-'));
    fs.writeFileSync(path.join(wordDir, 'index.html'), decodeURIComponent(BASELINE.slice('data:text/html,'.length)));
    const wordServer = await serve(wordDir);

    const runs = Math.max(RUNS, 3) * 2;
    const pages = [
      ['served', server.url, true], ['file', `file://${path.join(BUILD, 'prozent.html')}`, true],
      ['the first screen without the program', `data:text/html;charset=utf-8,${encodeURIComponent(firstScreen)}`, false],
      ['one word of text', BASELINE, false],
      ['one word of text, served', wordServer.url, false],
    ];
    const times = Object.fromEntries(pages.map(([name]) => [name, []]));
    // Taken in turns, so that a spell of load meets each alike.
    for (let i = 0; i < runs; ++i) {
      for (const [name, url, lesson] of pages) times[name].push(await firstFrame(browser.context, url, lesson));
    }
    for (const [name] of pages) {
      const paints = times[name].map((t) => t.paint);
      const marks = times[name].map((t) => t.mark).filter((t) => t !== null);
      console.log(`first frame ${name}: median ${median(paints).toFixed(1)} ms ` +
        `(${[...paints].sort((a, b) => a - b).map((t) => t.toFixed(0)).join(' ')})` +
        (marks.length ? `; page's mark median ${median(marks).toFixed(1)} ms` : ''));
    }
    await wordServer.close();
    fs.rmSync(wordDir, { recursive: true, force: true });

  }
}

// A slow school connection: 400 kbit/s each way, 400 ms of latency.
const SLOW_LINK = { latency: 400, downloadThroughput: 400000 / 8, uploadThroughput: 400000 / 8 };

// The first screen over the slow connection from the bench's server, which
// sends every file as it is, and from scripts/web_serve.py, which sends the
// compressed copies the browser accepts.
async function slowLink(browser, server) {
  const compressed = await serveCompressed(path.join(BUILD, 'dist'));
  try {
    const times = { uncompressed: [], compressed: [] };
    for (let i = 0; i < Math.max(RUNS, 3); ++i) {
      times.uncompressed.push((await firstFrame(browser.context, server.url, true, SLOW_LINK)).paint);
      times.compressed.push((await firstFrame(browser.context, compressed.url, true, SLOW_LINK)).paint);
    }
    for (const [name, paints] of Object.entries(times)) {
      console.log(`first frame over 400 kbit/s and 400 ms, ${name}: median ${median(paints).toFixed(0)} ms ` +
        `(${[...paints].sort((a, b) => a - b).map((t) => t.toFixed(0)).join(' ')})`);
    }
  } finally {
    await compressed.close();
  }
}

async function pastes(browser, isolated, { insert = false } = {}) {
  {
    // 2,000 lines, and fewer for the growth.
    for (const lines of insert ? [50, 200, 500, 2000] : [200, 2000]) {
      const page = await browser.context.newPage();
      await page.goto(isolated.url);
      const run = await paste(page, lines, { insert });
      console.log(`${insert ? 'text inserted whole' : 'paste'} of ${lines} lines into the answer field: ` +
        `worked through in ${run.total.toFixed(0)} ms; ` +
        `longest gap between frames ${run.longestFrameGap.toFixed(1)} ms`);
      await page.close();
    }

  }
}

async function waiting(browser, server) {
  {
    // Waiting at the name prompt: the first 10 s, while the cursor still
    // blinks, and the 10 s after; an empty page for comparison.
    const pid = browserPid();
    for (const [name, url] of [['lesson at the name prompt', server.url], ['empty page', 'about:blank']]) {
      const page = await browser.context.newPage();
      await page.goto(url);
      if (url !== 'about:blank') {
        await page.waitForFunction(() => window.prozent.waitingForKey && window.prozent.text().some((r) => r.includes('Vorname:')));
      }
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Performance.enable');
      let before = { ...(await performanceMetrics(cdp)), cpu: chromiumCpuMs(pid) };
      for (const phase of ['first 10 s', 'next 10 s']) {
        await new Promise((resolve) => setTimeout(resolve, 10000));
        const now = { ...(await performanceMetrics(cdp)), cpu: chromiumCpuMs(pid) };
        console.log(`waiting, ${name}, ${phase}: page main thread ${((now.TaskDuration - before.TaskDuration) * 1000).toFixed(1)} ms of tasks ` +
          `(${((now.ScriptDuration - before.ScriptDuration) * 1000).toFixed(2)} ms script, ${now.RecalcStyleCount - before.RecalcStyleCount} style updates, ` +
          `${now.LayoutCount - before.LayoutCount} layouts); all Chromium processes ${(now.cpu - before.cpu).toFixed(0)} ms CPU`);
        before = now;
      }
      await page.close();
    }

  }
}

async function echo(browser, isolated) {
  {
    // Key to echo, and the memory at the name prompt.
    const echoPage = await browser.context.newPage();
    await echoPage.addInitScript(watchWasmMemory);
    await echoPage.goto(isolated.url);
    if (!await echoPage.evaluate(() => window.crossOriginIsolated)) throw new Error('the page is not cross-origin isolated');
    await waitForPrompt(echoPage, 'Vorname:');
    console.log(`memory at the name prompt: ${memoryText(await memory(echoPage))}`);
    await echoLatency(echoPage);
    await echoPage.close();

  }
}

async function pacing(browser, isolated) {
  {
    const solution = [];
    const starGaps = [];
    const farewell = [];
    for (let i = 0; i < Math.max(3, Math.ceil(RUNS / 2)); ++i) {
      const lesson = await browser.context.newPage();
      await lesson.addInitScript(watchWasmMemory);
      await lesson.goto(isolated.url);
      const run = await pacedLesson(lesson);
      solution.push(run.solution);
      starGaps.push(...run.starGaps);
      farewell.push(run.farewell);
      console.log(`  run ${i + 1}: worked solution ${run.solution.toFixed(1)} ms, ${run.starGaps.length} star gaps, ` +
        `farewell ${run.farewell.toFixed(1)} ms; after the lesson ${memoryText(await memory(lesson))}`);
      await lesson.close();
    }
    const report = (what, values, pauses) => {
      const ms = median(values);
      console.log(`${what}: median ${ms.toFixed(1)} ms against ${pauses} ms: ` +
        `${((ms / pauses - 1) * 100).toFixed(2)} % over (${values.map((t) => t.toFixed(0)).join(', ')})`);
    };
    report('wrong answer to the worked solution\'s Enter prompt', solution, SOLUTION_PAUSES_MS);
    console.log(`one star to the next (DELAY(88) and a frame): median ${median(starGaps).toFixed(2)} ms, ` +
      `mean ${mean(starGaps).toFixed(2)} ms of ${starGaps.length}`);
    report('farewell', farewell, FAREWELL_PAUSES_MS);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
