'use strict';
// The system's Chromium, headless and offline, and a static file server on
// the loopback interface: what the end-to-end tests run the page in.
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const CHROMIUM = process.env.PROZENT_CHROMIUM || '/usr/bin/chromium';
const FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// The build's page: build/web/dist and build/web/prozent.html.
const BUILD = process.env.PROZENT_WEB_BUILD || path.resolve(__dirname, '../../../build/web');

// `device` replaces the desktop's window (for instance a tablet's viewport,
// isMobile, deviceScaleFactor).
async function launch(device = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'prozent-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: FLAGS,
    viewport: { width: 1280, height: 720 },
    hasTouch: true,  // a tap, as on a tablet
    ...device,
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port, with `headers` on every file.
function serve(root, headers = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    // Whole, with its length, as a static web server sends a file: a piped
    // stream goes out in chunks, which takes Chromium longer to take in.
    const body = fs.readFileSync(file);
    response.writeHead(200, {
      ...headers,
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
    });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

module.exports = { BUILD, launch, serve };
