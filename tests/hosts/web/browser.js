// What the page tests share: the served page, Debian's Chromium under
// Playwright, the canvas read back as the game's 320 x 200 picture, and
// pictures of the same moments drawn by the headless host.
'use strict';

const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..', '..');
const pageDir = path.join(root, 'build', 'web');
const dataDir = path.join(root, 'build', 'web-cmake', 'data');
const desktopGame = path.join(root, 'build', 'game', 'jexvorz');

// The flags the project runs Chromium with; Playwright adds --no-sandbox
// itself when run as root.
const chromiumFlags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function chromiumPath() {
  for (const p of [process.env.JEX_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium']) {
    if (p && fs.existsSync(p)) return p;
  }
  throw new Error('Chromium is not installed (apt-get install chromium)');
}

// headless false opens a window on the display (the measurements).
async function launch(extraFlags = [], { headless = true } = {}) {
  const flags = chromiumFlags.filter((f) => headless || f !== '--headless');
  return chromium.launch({ executablePath: chromiumPath(), headless, args: [...flags, ...extraFlags] });
}

// python3's http.server on a free port of 127.0.0.1, as scripts/web --serve
// (of build/web/, or of another folder holding a page).
function serve(dir = pageDir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => reject(new Error('the page server did not start: ' + seen)), 10000);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
      }
    });
    server.on('exit', (code) => reject(new Error('the page server ended with ' + code + ': ' + seen)));
  });
}

// The page served and a browser launched for test t, both ended with it.
async function startBrowser(t, dir = pageDir) {
  const server = await serve(dir);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.stop();
  });
  return { server, browser };
}

// Every error the page puts on its console or throws, from now on.
function consoleErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

// ---- pictures --------------------------------------------------------------
// A PNG of 8-bit RGB or RGBA as 0xRRGGBB pixels (the headless host's
// screenshots are plain RGB).
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let width = 0, height = 0, channels = 3;
  const idat = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6)) throw new Error(file + ': not 8-bit RGB');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = new Array(width * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = x * channels;
      pixels[y * width + x] = (line[o] << 16) | (line[o + 1] << 8) | line[o + 2];
    }
    prev = line;
  }
  return { width, height, pixels };
}

// The canvas as the page shows it: its box on the page, its backing store's
// size, every colour in it, and the picture read back at one pixel of
// every block of the whole-number scaling.
async function readCanvas(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const box = canvas.getBoundingClientRect();
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    const n = canvas.width / 320;
    const pixels = new Array(320 * 200);
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const i = ((y * n) * canvas.width + x * n) * 4;
        pixels[y * 320 + x] = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      }
    }
    return { boxWidth: box.width, boxHeight: box.height, width: canvas.width, height: canvas.height,
             colours: [...colours], pixels };
  });
}

function samePicture(a, b) {
  return a.length === b.length && a.every((v, i) => v === b[i]);
}

// The smallest box holding every pixel where a and b differ (320 wide).
function differenceBox(a, b) {
  let box = null;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] === b[i]) continue;
    const x = i % 320, y = Math.floor(i / 320);
    if (!box) box = { left: x, right: x, top: y, bottom: y, count: 0 };
    box.left = Math.min(box.left, x);
    box.right = Math.max(box.right, x);
    box.top = Math.min(box.top, y);
    box.bottom = Math.max(box.bottom, y);
    box.count++;
  }
  return box;
}

function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Waits until two readings 200 ms apart show the same picture: a still
// moment of the game, whatever the browser's timing.
async function stillPicture(page, { differentFrom = null, timeoutMs = 15000 } = {}) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    const now = await readCanvas(page);
    if (last && samePicture(last.pixels, now.pixels) &&
        (!differentFrom || !samePicture(now.pixels, differentFrom))) return now;
    last = now;
    await delay(200);
  }
  throw new Error('the picture did not come to rest' + (differentFrom ? ' on a new screen' : ''));
}

// ---- the headless host's pictures -------------------------------------------
// One keystroke at a tick of a script: press, and release a tick later.
function key(tick, code) {
  return `${tick} down ${code}\n${tick + 1} up ${code}\n`;
}

// Runs the desktop game headless in a fresh folder holding the page's data
// files; returns the folder.
function runHeadless(script, args, folder = null) {
  const dir = folder || fs.mkdtempSync(path.join(os.tmpdir(), 'jexvorz-web-'));
  if (!folder) fs.cpSync(dataDir, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'keys.txt'), script);
  const run = spawnSync(desktopGame, ['--headless', '--seed', '7', '--script', 'keys.txt', ...args],
    { cwd: dir, encoding: 'utf8' });
  if (run.status !== 0) throw new Error('the headless game failed: ' + run.stdout + run.stderr);
  return dir;
}

// ---- a stand-in gamepad -------------------------------------------------
// The page looks for pads only a while after a key or click and once the
// keys are at rest, and a browser shows a pad at a press made then. For a
// context's init script: keeps window.padListened true while the page looks.
function trackPadListening() {
  window.padListened = false;
  const add = window.addEventListener, remove = window.removeEventListener;
  window.addEventListener = function (type, ...rest) {
    if (type === 'gamepadconnected') window.padListened = true;
    return add.call(this, type, ...rest);
  };
  window.removeEventListener = function (type, ...rest) {
    if (type === 'gamepadconnected') window.padListened = false;
    return remove.call(this, type, ...rest);
  };
}

// The stand-in pad (navigator.getGamepads of the test's own) shows itself
// as a real one would at its first press, once the page looks for it.
async function showPad(page) {
  await page.waitForFunction(() => window.padListened, null, { timeout: 5000 });
  await page.evaluate(() => {
    window.dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: navigator.getGamepads()[0] }));
  });
}

module.exports = {
  root, pageDir, launch, serve, delay, startBrowser, consoleErrors, readPng, readCanvas, samePicture, differenceBox, stillPicture,
  key, runHeadless, trackPadListening, showPad,
};
