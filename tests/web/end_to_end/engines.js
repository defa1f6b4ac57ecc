'use strict';
// The browser engines the lesson runs in, each behind one small interface, so
// that one lesson script drives them all:
//   open(url) -> page; close()
//   page.evaluate(fn, arg)   runs fn(arg) in the page, returns its (awaited) value
//   page.press(key)          'Enter' or one character, as a key
//   page.type(text)          characters as keys; ones without a key of a US
//                            keyboard as the engine's driver sends them
//   page.typeGerman(text)    as a German keyboard types: an umlaut is a key
//   page.tap(x, y)           a touch, where the engine has touch input
//   page.errors()            the page's uncaught errors so far
//   page.screenshot(file), page.close()
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const { freePort, launch } = require('./browser.js');

const WIDTH = 1280;
const HEIGHT = 720;

// Chromium through playwright-core (CDP).
async function chromium() {
  const browser = await launch();
  return {
    name: 'chromium',
    async open(url) {
      const page = await browser.context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(url);
      return chromiumPage(page, errors);
    },
    close: () => browser.close(),
  };
}

// Types as a German keyboard does: the umlauts are keys of their own, whose
// keydown brings the character (no text input, no focused field).
const GERMAN_KEYS = { ä: ['Quote', 222], ö: ['Semicolon', 192], ü: ['BracketLeft', 186], ß: ['Minus', 219] };

function chromiumPage(page, errors) {
  return {
    errors: async () => errors,
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    type: (text) => page.keyboard.type(text),
    async typeGerman(text) {
      const cdp = await page.context().newCDPSession(page);
      for (const character of text) {
        const key = GERMAN_KEYS[character];
        if (!key) {
          await page.keyboard.type(character);
          continue;
        }
        const [code, windowsVirtualKeyCode] = key;
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, code, text: character, windowsVirtualKeyCode });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character, code, windowsVirtualKeyCode });
      }
      await cdp.detach();
    },
    tap: (x, y) => page.touchscreen.tap(x, y),
    screenshot: (file) => page.screenshot({ path: file }),
    close: () => page.close(),
  };
}

// Debian's Firefox ESR through puppeteer-core, which speaks WebDriver BiDi to
// it. Its synthesized keys carry the character itself, umlauts included.
const FIREFOX = process.env.PROZENT_FIREFOX || '/usr/bin/firefox-esr';

async function firefox() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    defaultViewport: { width: WIDTH, height: HEIGHT },
  });
  return {
    name: 'firefox',
    async open(url) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      // Leaving a page that asks first (beforeunload) goes ahead, as a pupil
      // who confirms; Chromium's and WebKit's drivers leave without asking.
      page.on('dialog', (dialog) => dialog.accept());
      await page.goto(url);
      return {
        errors: async () => errors,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        press: (key) => page.keyboard.press(key),
        type: (text) => page.keyboard.type(text),
        typeGerman: (text) => page.keyboard.type(text),
        tap: (x, y) => page.touchscreen.tap(x, y),
        screenshot: (file) => page.screenshot({ path: file }),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

// WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, over plain
// WebDriver HTTP, in a private X server (MiniBrowser has no headless mode).
// WebKitGTK turns a touch pointer into a mouse, so it offers no tap.
const WEBKIT_DRIVER = process.env.PROZENT_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINI_BROWSER = process.env.PROZENT_MINI_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBDRIVER_KEYS = { Enter: '\uE007' };

// Starts Xvfb on a free display; resolves to its name and the process.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${WIDTH}x${HEIGHT + 80}x24`, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let output = '';
    let log = '';
    xvfb.stderr.on('data', (data) => { log += data; });
    xvfb.stdio[3].on('data', (data) => {
      output += data;
      if (output.includes('\n')) resolve({ display: `:${output.trim()}`, process: xvfb });
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
  });
}

async function webkit() {
  const xvfb = await startXvfb();
  const port = await freePort();
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    env: { ...process.env, DISPLAY: xvfb.display }, stdio: ['ignore', 'ignore', 'inherit'],
  });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, route, body) {
    const response = await fetch(base + route, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${route}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  const stop = () => {
    driver.kill();
    xvfb.process.kill();
  };
  process.once('exit', stop);  // also when a test gives up early
  let session;
  try {
    // The driver listens a moment after it starts.
    for (let tries = 0; ; ++tries) {
      try {
        await call('GET', '/status');
        break;
      } catch (error) {
        if (tries === 100) throw error;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    }
    session = `/session/${(await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINI_BROWSER, args: ['--automation'] } } },
    })).sessionId}`;
    await call('POST', `${session}/window/rect`, { width: WIDTH, height: HEIGHT + 80 });
  } catch (error) {
    stop();
    throw error;
  }
  const keys = (characters) => call('POST', `${session}/actions`, {
    actions: [{
      type: 'key', id: 'keyboard',
      actions: characters.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]),
    }],
  });
  const evaluate = (fn, arg) => call('POST', `${session}/execute/sync`, {
    script: `return (${fn}).apply(null, arguments);`, args: [arg === undefined ? null : arg],
  });
  return {
    name: 'webkit',
    // One page: WebDriver drives one window at a time.
    async open(url) {
      await call('POST', `${session}/url`, { url });
      // Errors after the load; WebDriver has no channel for earlier ones.
      await evaluate(() => {
        window.uncaughtErrors = [];
        window.addEventListener('error', (event) => window.uncaughtErrors.push(event.message));
        window.addEventListener('unhandledrejection', (event) => window.uncaughtErrors.push(String(event.reason)));
      });
      return {
        evaluate,
        errors: () => evaluate(() => window.uncaughtErrors),
        press: (key) => keys([WEBDRIVER_KEYS[key] || key]),
        type: (text) => keys(Array.from(text)),
        typeGerman: (text) => keys(Array.from(text)),
        async screenshot(file) {
          fs.writeFileSync(file, Buffer.from(await call('GET', `${session}/screenshot`), 'base64'));
        },
        close: () => call('POST', `${session}/url`, { url: 'about:blank' }),
      };
    },
    async close() {
      try {
        await call('DELETE', session);
      } finally {
        stop();
      }
    },
  };
}

const ENGINES = { chromium, firefox, webkit };

module.exports = { ENGINES, startXvfb };
