'use strict';
// Measures the browser edition in the system's headless Chromium: page
// weight gzipped, load to the first frame, CPU while the lesson waits 10 s
// for a key, and the farewell's pacing against its 3150 ms of pauses.
// Usage: node bench/web/page_bench.js [runs]   (NODE_PATH: playwright-core)
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { BUILD, launch, serve } = require('../../tests/web/end_to_end/browser.js');
const { expectedSolution } = require('../../tests/web/end_to_end/solution.js');

const RUNS = Number(process.argv[2] || 5);
const FAREWELL_PAUSES_MS = 3150;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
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
  console.log(`weight prozent.html: ${kb(single.length)} KB, gzipped ${kb(zlib.gzipSync(single, { level: 9 }).length)} KB`);
}

async function firstFrame(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.goto(url);
  await page.waitForFunction(() => window.prozent.firstFrameAt !== null, null, { polling: 10 });
  const ms = await page.evaluate(() => window.prozent.firstFrameAt);
  await page.close();
  return ms;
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

async function toEvaluation(page) {
  const waitFor = (text) => page.waitForFunction(
    (wanted) => window.prozent.waitingForKey && window.prozent.text().some((row) => row.includes(wanted)),
    text, { polling: 20, timeout: 30000 });
  await waitFor('Vorname:');
  await page.keyboard.type('Ida');
  await page.keyboard.press('Enter');
  await waitFor('Weiter mit <ENTER>');
  await page.keyboard.press('Enter');
  await waitFor('Wieviel Aufgaben');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await waitFor('Mein Ergebnis in kg:');
  const task = await page.evaluate(() => /(\d+) kg sind (\d+) %/.exec(window.prozent.text().join('\n')).slice(1, 3));
  await page.keyboard.type(expectedSolution({ W: Number(task[0]), p: Number(task[1]) }).twoDecimals);
  await page.keyboard.press('Enter');
  await waitFor('Gib entweder ein  j  oder ein  n  ein !');
}

async function main() {
  pageWeight();
  const browser = await launch();
  const server = await serve(path.join(BUILD, 'dist'));
  try {
    for (const [name, url] of [['served', server.url], ['file', `file://${path.join(BUILD, 'prozent.html')}`]]) {
      const times = [];
      for (let i = 0; i < RUNS; ++i) times.push(await firstFrame(browser.context, url));
      console.log(`first frame ${name}: median ${median(times).toFixed(1)} ms (${times.map((t) => t.toFixed(0)).join(', ')})`);
    }

    // Waiting at the name prompt: the first 10 s, while the cursor still
    // blinks, and the 10 s after.
    const page = await browser.context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.prozent.waitingForKey && window.prozent.text().some((r) => r.includes('Vorname:')));
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const pid = browserPid();
    let before = { ...(await metrics()), cpu: chromiumCpuMs(pid) };
    for (const phase of ['blinking', 'after the blinking']) {
      await new Promise((resolve) => setTimeout(resolve, 10000));
      const now = { ...(await metrics()), cpu: chromiumCpuMs(pid) };
      console.log(`waiting 10 s, ${phase}: page main thread ${((now.TaskDuration - before.TaskDuration) * 1000).toFixed(1)} ms of tasks ` +
        `(${((now.ScriptDuration - before.ScriptDuration) * 1000).toFixed(2)} ms script, ${now.RecalcStyleCount - before.RecalcStyleCount} style updates); ` +
        `all Chromium processes ${(now.cpu - before.cpu).toFixed(0)} ms CPU`);
      before = now;
    }
    await page.close();

    const pacing = [];
    for (let i = 0; i < Math.max(3, Math.ceil(RUNS / 2)); ++i) {
      const lesson = await browser.context.newPage();
      await lesson.goto(server.url);
      await toEvaluation(lesson);
      await lesson.evaluate(() => addEventListener('keydown', (event) => { window.nPressedAt = event.timeStamp; }, { capture: true }));
      await lesson.keyboard.press('n');
      await lesson.waitForFunction(() => window.prozent.endedAt !== null, null, { polling: 50, timeout: 20000 });
      pacing.push(await lesson.evaluate(() => window.prozent.endedAt - window.nPressedAt));
      await lesson.close();
    }
    const ms = median(pacing);
    console.log(`farewell: median ${ms.toFixed(1)} ms against ${FAREWELL_PAUSES_MS} ms: ` +
      `${((ms / FAREWELL_PAUSES_MS - 1) * 100).toFixed(2)} % over (${pacing.map((t) => t.toFixed(0)).join(', ')})`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
