// The page in Debian's Firefox, driven over WebDriver BiDi by puppeteer-core:
// the title as the headless host draws it, the menu, the first episode
// started, sound from the first key, and a game saved before a reload in the
// load list after it. Any error on the page's console fails the test.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve, delay, readPng, differenceBox, stillPicture, key, runHeadless } = require('./browser.js');

const kEnter = 28, kEsc = 1, kDown = 80, kRight = 77, kBackspace = 14;
const kSaveLabel = 'firefox';

function firefoxPath() {
  for (const p of [process.env.JEX_FIREFOX, '/usr/bin/firefox-esr', '/usr/bin/firefox']) {
    if (p && fs.existsSync(p)) return p;
  }
  throw new Error('Firefox is not installed (apt-get install firefox-esr)');
}

function assertSamePicture(shown, expected, what) {
  const box = differenceBox(shown.pixels, expected);
  assert.equal(box, null, `${what}: ${box && box.count} pixels differ from the headless host's, ` +
               `in x ${box && box.left}..${box && box.right}, y ${box && box.top}..${box && box.bottom}`);
}

async function press(page, name, holdMs = 60) {
  await page.keyboard.down(name);
  await delay(holdMs);
  await page.keyboard.up(name);
}

async function started(page) {
  await page.waitForFunction(() => window.JexPage && JexPage.started, { timeout: 30000 });
}

test('the page plays in Firefox: title, menu, a game, its sound, and a save kept across a reload', async (t) => {
  const start = key(20, kEnter) + key(40, kEnter) + key(60, kEnter) + key(100, kEnter) + key(140, kEnter);
  const titleRun = runHeadless('', ['--screenshot', '10:title.png', '--exit-after', '20']);
  const levelRun = runHeadless(start, ['--screenshot', '200:level.png', '--exit-after', '210']);
  let save = start + '160 down ' + kRight + '\n175 up ' + kRight + '\n' + key(200, kEsc) +
             key(210, kDown) + key(215, kEnter) + key(225, kEnter);
  for (let i = 0; i < 5; ++i) save += key(230 + 2 * i, kBackspace);
  save += `245 text ${kSaveLabel}\n` + key(260, kEnter);
  const saved = runHeadless(save, ['--exit-after', '300']);
  runHeadless(key(20, kEnter) + key(30, kDown) + key(33, kDown) + key(40, kEnter),
              ['--screenshot', '60:list.png', '--exit-after', '70'], saved);
  const expected = {
    title: readPng(path.join(titleRun, 'title.png')).pixels,
    level: readPng(path.join(levelRun, 'level.png')).pixels,
    loadList: readPng(path.join(saved, 'list.png')).pixels,
  };
  for (const dir of [titleRun, levelRun, saved]) fs.rmSync(dir, { recursive: true, force: true });

  const server = await serve();
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefoxPath(), headless: true,
    // Sound waits for the player's first key, as in a player's Firefox.
    extraPrefsFirefox: { 'media.autoplay.default': 1, 'media.autoplay.blocking_policy': 0 },
  });
  t.after(async () => {
    await browser.close();
    server.stop();
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));

  await t.test('the title comes up as the headless host draws it', async () => {
    await page.goto(server.url + '?seed=7');
    await started(page);
    assertSamePicture(await stillPicture(page), expected.title, 'the title');
  });

  await t.test('keys open the menu and start the first episode; sound starts with the first key', async () => {
    let shown = await stillPicture(page);
    await press(page, 'Enter');
    shown = await stillPicture(page, { differentFrom: shown.pixels });
    // The output ran (the hint is gone); it may sleep again while quiet.
    await page.waitForFunction(() => JexPage.audio.unlocked && document.getElementById('sound-hint').hidden,
                               { timeout: 5000 });
    for (let i = 0; i < 4; ++i) {
      await press(page, 'Enter');
      shown = await stillPicture(page, { differentFrom: shown.pixels });
    }
    assertSamePicture(shown, expected.level, 'the first screen');
    await press(page, 'ArrowRight', 240);
    await delay(300);
    await press(page, 'Space', 80);
    await page.waitForFunction(() => JexPage.audio.peak > 0.05, { timeout: 5000 });
  });

  await t.test('a game saved before a reload is in the load list after it', async () => {
    await press(page, 'Escape');
    await delay(400);
    await press(page, 'ArrowDown');
    await delay(200);
    await press(page, 'Enter');
    await delay(400);
    await press(page, 'Enter');
    await delay(300);
    for (let i = 0; i < 5; ++i) await press(page, 'Backspace', 40);
    await page.keyboard.type(kSaveLabel, { delay: 80 });
    const flushes = await page.evaluate(() => Module.jexStorage.flushes);
    await press(page, 'Enter');
    await page.waitForFunction((n) => Module.jexStorage.flushes > n && !Module.jexStorage.pending,
                               { timeout: 10000 }, flushes);
    await page.reload();
    await started(page);
    const title = await stillPicture(page);
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    await press(page, 'ArrowDown');
    await delay(200);
    await press(page, 'ArrowDown');
    await delay(200);
    await press(page, 'Enter');
    assertSamePicture(await stillPicture(page, { differentFrom: menu.pixels }), expected.loadList, 'the load list');
  });

  await t.test('the page said nothing wrong on its console', () => {
    assert.deepEqual(errors, []);
  });
});
