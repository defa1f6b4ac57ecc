'use strict';
// The system's Chromium, headless and offline, and a static file server on
// the loopback interface: what the end-to-end tests run the page in.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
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

// A free port on the loopback interface.
function freePort() {
  const probe = net.createServer();
  return new Promise((resolve) => probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  }));
}

// Serves `root` as scripts/web.sh does, with scripts/web_serve.py: each
// file's compressed copy where the browser accepts it.
async function serveCompressed(root) {
  const port = await freePort();
  const script = path.resolve(__dirname, '../../../scripts/web_serve.py');
  const child = spawn('python3', [script, String(port), root], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  // The server listens a moment after it starts.
  for (let tries = 0; ; ++tries) {
    try {
      await fetch(url);
      break;
    } catch (error) {
      if (tries === 100) {
        child.kill();
        throw error;
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return { url, close: async () => { child.kill(); } };
}

module.exports = { BUILD, freePort, launch, serve, serveCompressed };
