'use strict';
// What a pupil meets around the lesson in real headless Chromium: typing on
// a touch screen, leaving while a lesson runs, loading and its failures.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { BUILD, serve, serveCompressed } = require('./browser.js');
const { expectedSolution } = require('./solution.js');

const CHROMIUM = process.env.PROZENT_CHROMIUM || '/usr/bin/chromium';

let browser;
let server;
before(async () => {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  server = await serve(path.join(BUILD, 'dist'));
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page in a context of its own: a tablet unless told otherwise.
async function open(url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  if (url) await page.goto(url);
  return page;
}

async function waitFor(page, text, { key = true } = {}) {
  await page.waitForFunction(
    ([wanted, needsKey]) =>
      window.prozent.frames > 0 &&
      window.prozent.text().some((row) => row.includes(wanted)) &&
      (!needsKey || window.prozent.waitingForKey),
    [text, key],
    { timeout: 20000, polling: 20 },
  );
}

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
// The key field's inputmode and enterkeyhint.
const inputModeOf = (page) =>
  page.evaluate(() => {
    const field = document.getElementById('keys');
    return [field.getAttribute('inputmode'), field.getAttribute('enterkeyhint')];
  });

describe('typing on a touch screen', () => {
  test('a tap keeps the key field focused, and an on-screen keyboard types the name', async () => {
    const page = await open(server.url, { isMobile: false });
    await waitFor(page, 'Vorname:');
    assert.ok(await page.isVisible('#touch-hint'), 'the hint says to tap');
    await page.touchscreen.tap(640, 360);
    await page.waitForTimeout(1000);
    assert.equal(await focused(page), 'keys', 'the field has the focus 1 s after the tap');
    assert.deepEqual(await inputModeOf(page), ['text', 'enter']);

    // An input method composes, then commits; Enter comes as a line break.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.imeSetComposition', { text: 'Jö', selectionStart: 2, selectionEnd: 2 });
    await cdp.send('Input.imeSetComposition', { text: 'Jörg', selectionStart: 4, selectionEnd: 4 });
    await cdp.send('Input.insertText', { text: 'Jörg' });
    await cdp.send('Input.insertText', { text: '\n' });
    await waitFor(page, '* Hallo Jörg ! *');
    assert.equal(await page.isVisible('#touch-hint'), false, 'the hint goes with the first key');
    // Enter as a key of the on-screen keyboard.
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    await waitFor(page, 'Wieviel Aufgaben möchtest Du lösen ?');
    assert.equal(await focused(page), 'keys');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a mouse click leaves the field alone', async () => {
    const page = await open(server.url, { hasTouch: false });
    await waitFor(page, 'Vorname:');
    await page.mouse.click(640, 360);
    await page.waitForTimeout(200);
    // The lesson keeps the focus, which has no caret; the field is left alone.
    assert.equal(await focused(page), 'console');
    assert.equal(await page.isVisible('#touch-hint'), false, 'no hint without a touch screen');
    await page.context().close();
  });
});

// From the name prompt: `name`, the greeting, a series of one task; returns
// the task's operands. `atPrompt(page)` runs at each prompt on the way.
async function toTask(page, name, { atPrompt = async () => {} } = {}) {
  await atPrompt(page);
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitFor(page, 'Weiter mit <ENTER>');
  await atPrompt(page);
  await page.keyboard.press('Enter');
  await waitFor(page, 'Wieviel Aufgaben');
  await atPrompt(page);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await waitFor(page, 'Mein Ergebnis in kg:');
  await atPrompt(page);
  const rows = await page.evaluate(() => window.prozent.text());
  const [, W, p] = /(\d+) kg sind (\d+) % von/.exec(rows.find((row) => row.includes('kg sind')));
  return { W: Number(W), p: Number(p) };
}

// The task answered right, up to the question of another series.
async function answerRight(page, task) {
  await page.keyboard.type(expectedSolution(task).twoDecimals);
  await page.keyboard.press('Enter');
  await waitFor(page, 'Gib entweder ein  j  oder ein  n  ein !');
}

// From the name prompt (the name typed): one task answered right, then n.
async function playToTheEnd(page) {
  const task = await toTask(page, '');
  const ended = page.evaluate(
    () => new Promise((resolve) => window.prozent.addEventListener('end', resolve, { once: true }))
  );
  await answerRight(page, task);
  await page.keyboard.press('n');
  await ended;
}

describe('the keyboard for each prompt', () => {
  // name, greeting, count, answer, j/n: a number pad for the count only, and
  // on iOS, whose number pads have no Enter, none at all.
  const devices = [
    ['a tablet', null, 'numeric'],
    ['an iPad', 'iPad', 'text'],
  ];
  for (const [device, platform, countMode] of devices) {
    test(`the key field asks for it on ${device}`, async () => {
      const page = await open(null);
      if (platform) {
        await page.addInitScript((name) => {
          Object.defineProperty(Navigator.prototype, 'platform', { get: () => name });
        }, platform);
      }
      await page.goto(server.url);
      await waitFor(page, 'Vorname:');
      const modes = [];
      const task = await toTask(page, 'Ida', { atPrompt: async () => modes.push(await inputModeOf(page)) });
      await answerRight(page, task);
      modes.push(await inputModeOf(page));
      const text = ['text', 'enter'];
      assert.deepEqual(modes, [text, text, [countMode, 'enter'], text, text]);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

describe('a pasted flood of keys', () => {
  test('the browser gets turns while the program works through it, and every key counts', async () => {
    const page = await open(server.url, { hasTouch: false });
    await waitFor(page, 'Vorname:');
    await answerRight(page, await toTask(page, 'Ida'));

    // 20,000 keys the question does not take, then n: a timer of the page
    // runs while keys still wait, and the lesson ends on the n. The page's
    // clock gains 0.05 ms at every reading, so the program's work budget runs
    // out after the same keys on a fast machine as on a slow one.
    await page.evaluate(() => {
      const realNow = performance.now.bind(performance);
      let gained = 0;
      performance.now = () => realNow() + (gained += 0.05);
    });
    const seen = page.evaluate(() => new Promise((resolve) => {
      const turns = [];
      const look = () => {
        turns.push(window.prozent.queuedKeys);
        if (window.prozent.exitStatus === null) setTimeout(look, 0);
        else resolve(turns);
      };
      setTimeout(look, 0);
    }));
    await page.evaluate(() => document.getElementById('keys').focus());
    await page.keyboard.insertText(`${'x'.repeat(20000)}n`);
    const turns = await seen;
    assert.ok(turns.some((queued) => queued > 0), 'a turn came while keys were queued');
    assert.equal(await page.evaluate(() => window.prozent.exitStatus), 0);
    await page.context().close();
  });
});

describe('text that comes whole', () => {
  // A paste through the clipboard, and text an on-screen keyboard inserts
  // whole (a clipboard suggestion, dictation), which arrives as insertText.
  const ways = [
    ['a paste from the clipboard', async (page) => {
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.evaluate(() => navigator.clipboard.writeText('Ida\n'));
      await page.keyboard.press('Control+V');
    }],
    ['text an on-screen keyboard inserts', async (page) => {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Input.insertText', { text: 'Ida\n' });
    }],
  ];
  for (const [what, send] of ways) {
    test(`${what} is taken as keys before the browser puts it into the key field`, async () => {
      const page = await open(server.url, { hasTouch: false });
      await waitFor(page, 'Vorname:');
      await page.evaluate(() => {
        const field = document.getElementById('keys');
        window.fieldEdits = 0;
        field.addEventListener('input', () => ++window.fieldEdits);
        field.focus();
      });
      await send(page);
      await waitFor(page, 'Weiter mit <ENTER>');
      assert.ok((await page.evaluate(() => window.prozent.text().join('\n'))).includes('Ida'));
      // Editing a field with a long text costs the browser more than the lesson's work.
      assert.equal(await page.evaluate(() => window.fieldEdits), 0, 'the browser edited the field');
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

describe('leaving the page', () => {
  test('asks while a lesson runs, not after the farewell', async () => {
    const page = await open(server.url, { hasTouch: false });
    await waitFor(page, 'Vorname:');
    await page.keyboard.type('Ida');
    const asked = [];
    page.on('dialog', (dialog) => asked.push(dialog.type()));
    const question = page.waitForEvent('dialog', { timeout: 20000 });
    await page.close({ runBeforeUnload: true });
    await (await question).dismiss();
    assert.deepEqual(asked, ['beforeunload']);
    assert.equal(page.isClosed(), false, 'the pupil stayed');

    await playToTheEnd(page);
    assert.notEqual(await page.evaluate(() => window.prozent.exitStatus), null);
    const closed = page.waitForEvent('close', { timeout: 20000 });
    await page.close({ runBeforeUnload: true });
    await closed;
    assert.deepEqual(asked, ['beforeunload'], 'no question after the end');
    await page.context().close();
  });
});

describe('loading', () => {
  const statusOf = (page) => page.evaluate(() => document.getElementById('status').textContent);

  test('a German line until the first frame', async () => {
    const page = await open(null);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/prozent.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    assert.ok(await page.isVisible('#status'));
    assert.equal(await statusOf(page), 'Die Lektion wird geladen …');
    release();
    await waitFor(page, 'Vorname:');
    assert.equal(await page.isVisible('#status'), false);
    await page.context().close();
  });

  test('starts where the server gives prozent.wasm another type than WebAssembly', async () => {
    const page = await open(null, { hasTouch: false });
    const wasm = fs.readFileSync(path.join(BUILD, 'dist', 'prozent.wasm'));
    await page.route('**/prozent.wasm', (route) =>
      route.fulfill({ status: 200, body: wasm, contentType: 'application/octet-stream' }));
    await page.goto(server.url);
    await waitFor(page, 'Vorname:');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  const failures = [
    ['prozent.wasm missing', async (page) => {
      await page.route('**/prozent.wasm', (route) => route.fulfill({ status: 404, body: '' }));
      await page.goto(server.url);
    }, /Die Datei prozent\.wasm fehlt auf dem Server \(Fehler 404\)/],
    ['prozent.js missing', async (page) => {
      await page.route('**/prozent.js', (route) => route.fulfill({ status: 404, body: '' }));
      await page.goto(server.url);
    }, /Die Datei prozent\.js fehlt/],
    ['no WebAssembly', async (page) => {
      await page.addInitScript(() => { delete window.WebAssembly; });
      await page.goto(server.url);
    }, /WebAssembly fehlt/],
    ['the served page opened from disk', async (page) => {
      await page.goto(`file://${path.join(BUILD, 'dist', 'index.html')}`);
    }, /Öffne stattdessen die Datei (\S+) aus demselben Ordner/],
    ['a damaged prozent.wasm', async (page) => {
      await page.route('**/prozent.wasm', (route) => route.fulfill({ status: 200, body: 'not code', contentType: 'application/wasm' }));
      await page.goto(server.url);
    }, /prozent\.wasm ist beschädigt/],
    ['a crash of the program', async (page) => {
      // The program's clock fails once the lesson waits for the name.
      await page.addInitScript(() => {
        const now = performance.now.bind(performance);
        performance.now = () => {
          if (window.crash) {
            window.crash = false;
            throw new Error('planted');
          }
          return now();
        };
      });
      await page.goto(server.url);
      await waitFor(page, 'Vorname:');
      await page.evaluate(() => { window.crash = true; });
      await page.keyboard.press('a');
    }, /Das Programm ist mit einem Fehler stehen geblieben/],
  ];
  for (const [what, cause, message] of failures) {
    test(`says what went wrong: ${what}`, async () => {
      const page = await open(null, { hasTouch: false });
      await cause(page);
      await page.waitForFunction(() => document.getElementById('status').classList.contains('failed'), null, { timeout: 20000 });
      const said = await statusOf(page);
      assert.match(said, message);
      // A file the message names is beside the page.
      const named = message.exec(said)[1];
      if (named) assert.ok(fs.existsSync(path.join(BUILD, 'dist', named)), `${named} is in dist`);
      assert.ok(await page.isVisible('#status'));
      await page.context().close();
    });
  }
});

describe('without sight', () => {
  test('the task is text outside any image, and the live region hears the feedback', async () => {
    const page = await open(server.url, { hasTouch: false });
    await waitFor(page, 'Vorname:');
    // Screen readers pass keys on to a focused application.
    assert.deepEqual(
      await page.evaluate(() => {
        const focused = document.activeElement;
        return [focused.id, focused.getAttribute('role'), focused.getAttribute('aria-label')];
      }),
      ['console', 'application', 'Lektion Prozentrechnung']
    );
    const task = await toTask(page, 'Ida');

    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const taskNode = nodes.find((node) => /\d+ kg sind \d+ % von/.test(node.name?.value ?? ''));
    assert.ok(taskNode, 'the task is in the accessibility tree');
    for (let node = taskNode; node; node = byId.get(node.parentId)) {
      assert.notEqual(node.role?.value, 'img', 'no image around the task');
    }
    const log = nodes.find((node) => node.role?.value === 'log');
    assert.ok(log, 'a live region');
    assert.equal(log.properties.find((property) => property.name === 'live')?.value.value, 'polite');
    assert.equal(log.name?.value ?? '', '', 'no name said before each announcement');
    const lesson = nodes.find((node) => node.role?.value === 'application');
    assert.equal(lesson?.name?.value, 'Lektion Prozentrechnung');
    assert.match(lesson?.description?.value ?? '', /Strg\+L/, 'how to leave the lesson');

    await answerRight(page, task);
    const heard = await page.evaluate(() => document.getElementById('reader').textContent);
    assert.match(heard, /Deine Lösung ist richtig/);
    assert.match(heard, /\d+ Kilogramm sind \d+ Prozent von/);
    assert.match(heard, /Prozentrechnung:/);
    assert.match(heard, /das Komma durch einen Punkt/);
    assert.doesNotMatch(heard, /Vorname: I\b|Vorname: Id\b/, 'no echo of each typed key');
    assert.doesNotMatch(heard, /\*|<ENTER>|K O M M A|Was die Lektion/, 'no stars, no signs spelt out, no prefix');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe('any window', () => {
  test('a phone held upright gets a notice and the lesson stands still; turned, it goes on', async () => {
    const page = await open(server.url, { viewport: { width: 390, height: 844 }, isMobile: true });
    await page.waitForFunction(() => window.prozent.frames > 0);
    assert.ok(await page.isVisible('#size-notice'));
    await page.keyboard.type('Ida');
    await page.waitForTimeout(300);
    assert.doesNotMatch(await page.evaluate(() => window.prozent.row(24) + window.prozent.text().join('')), /Ida/);
    await page.setViewportSize({ width: 844, height: 390 });
    await waitFor(page, 'Vorname:');
    assert.equal(await page.isVisible('#size-notice'), false);
    // Held across, the tap hint covers no row of the lesson.
    assert.ok(await page.isVisible('#touch-hint'));
    const [hint, screen] = await Promise.all(['#touch-hint', '#screen'].map((selector) => page.locator(selector).boundingBox()));
    assert.ok(hint.y + hint.height <= screen.y, `the hint ends above the top row: ${JSON.stringify({ hint, screen })}`);
    assert.ok(screen.y + screen.height <= 390 && screen.x + screen.width <= 844, 'and the screen still fits');
    await page.context().close();
  });

  test('a short window keeps the cursor row in view', async () => {
    const page = await open(server.url, { viewport: { width: 1280, height: 150 }, hasTouch: false });
    await waitFor(page, 'Vorname:');
    const box = await page.evaluate(() => {
      const cursor = document.getElementById('cursor').getBoundingClientRect();
      return { top: cursor.top, bottom: cursor.bottom, height: window.innerHeight };
    });
    assert.ok(box.top >= 0 && box.bottom <= box.height, `the cursor's row shows: ${JSON.stringify(box)}`);
    await page.context().close();
  });

  // Browser zoom as the page sees it: the device pixels per CSS px grow by
  // the zoom, the window's CSS size shrinks by it, and a resize comes. A
  // Chromebook's 1366 x 768 window leaves the page 1366 x 650 device px.
  test('zoomed to 125 % and loaded at 125 %, the grid fits and its text is as large as at 100 %', async () => {
    const page = await open(server.url, { viewport: { width: 1366, height: 650 }, hasTouch: false });
    await waitFor(page, 'Vorname:');
    const cdp = await page.context().newCDPSession(page);
    const zoom = async (ratio) => {
      await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: Math.round(1366 / ratio), height: Math.round(650 / ratio), deviceScaleFactor: ratio, mobile: false,
      });
      await page.waitForFunction((wanted) => devicePixelRatio === wanted, ratio);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    };
    // The screen's box and font in device px, and whether its first row and
    // last column show.
    const shown = () => page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const style = getComputedStyle(document.getElementById('console'));
      return {
        fits: box.top >= 0 && box.left >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
        font: parseFloat(style.fontSize) * devicePixelRatio,
        row: parseFloat(style.lineHeight) * devicePixelRatio,
      };
    });
    await zoom(1);
    const atHundred = await shown();
    await zoom(1.25);
    const zoomed = await shown();
    assert.ok(zoomed.fits, 'zoomed in: the top row and the right edge show');
    assert.ok(zoomed.font >= atHundred.font - 0.01, `zoomed in, no smaller: ${zoomed.font} against ${atHundred.font} device px`);
    assert.ok(zoomed.row >= atHundred.row - 0.01);

    await page.reload();
    await waitFor(page, 'Vorname:');
    const loaded = await shown();
    assert.ok(loaded.fits, 'loaded at 125 %: the grid fits');
    assert.ok(Math.abs(loaded.font - zoomed.font) < 0.01, 'loaded at 125 % as large as zoomed to it');
    await zoom(1);
    assert.ok((await shown()).fits, 'back at 100 %, it fits again');
    await page.context().close();
  });
});

describe('embedded in another page', () => {
  test('a hint until the lesson has the focus; a click gives it', async () => {
    const page = await open(null, { hasTouch: false });
    await page.goto(server.url);  // the same origin, so the frame can be read
    await page.setContent(`<p><input id="outside" autofocus></p><iframe src="${server.url}" width="900" height="500"></iframe>`);
    const frame = await (await page.$('iframe')).contentFrame();
    await frame.waitForFunction(() => window.prozent && window.prozent.frames > 0 && window.prozent.waitingForKey);
    await page.focus('#outside');
    assert.ok(await frame.isVisible('#frame-hint'));
    await page.click('iframe');
    await frame.waitForFunction(() => document.getElementById('frame-hint').hidden);
    await page.keyboard.type('Ida');
    await frame.waitForFunction(() => window.prozent.text().some((row) => row.includes('Ida')));
    await page.context().close();
  });

  test('on a touch screen one hint, the tap\'s, which a tap answers', async () => {
    const page = await open(null);
    await page.goto(server.url);
    await page.setContent(`<p><input id="outside" autofocus></p><iframe src="${server.url}" width="900" height="500"></iframe>`);
    const frame = await (await page.$('iframe')).contentFrame();
    await frame.waitForFunction(() => window.prozent && window.prozent.frames > 0 && window.prozent.waitingForKey);
    await page.focus('#outside');
    assert.deepEqual([await frame.isVisible('#touch-hint'), await frame.isVisible('#frame-hint')], [true, false]);
    const box = await (await page.$('iframe')).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await frame.waitForFunction(() => document.activeElement.id === 'keys');
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.insertText', { text: 'Ida' });
    await frame.waitForFunction(() => window.prozent.text().some((row) => row.includes('Ida')));
    assert.deepEqual([await frame.isVisible('#touch-hint'), await frame.isVisible('#frame-hint')], [false, false]);
    await page.context().close();
  });
});

describe('served by scripts/web_serve.py', () => {
  // One file as a client asks for it: its headers and its body decoded.
  const get = (url, acceptEncoding) => new Promise((resolve, reject) => {
    http.get(url, { headers: acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {} }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const body = Buffer.concat(chunks);
        const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync }[response.headers['content-encoding']];
        resolve({ headers: response.headers, size: body.length, body: decode ? decode(body) : body });
      });
    }).on('error', reject);
  });

  test('compressed where the browser accepts it, the same bytes, WebAssembly as such', async () => {
    const server = await serveCompressed(path.join(BUILD, 'dist'));
    try {
      const page = await open(null, { hasTouch: false });
      const encodings = {};
      page.on('response', async (response) => {
        encodings[new URL(response.url()).pathname] = (await response.allHeaders())['content-encoding'];
      });
      await page.goto(server.url);
      await waitFor(page, 'Vorname:');
      // Chromium asks for brotli over HTTPS only, gzip over HTTP.
      for (const file of ['/', '/prozent.js', '/prozent.wasm']) {
        assert.ok(['br', 'gzip'].includes(encodings[file]), `${file}: ${encodings[file]}`);
      }
      await page.context().close();

      const cases = [
        // Accept-Encoding, the encoding sent
        [null, undefined],
        ['gzip, deflate', 'gzip'],
        ['gzip;q=0, br', 'br'],
        ['br;q=0, gzip;q=0', undefined],
      ];
      const wasm = fs.readFileSync(path.join(BUILD, 'dist', 'prozent.wasm'));
      for (const [accept, encoding] of cases) {
        const answer = await get(`${server.url}prozent.wasm`, accept);
        assert.equal(answer.headers['content-encoding'], encoding, `${accept}`);
        assert.equal(answer.headers['content-type'], 'application/wasm');
        assert.ok(answer.body.equals(wasm), `${accept}: the same bytes`);
        if (encoding) assert.ok(answer.size < wasm.length / 2, `${accept}: ${answer.size} bytes`);
      }
    } finally {
      await server.close();
    }
  });
});

describe('installed on a tablet', () => {
  test('a manifest, and the lesson starts offline once loaded', async () => {
    const page = await open(server.url, { hasTouch: false });
    await waitFor(page, 'Vorname:');
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.name, 'Prozentrechnung');
    assert.equal(manifest.orientation, 'landscape');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    // An iPad's home screen takes a PNG of 180 x 180 px.
    const icon = await page.evaluate(async () => {
      const response = await fetch(document.querySelector('link[rel=apple-touch-icon]').href);
      const bytes = new DataView(await response.arrayBuffer());
      return { type: response.headers.get('Content-Type'), width: bytes.getUint32(16), height: bytes.getUint32(20), signature: bytes.getUint32(0) };
    });
    assert.deepEqual(icon, { type: 'image/png', width: 180, height: 180, signature: 0x89504e47 });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
      if (navigator.serviceWorker.controller) resolve();
      else navigator.serviceWorker.addEventListener('controllerchange', resolve);
    })));
    await page.context().setOffline(true);
    await page.reload();
    await waitFor(page, 'Vorname:');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
