// Measures, in one run: the page's files' sizes and what a first and a
// second visit transfer; how long the page and the editor take to open; the
// CPU of every process of headless Chromium with the game idle on its main
// menu and then walking, each beside a browser on a blank page and the
// desktop window doing the same over the same seconds on one Xvfb display
// (walking, also beside a page that only changes one pixel of a canvas as
// often as the game changes its picture: what any such page costs),
// with where the page's own time goes (the game, the picture's conversion,
// the canvas, the rest of the renderer); the game's pace with the processor
// slowed four times; and the delay from a key to its sound as the page
// plays it. Prints the figures; asserts nothing (scripts/web --measure).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { root, pageDir, launch, serve, delay, stillPicture, key } = require('./browser.js');

// The seconds measured begin this long after the browsers started: Chromium
// does work of its own some 30 s after it starts, blank page or not. Idle
// also means left alone, past the 15 s the page looks for gamepads after the
// last key (pad_listening.h).
const kFromLaunchMs = 45000;
const kMeasureMs = 30000;
const kShots = 12;
const kEnter = 28, kLeft = 75, kRight = 77;
// The desktop window walks left and right this many ticks each way.
const kWalkTicks = 55;
const kStartRuns = 5;
const kBlank = 'about:blank';  // what the browser costs with no page of ours
// What any page costs that shows a picture changing as often as the game's.
const kFloor = 'file://' + path.join(__dirname, 'frame_floor.html');
const ticksPerSecond = 100;  // the kernel's USER_HZ, as /proc counts

function cpuTicks(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[11]) + Number(fields[12]);  // utime + stime
  } catch (e) {
    return 0;
  }
}

// Every process below rootPid, each with its command line and the child of
// rootPid it descends from (a browser, the desktop game).
function descendants(rootPid) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) { /* gone */ }
  }
  const found = [];
  const walk = (pid, top) => {
    for (const [child, parent] of parents) {
      if (parent !== pid) continue;
      let cmd = '';
      try { cmd = fs.readFileSync(`/proc/${child}/cmdline`, 'utf8').replace(/\0/g, ' '); } catch (e) { /* gone */ }
      found.push({ pid: child, cmd, top: top || child });
      walk(child, top || child);
    }
  };
  walk(rootPid, 0);
  return found;
}

function percent(ticks, ms) {
  return (100 * ticks / ticksPerSecond / (ms / 1000)).toFixed(2) + ' % of a core';
}

// What a visit downloads: every file of build/web/ as python's http.server
// sends it (uncompressed), and as a server compressing them would (gzip -9,
// Brotli at its best).
// The level editor's files (editor*) are counted apart from the game page's.
function printSizes(editor) {
  const kib = (n) => (n / 1024).toFixed(0).padStart(6) + ' KiB';
  let raw = 0, gzip = 0, brotli = 0;
  console.log((editor ? 'the editor\'s files:     ' : 'the page\'s files:       ') + ' as served    gzip -9     Brotli');
  for (const name of fs.readdirSync(pageDir).sort()) {
    if (name.startsWith('editor') !== editor) continue;
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length;
    gzip += g;
    brotli += b;
    console.log(`  ${name.padEnd(20)} ${kib(bytes.length)} ${kib(g)} ${kib(b)}`);
  }
  console.log(`  ${'in all'.padEnd(20)} ${kib(raw)} ${kib(gzip)} ${kib(brotli)}`);
}


const median = (list) => list.slice().sort((a, b) => a - b)[Math.floor(list.length / 2)];

// What a visit transfers, every request of the page and its service worker
// (headers and bodies, as Chromium counts them).
async function transferred(browser, url) {
  const context = await browser.newContext();
  let bytes = 0;
  const pending = [];
  context.on('requestfinished', (r) => pending.push(r.sizes().then((s) => {
    bytes += s.responseBodySize + s.responseHeadersSize;
  }, () => {})));
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await delay(500);
  await Promise.all(pending);
  const first = bytes;
  bytes = 0;
  await page.reload();
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  await delay(500);
  await Promise.all(pending);
  await context.close();
  return { first, second: bytes };
}

// A browser of its own on url; returns it, its page and its main process.
async function browserOn(url) {
  const before = new Set(descendants(process.pid).map((p) => p.pid));
  const browser = await launch();
  const main = descendants(process.pid).find((p) => p.top === p.pid && !before.has(p.pid) && /chrom/.test(p.cmd));
  const page = await browser.newPage({ viewport: { width: 1024, height: 800 } });
  await page.goto(url);
  if (url !== kBlank && url !== kFloor) {
    await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    await stillPicture(page);
  }
  return { browser, page, pid: main.pid };
}

async function press(page, name, holdMs = 60) {
  await page.keyboard.down(name);
  await delay(holdMs);
  await page.keyboard.up(name);
}

// From the title to the main menu, or on into the first level.
async function toTheMenu(page) {
  let shown = await stillPicture(page);
  await press(page, 'Enter');
  return stillPicture(page, { differentFrom: shown.pixels });
}
async function toTheLevel(page) {
  let shown = await toTheMenu(page);
  for (let i = 0; i < 4; ++i) {
    await press(page, 'Enter');
    shown = await stillPicture(page, { differentFrom: shown.pixels });
  }
  return shown;
}

// The desktop window, from a script of keys: to the menu, or walking.
function desktopWindow(walking) {
  let script = key(20, kEnter);
  if (walking) {
    script += key(40, kEnter) + key(60, kEnter) + key(100, kEnter) + key(140, kEnter);
    for (let t = 200, right = true; t < 4000; t += kWalkTicks, right = !right) {
      const code = right ? kRight : kLeft;
      script += `${t} down ${code}\n${t + kWalkTicks - 1} up ${code}\n`;
    }
  }
  const file = path.join(root, 'build', walking ? 'measure-walk.txt' : 'measure-menu.txt');
  fs.writeFileSync(file, script);
  return spawn(path.join(root, 'build', 'game', 'jexvorz'),
               ['--no-sound', '--scale', '3', '--seed', '7', '--script', file, '--exit-after', '4200'],
               { cwd: path.join(root, 'build', 'game'), stdio: 'ignore' });
}

// The page's own account of its time (page.js and the host).
function pageCosts(page) {
  return page.evaluate(() => ({ ...JexPage.costs, convertMs: Module._jex_web_convert_ms(), frames: JexPage.frames,
                                now: performance.now() }));
}

// One measurement: a blank page's browser, the game's and the desktop
// window, each set up by setUp, then the same seconds of CPU for all.
async function phase(title, url, setUp, walking) {
  const launched = Date.now();
  const blank = await browserOn(kBlank);
  const floor = walking ? await browserOn(kFloor) : null;
  const game = await browserOn(url);
  await setUp(game.page);
  const desktop = desktopWindow(walking);
  let walker = null;
  let walk = true;
  if (walking) {
    walker = (async () => {
      for (let right = true; walk; right = !right) await press(game.page, right ? 'ArrowRight' : 'ArrowLeft', 1500);
    })();
  }
  await delay(Math.max(0, launched + kFromLaunchMs - Date.now()));
  const processes = descendants(process.pid);
  const of = (pid) => processes.filter((p) => p.top === pid);
  const renderer = (pid) => of(pid).filter((p) => p.cmd.includes('--type=renderer'));
  const rest = (pid) => of(pid).filter((p) => !p.cmd.includes('--type=renderer'));
  const groups = {
    'blank page, its whole browser': of(blank.pid),
    ...(floor ? { 'one pixel drawn 18.2 times a second': of(floor.pid) } : {}),
    'the game page, its whole browser': of(game.pid),
    '  its renderer': renderer(game.pid),
    '  the rest of its browser': rest(game.pid),
    'the desktop window (jexvorz)': of(desktop.pid),
  };
  const used = (list) => list.reduce((sum, p) => sum + cpuTicks(p.pid), 0);
  const before = {};
  for (const [name, list] of Object.entries(groups)) before[name] = used(list);
  const costsBefore = await pageCosts(game.page);
  const t0 = Date.now();
  await delay(kMeasureMs);
  const ms = Date.now() - t0;
  const after = {};
  for (const [name, list] of Object.entries(groups)) after[name] = used(list);
  const costsAfter = await pageCosts(game.page);
  walk = false;
  if (walker) await walker;
  console.log(`${title}, ${(ms / 1000).toFixed(1)} s side by side:`);
  for (const [name, list] of Object.entries(groups)) {
    const ticks = after[name] - before[name];
    console.log(`  ${name.padEnd(36)} ${String(list.length).padStart(2)} process(es): ` +
                `${String((ticks * 1000 / ticksPerSecond).toFixed(0)).padStart(5)} ms of CPU, ${percent(ticks, ms)}`);
  }
  const d = (k) => costsAfter[k] - costsBefore[k];
  const rendererMs = (after['  its renderer'] - before['  its renderer']) * 1000 / ticksPerSecond;
  const share = (x) => (100 * x / ms).toFixed(2) + ' %';
  console.log(`  the page's own time: ${d('frames')} pictures drawn, ${d('naps')} naps (${(d('naps') * 1000 / ms).toFixed(1)} ` +
              `wake-ups a second); the game ${share(d('busyMs') - d('drawMs') - d('convertMs'))}, the picture's ` +
              `conversion ${share(d('convertMs'))}, the canvas ${share(d('drawMs'))}, the renderer's other ` +
              `threads (compositing, timers) ${share(rendererMs - d('busyMs'))}`);
  desktop.kill('SIGTERM');
  await blank.browser.close();
  if (floor) await floor.browser.close();
  await game.browser.close();
}

// The game's pace walking, as pictures drawn a second, as it is and with
// the processor slowed four times (Chromium's throttling).
async function slowed(url) {
  const game = await browserOn(url);
  await toTheLevel(game.page);
  const cdp = await game.page.context().newCDPSession(game.page);
  const pace = async () => {
    const before = await pageCosts(game.page);
    await press(game.page, 'ArrowRight', 1200);
    await press(game.page, 'ArrowLeft', 1200);
    const after = await pageCosts(game.page);
    return (after.frames - before.frames) * 1000 / (after.now - before.now);
  };
  const normal = await pace();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const slow = await pace();
  console.log(`walking, pictures drawn a second: ${normal.toFixed(1)} as it is, ${slow.toFixed(1)} with the processor ` +
              `slowed 4 times`);
  await game.browser.close();
}

// From a key to its sound: Space fires, kShots times, in the first level.
async function soundDelay(url) {
  const game = await browserOn(url);
  const page = game.page;
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener('keydown', (e) => { if (e.code === 'Space') keyTimes.push(e.timeStamp); }, true);
  });
  await toTheLevel(page);
  for (let i = 0; i < kShots; ++i) {
    await press(page, 'Space', 60);
    await delay(700);
  }
  const found = await page.evaluate(() => {
    const c = JexPage.audio.context;
    return { keys: keyTimes, onsets: JexPage.audio.onsets, baseMs: (c.baseLatency || 0) * 1000,
             outputMs: (c.outputLatency || 0) * 1000, worklet: JexPage.audio.renders };
  });
  const latencyMs = found.baseMs + found.outputMs;
  const toSound = [], inGame = [], toOutput = [];
  for (const k of found.keys) {
    const o = found.onsets.find((x) => x.renderedMs >= k);
    if (!o) continue;
    toSound.push(o.renderedMs + latencyMs - k);
    inGame.push(o.askedMs - k);
    toOutput.push(o.renderedMs + latencyMs - o.askedMs);
  }
  console.log(`key to sound (${found.worklet ? 'audio worklet' : 'script processor'}), ${toSound.length} of ${kShots} ` +
              `shots: median ${median(toSound).toFixed(0)} ms (${toSound.map((x) => x.toFixed(0)).join(', ')}); of it the ` +
              `game's own ticks ${median(inGame).toFixed(0)} ms, and from the game's tone to the ear ` +
              `${median(toOutput).toFixed(0)} ms (the output's latency ${latencyMs.toFixed(0)} ms: its buffer ` +
              `${found.baseMs.toFixed(1)} ms, the device ${found.outputMs.toFixed(1)} ms)`);
  await game.browser.close();
}

async function main() {
  if (!process.env.DISPLAY) throw new Error('no DISPLAY: scripts/web --measure runs this under Xvfb');
  printSizes(false);
  printSizes(true);
  const server = await serve();
  const starter = await launch();
  const visits = await transferred(starter, server.url);
  console.log(`the page's transfer as served (uncompressed): ${(visits.first / 1024).toFixed(0)} KiB at a first ` +
              `visit (the service worker's copy included), ${(visits.second / 1024).toFixed(0)} KiB at the next`);
  const startTimes = [];
  const editorTimes = [];
  for (let i = 0; i < kStartRuns; ++i) {
    const context = await starter.newContext();  // nothing cached
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.JexPage && JexPage.started && JexPage.frames > 0, null,
                               { polling: 'raf', timeout: 30000 });
    startTimes.push(await page.evaluate(() => performance.now()));
    await context.close();
    // The editor: opened to its band, palette and first check drawn.
    const editorContext = await starter.newContext();
    const editor = await editorContext.newPage();
    await editor.goto(server.url + 'editor.html');
    await editor.waitForFunction(() => window.JexEditor && JexEditor.ready && JexEditor.checks > 0, null,
                                 { polling: 'raf', timeout: 30000 });
    editorTimes.push(await editor.evaluate(() => performance.now()));
    await editorContext.close();
  }
  startTimes.sort((a, b) => a - b);
  editorTimes.sort((a, b) => a - b);
  await starter.close();
  console.log(`page opened to title drawn, ${kStartRuns} fresh loads: median ` +
              `${startTimes[Math.floor(kStartRuns / 2)].toFixed(0)} ms (${startTimes.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`editor opened to its band and first check drawn, ${kStartRuns} fresh loads: median ` +
              `${editorTimes[Math.floor(kStartRuns / 2)].toFixed(0)} ms (${editorTimes.map((t) => t.toFixed(0)).join(', ')})`);

  const url = server.url + '?seed=7';
  await phase('idle on the main menu, left alone', url, toTheMenu, false);
  await phase('walking left and right in the first level', url, toTheLevel, true);
  await slowed(url);
  await soundDelay(url);
  server.stop();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
