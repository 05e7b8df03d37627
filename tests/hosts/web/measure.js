// Measures, in one run, what an idle title costs: the CPU of Chromium's
// renderer (and the rest of its browser) with the page on the title, headless
// and in a window, beside the desktop window on its title and a browser on a
// blank page, all on one Xvfb display over the same 30 s; the page's files'
// sizes; and how long the page takes from its opening to the title. Prints
// the figures; asserts nothing (scripts/web --measure).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { root, pageDir, launch, serve, stillPicture } = require('./browser.js');

const kSettleMs = 5000;
const kMeasureMs = 30000;
const kStartRuns = 5;
const kBlank = 'about:blank';  // what the browser costs with no page of ours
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

// A page on its title, at rest, in a browser of its own; returns the page and
// the pid of its browser's main process.
async function idlePage(url, headed) {
  const before = new Set(descendants(process.pid).map((p) => p.pid));
  const browser = await launch([], { headless: !headed });
  const main = descendants(process.pid).find((p) => p.top === p.pid && !before.has(p.pid) &&
                                                   /chrom/.test(p.cmd));
  const page = await browser.newPage({ viewport: { width: 1024, height: 800 } });
  await page.goto(url);
  if (url !== kBlank) {
    await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    await stillPicture(page);
  }
  return { browser, page, pid: main.pid };
}

async function main() {
  if (!process.env.DISPLAY) throw new Error('no DISPLAY: scripts/web --measure runs this under Xvfb');
  printSizes(false);
  printSizes(true);
  const server = await serve();
  const starter = await launch();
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

  // In the same run and over the same seconds: a headless page, a page in a
  // browser window on the display, and the desktop game's window there.
  const blank = await idlePage(kBlank, false);
  const headless = await idlePage(server.url, false);
  const windowed = await idlePage(server.url, true);
  const desktop = spawn(path.join(root, 'build', 'game', 'jexvorz'), ['--no-sound', '--scale', '3'],
                        { cwd: path.join(root, 'build', 'game'), stdio: 'ignore' });
  await new Promise((r) => setTimeout(r, kSettleMs));
  const processes = descendants(process.pid);
  const of = (pid) => processes.filter((p) => p.top === pid);
  const rendererOf = (pid) => of(pid).filter((p) => p.cmd.includes('--type=renderer'));
  const restOf = (pid) => of(pid).filter((p) => !p.cmd.includes('--type=renderer'));
  const groups = {
    'blank page, renderer': rendererOf(blank.pid),
    'blank page, the rest of its browser': restOf(blank.pid),
    'headless page, renderer': rendererOf(headless.pid),
    'headless page, the rest of its browser': restOf(headless.pid),
    'page in a window, renderer': rendererOf(windowed.pid),
    'page in a window, the rest of its browser': restOf(windowed.pid),
    'the desktop window (jexvorz)': of(desktop.pid),
  };
  const used = (list) => list.reduce((s, p) => s + cpuTicks(p.pid), 0);
  const before = {};
  for (const [name, list] of Object.entries(groups)) before[name] = used(list);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, kMeasureMs));
  const ms = Date.now() - t0;
  const after = {};
  for (const [name, list] of Object.entries(groups)) after[name] = used(list);
  const frames = await windowed.page.evaluate(() => JexPage.frames);
  const asleep = await windowed.page.evaluate(() => JexPage.audio.asleep);
  console.log(`idle on the title for ${(ms / 1000).toFixed(1)} s (the windowed page drew ${frames} frames ` +
              `in all; its audio output asleep: ${asleep}):`);
  for (const [name, list] of Object.entries(groups)) {
    const ticks = after[name] - before[name];
    console.log(`  ${name.padEnd(42)} ${String(list.length).padStart(2)} process(es): ` +
                `${String((ticks * 1000 / ticksPerSecond).toFixed(0)).padStart(5)} ms of CPU, ${percent(ticks, ms)}`);
  }
  console.log(`page opened to title drawn, ${kStartRuns} fresh loads: median ` +
              `${startTimes[Math.floor(kStartRuns / 2)].toFixed(0)} ms (${startTimes.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`editor opened to its band and first check drawn, ${kStartRuns} fresh loads: median ` +
              `${editorTimes[Math.floor(kStartRuns / 2)].toFixed(0)} ms (${editorTimes.map((t) => t.toFixed(0)).join(', ')})`);
  desktop.kill('SIGTERM');
  await blank.browser.close();
  await headless.browser.close();
  await windowed.browser.close();
  server.stop();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
