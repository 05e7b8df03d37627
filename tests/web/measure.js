// Measures, in one run, what an idle title costs: the CPU of Chromium's
// renderer (and its GPU and browser processes) with the page on the title,
// beside the desktop window on its title under Xvfb, over the same 30 s; and
// how long the page takes from its opening to the title. Prints the figures;
// asserts nothing (scripts/web --measure).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { root, launch, serve, stillPicture } = require('./browser.js');

const kSettleMs = 5000;
const kMeasureMs = 30000;
const kStartRuns = 5;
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

// Every process below root, with its command line.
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
  const walk = (pid) => {
    for (const [child, parent] of parents) {
      if (parent !== pid) continue;
      let cmd = '';
      try { cmd = fs.readFileSync(`/proc/${child}/cmdline`, 'utf8').replace(/\0/g, ' '); } catch (e) { /* gone */ }
      found.push({ pid: child, cmd });
      walk(child);
    }
  };
  walk(rootPid);
  return found;
}

function percent(ticks, ms) {
  return (100 * ticks / ticksPerSecond / (ms / 1000)).toFixed(2) + ' % of a core';
}

async function main() {
  const server = await serve();
  const browser = await launch();
  const startTimes = [];
  for (let i = 0; i < kStartRuns; ++i) {
    const context = await browser.newContext();  // nothing cached
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.JexPage && JexPage.started && JexPage.frames > 0, null,
                               { polling: 'raf', timeout: 30000 });
    startTimes.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  startTimes.sort((a, b) => a - b);

  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  await stillPicture(page);

  const desktop = spawn('xvfb-run', ['-a', '-s', '-screen 0 1024x768x24', path.join(root, 'build', 'game', 'jexvorz'),
                                     '--no-sound', '--scale', '3'],
                        { cwd: path.join(root, 'build', 'game'), stdio: 'ignore', detached: true });
  await new Promise((r) => setTimeout(r, kSettleMs));
  const processes = descendants(process.pid);
  const renderer = processes.filter((p) => p.cmd.includes('--type=renderer'));
  const gpu = processes.filter((p) => p.cmd.includes('--type=gpu-process'));
  const others = processes.filter((p) => /chromium/.test(p.cmd) && !p.cmd.includes('--type='));
  const game = processes.filter((p) => p.cmd.includes('build/game/jexvorz') && !p.cmd.startsWith('/bin/sh') &&
                                       !p.cmd.includes('xvfb-run'));
  const xvfb = processes.filter((p) => p.cmd.startsWith('Xvfb'));
  const groups = { renderer, gpu, browser: others, desktop: game, xvfb };
  const before = {};
  for (const [name, list] of Object.entries(groups)) before[name] = list.reduce((s, p) => s + cpuTicks(p.pid), 0);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, kMeasureMs));
  const ms = Date.now() - t0;
  const frames = await page.evaluate(() => JexPage.frames);
  const asleep = await page.evaluate(() => JexPage.audio.asleep);
  console.log(`idle on the title for ${(ms / 1000).toFixed(1)} s (page frames drawn in all: ${frames}, ` +
              `audio output asleep: ${asleep}):`);
  for (const [name, list] of Object.entries(groups)) {
    const ticks = list.reduce((s, p) => s + cpuTicks(p.pid), 0) - before[name];
    console.log(`  ${name.padEnd(9)} ${String(list.length).padStart(2)} process(es): ` +
                `${(ticks * 1000 / ticksPerSecond).toFixed(0)} ms of CPU, ${percent(ticks, ms)}`);
  }
  console.log(`page opened to title drawn, ${kStartRuns} fresh loads: median ` +
              `${startTimes[Math.floor(kStartRuns / 2)].toFixed(0)} ms (${startTimes.map((t) => t.toFixed(0)).join(', ')})`);
  process.kill(-desktop.pid, 'SIGTERM');
  await browser.close();
  server.stop();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
