// The game in a real browser: Debian's Chromium opens the served page, the
// title comes up, the first episode starts with keys, the hero walks and
// jumps, the canvas shows the headless host's pictures in the screen's four
// colours and its 4:3 shape, and a game saved before a reload is in the load
// list after it. Any error on the page's console fails the test.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {
  startBrowser, consoleErrors, readPng, readCanvas, samePicture, differenceBox, stillPicture, key, runHeadless,
  trackPadListening, showPad,
} = require('./browser.js');

// Black, cyan, magenta and light grey: the CGA's palette with those colours.
const kPalette = [0x000000, 0x00aaaa, 0xaa00aa, 0xaaaaaa];
const kEnter = 28, kEsc = 1, kDown = 80, kRight = 77, kBackspace = 14;
const kSaveLabel = 'web save';

// The headless host's pictures of the same moments: the title; the first
// screen of the first episode at rest; the load list holding one game saved
// into slot 1 with the label the browser types.
function headlessPictures() {
  // The title, "Begin a new game", the first episode, its two story pages.
  const start = key(20, kEnter) + key(40, kEnter) + key(60, kEnter) + key(100, kEnter) +
                key(140, kEnter);
  const title = runHeadless('', ['--screenshot', '10:title.png', '--exit-after', '20']);
  const level = runHeadless(start, ['--screenshot', '200:level.png', '--exit-after', '210']);
  let save = start + '160 down ' + kRight + '\n175 up ' + kRight + '\n' + key(200, kEsc) +
             key(210, kDown) + key(215, kEnter) + key(225, kEnter);
  for (let i = 0; i < 5; ++i) save += key(230 + 2 * i, kBackspace);
  save += `245 text ${kSaveLabel}\n` + key(260, kEnter);
  const saved = runHeadless(save, ['--exit-after', '300']);
  assert.ok(fs.readFileSync(path.join(saved, 'save1.dat'), 'latin1').startsWith(kSaveLabel + '\r\n'));
  runHeadless(key(20, kEnter) + key(30, kDown) + key(33, kDown) + key(40, kEnter),
              ['--screenshot', '60:list.png', '--exit-after', '70'], saved);
  const pictures = {
    title: readPng(path.join(title, 'title.png')).pixels,
    level: readPng(path.join(level, 'level.png')).pixels,
    loadList: readPng(path.join(saved, 'list.png')).pixels,
  };
  for (const dir of [title, level, saved]) fs.rmSync(dir, { recursive: true, force: true });
  return pictures;
}

function assertLikeTheScreen(shown) {
  const ratio = shown.boxWidth / shown.boxHeight;
  assert.ok(Math.abs(ratio - 4 / 3) < 0.01, `the canvas is ${shown.boxWidth} x ${shown.boxHeight}, not 4:3`);
  assert.equal(shown.width % 320, 0);
  assert.equal(shown.height / 200, shown.width / 320, 'the picture is scaled by one whole number');
  for (const c of shown.colours) {
    assert.ok(kPalette.includes(c), `colour #${c.toString(16).padStart(6, '0')} is not the screen's`);
  }
}

function assertSamePicture(shown, expected, what) {
  const box = differenceBox(shown.pixels, expected);
  assert.equal(box, null, `${what}: ${box && box.count} pixels differ from the headless host's, ` +
               `in x ${box && box.left}..${box && box.right}, y ${box && box.top}..${box && box.bottom}`);
}

async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
}

// From the title to "Change game settings".
async function openSettingsOf(page, url) {
  await openGame(page, url);
  const title = await stillPicture(page);
  await press(page, 'Enter');
  const menu = await stillPicture(page, { differentFrom: title.pixels });
  for (let i = 0; i < 3; ++i) await press(page, 'ArrowDown');
  await press(page, 'Enter');
  return stillPicture(page, { differentFrom: menu.pixels });
}

async function press(page, code, holdMs = 60) {
  await page.keyboard.down(code);
  await page.waitForTimeout(holdMs);
  await page.keyboard.up(code);
}

test('the page plays the game as the headless host draws it, and keeps a saved game', async (t) => {
  const expected = headlessPictures();
  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  // Headless Chromium lets any page play sound at once; a stand-in for the
  // audio output refuses it, as browsers do, until the player has pressed a
  // key or clicked.
  await context.addInitScript(() => {
    // Keys whose default action the page let through (a scroll, a focus move).
    window.keysLeftToThePage = [];
    window.addEventListener('keydown', (e) => { if (!e.defaultPrevented) keysLeftToThePage.push(e.code); });
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) {
        super(options);
        this.allowed = false;
        super.suspend();
      }
      get state() { return this.allowed ? super.state : 'suspended'; }
      resume() {
        if (navigator.userActivation.hasBeenActive) this.allowed = true;
        return this.allowed ? super.resume() : Promise.reject(new DOMException('no gesture yet'));
      }
    };
  });
  const page = await context.newPage();
  const errors = consoleErrors(page);
  const url = server.url + '?seed=7';

  await t.test('the title comes up, and a hint asks for a key until sound may play', async () => {
    await openGame(page, url);
    const title = await stillPicture(page);
    assertLikeTheScreen(title);
    assertSamePicture(title, expected.title, 'the title');
    assert.equal(await page.isVisible('#sound-hint'), true);
  });

  await t.test('keys start the first episode, with sound from the first of them', async () => {
    const before = (await readCanvas(page)).pixels;
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: before });
    assert.equal(await page.isVisible('#sound-hint'), false);
    assert.ok(await page.evaluate(() => JexPage.audio.unlocked));
    await press(page, 'Enter');
    const episodes = await stillPicture(page, { differentFrom: menu.pixels });
    await press(page, 'Enter');
    const story = await stillPicture(page, { differentFrom: episodes.pixels });
    await press(page, 'Enter');
    const story2 = await stillPicture(page, { differentFrom: story.pixels });
    await press(page, 'Enter');
    const level = await stillPicture(page, { differentFrom: story2.pixels });
    assertLikeTheScreen(level);
    assertSamePicture(level, expected.level, 'the first screen');
  });

  await t.test('the hero walks right and jumps', async () => {
    const start = (await readCanvas(page)).pixels;
    await press(page, 'ArrowRight', 500);
    const walked = await stillPicture(page);
    const walk = differenceBox(start, walked.pixels);
    assert.ok(walk && walk.right - walk.left > 20, 'the hero did not walk');
    await page.keyboard.down('ArrowUp');
    await page.waitForTimeout(250);
    const jumping = await readCanvas(page);
    await page.keyboard.up('ArrowUp');
    const jump = differenceBox(walked.pixels, jumping.pixels);
    assert.ok(jump && jump.top < walk.top - 4, 'the hero did not leave the ground');
    await page.waitForTimeout(1000);  // down again (the monsters come now)
  });

  await t.test('a shot sounds through the page\'s audio output', async () => {
    assert.equal(await page.evaluate(() => JexPage.audio.peak), 0, 'sound before any was made');
    await press(page, 'Space', 80);
    await page.waitForFunction(() => JexPage.audio.peak > 0.05, null, { timeout: 5000 });
  });

  await t.test('a game saved before a reload is in the load list after it', async () => {
    await press(page, 'Escape');
    await page.waitForTimeout(400);
    await press(page, 'ArrowDown');
    await page.waitForTimeout(200);
    await press(page, 'Enter');
    await page.waitForTimeout(400);
    await press(page, 'Enter');
    await page.waitForTimeout(300);
    for (let i = 0; i < 5; ++i) await press(page, 'Backspace', 40);
    await page.keyboard.type(kSaveLabel, { delay: 80 });
    const flushes = await page.evaluate(() => Module.jexStorage.flushes);
    await press(page, 'Enter');
    await page.waitForFunction((n) => Module.jexStorage.flushes > n && !Module.jexStorage.pending,
                               flushes, { timeout: 10000 });
    // The slot's two files and nothing of the save's own steps: its
    // temporary files and its commit record are gone from the game's folder
    // and so from the storage.
    assert.deepEqual(await page.evaluate(() => Module.jexStorage.storedNames()), ['save1.dat', 'save1.map']);

    // Every key so far: Enter, Space, the arrows, Esc, Backspace, letters.
    assert.deepEqual(await page.evaluate(() => window.keysLeftToThePage), []);
    await page.reload();
    await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => Module.jexStorage.available), true);
    const title = await stillPicture(page);
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    await press(page, 'ArrowDown');
    await page.waitForTimeout(200);
    await press(page, 'ArrowDown');
    await page.waitForTimeout(200);
    await press(page, 'Enter');
    const list = await stillPicture(page, { differentFrom: menu.pixels });
    assertSamePicture(list, expected.loadList, 'the load list');
  });

  await t.test('the keys the game read never acted on the page', async () => {
    assert.deepEqual(await page.evaluate(() => window.keysLeftToThePage), []);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
  });

  await t.test('the page said nothing wrong on its console', () => {
    assert.deepEqual(errors, []);
  });
});

test('the page says plainly what the browser lacks', async (t) => {
  const { server, browser } = await startBrowser(t);

  await t.test('without WebAssembly it says so instead of starting', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { delete window.WebAssembly; });
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await page.goto(server.url);
    await page.waitForSelector('#notice.fatal', { timeout: 10000 });
    assert.match(await page.textContent('#notice'), /cannot run WebAssembly/);
    assert.deepEqual(errors, []);
    await context.close();
  });

  await t.test('without storage the game plays, and the page says saves will not last', async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await openGame(page, server.url);
    assert.equal(await page.isVisible('#storage-note'), true);
    assert.match(await page.textContent('#storage-note'), /will not last past this visit/);
    assert.deepEqual(errors, []);
    await context.close();
  });

  await t.test('Alt+Enter and the button put the game in full screen and back', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await openGame(page, server.url);
    const full = () => page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    assert.equal(await full(), 'game');
    const shown = await readCanvas(page);
    assert.ok(Math.abs(shown.boxWidth / shown.boxHeight - 4 / 3) < 0.01, 'the full screen is not 4:3');
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    assert.deepEqual(errors, []);
    await context.close();
  });
});

test('a gamepad is keys in the menus and opens the menu in play, as a controller on the desktop', async (t) => {
  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  // A stand-in for a pad of the standard layout, whose sticks and buttons
  // the test moves.
  await context.addInitScript(() => {
    window.standInPad = { axes: [0, 0, 0, 0], pressed: [] };
    navigator.getGamepads = () => [{
      id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
      axes: standInPad.axes.slice(),
      buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: !!standInPad.pressed[i],
                                                       value: standInPad.pressed[i] ? 1 : 0 })),
    }];
  });
  await context.addInitScript(trackPadListening);
  const page = await context.newPage();
  const errors = consoleErrors(page);
  const kA = 0, kB = 1, kStart = 9, kPadDown = 13;
  const pad = (axes, pressed) => page.evaluate(([a, p]) => { standInPad.axes = a; standInPad.pressed = p; },
                                               [axes, pressed]);
  const padPress = async (button) => {
    await pad([0, 0, 0, 0], Object.assign([], { [button]: true }));
    await page.waitForTimeout(100);
    await pad([0, 0, 0, 0], []);
    await page.waitForTimeout(100);
  };
  // The title, left with a key (the page listens for pads once the keys
  // have rested, not while one is held); then the pad shows itself, as
  // browsers let it at its first press.
  const toTheMenu = async () => {
    await openGame(page, server.url + '?seed=7');
    const title = await stillPicture(page);
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    await showPad(page);
    return menu;
  };

  // "Change game settings" by the keys, then by the pad's D-pad, stick and A.
  let menu = await toTheMenu();
  for (let i = 0; i < 3; ++i) await press(page, 'ArrowDown');
  await press(page, 'Enter');
  const byKeys = await stillPicture(page, { differentFrom: menu.pixels });
  menu = await toTheMenu();
  await padPress(kPadDown);
  const moved = await stillPicture(page, { differentFrom: menu.pixels });
  await pad([0, 1, 0, 0], []);  // the stick down
  await page.waitForTimeout(100);
  await pad([0, 0, 0, 0], []);
  await stillPicture(page, { differentFrom: moved.pixels });
  await padPress(kPadDown);
  await padPress(kA);
  const byPad = await stillPicture(page, { differentFrom: menu.pixels });
  assertSamePicture(byPad, byKeys.pixels, 'the settings reached with the pad');
  await padPress(kB);  // Esc: back to the menu
  await stillPicture(page, { differentFrom: byPad.pixels });

  // In play, Start opens the menu, as Esc does.
  await page.reload();
  await openGame(page, server.url + '?seed=7');
  let shown = await stillPicture(page);
  for (let i = 0; i < 5; ++i) {
    await press(page, 'Enter');
    shown = await stillPicture(page, { differentFrom: shown.pixels });
  }
  // A player walking at the keys keeps the browser from polling for pads.
  await page.keyboard.down('ArrowRight');
  await page.waitForTimeout(2000);
  assert.equal(await page.evaluate(() => window.padListened), false, 'the page listened for pads while a key was held');
  await page.keyboard.up('ArrowRight');
  await showPad(page);
  const level = await stillPicture(page);
  await padPress(kStart);
  const overPlay = await stillPicture(page, { differentFrom: level.pixels });
  assert.ok(differenceBox(overPlay.pixels, level.pixels).count > 1000, 'Start did not open the menu');
  assert.deepEqual(errors, []);
});

test('settings changed in the menu are there after a reload when the page was left', async (t) => {
  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  const errors = consoleErrors(page);
  const openSettings = () => openSettingsOf(page, server.url);
  const before = await openSettings();
  const flushes = await page.evaluate(() => Module.jexStorage.flushes);
  await press(page, 'ArrowRight');  // the speed, one step: stored at once
  const changed = await stillPicture(page, { differentFrom: before.pixels });
  // The player leaves the page without quitting the game.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction((n) => Module.jexStorage.flushes > n && !Module.jexStorage.pending, flushes,
                             { timeout: 10000 });
  await page.reload();
  const after = await openSettings();
  // The speed's line (the step also clears the top row of the line below it,
  // which a fresh menu draws whole).
  const speedLine = (shown) => shown.pixels.slice(30 * 320, 42 * 320);
  assert.equal(samePicture(speedLine(changed), speedLine(before)), false, 'the speed did not change');
  assert.equal(samePicture(speedLine(after), speedLine(changed)), true, 'the changed setting was not kept');
  assert.deepEqual(errors, []);
});

test('a hidden page sleeps and goes on where it was; the saves and settings go to another browser', async (t) => {
  const { server, browser } = await startBrowser(t);
  const speedLine = (shown) => shown.pixels.slice(30 * 320, 42 * 320);
  const setHidden = (page, hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  const home = await browser.newContext({ viewport: { width: 1024, height: 800 }, acceptDownloads: true });
  const page = await home.newPage();
  const errors = consoleErrors(page);
  const before = await openSettingsOf(page, server.url);

  await t.test('hidden, the game takes no turns and the sound is off; shown, it answers keys', async () => {
    await setHidden(page, true);
    await page.waitForTimeout(300);
    const naps = await page.evaluate(() => JexPage.costs.naps);
    await page.waitForTimeout(1500);
    assert.equal(await page.evaluate(() => JexPage.costs.naps), naps, 'a hidden page\'s game woke');
    assert.notEqual(await page.evaluate(() => JexPage.audio.context.state), 'running');
    await setHidden(page, false);
    await press(page, 'ArrowRight');  // the speed, one step
    const changed = await stillPicture(page, { differentFrom: before.pixels });
    assert.equal(samePicture(speedLine(changed), speedLine(before)), false, 'the shown page did not take the key');
  });

  let exported = null;
  await t.test('Export saves downloads the player\'s files', async () => {
    await page.waitForFunction(() => !Module.jexStorage.pending, null, { timeout: 10000 });
    const download = page.waitForEvent('download');
    await page.click('#export');
    const file = await download;
    assert.equal(file.suggestedFilename(), 'jexvorz-saves.json');
    exported = JSON.parse(fs.readFileSync(await file.path(), 'utf8'));
    assert.ok(exported.files['jex.cfg'], 'the settings are not in the export');
  });

  await t.test('Import saves in another browser brings them, and refuses a file that is not an export', async () => {
    const away = await browser.newContext({ viewport: { width: 1024, height: 800 } });
    const other = await away.newPage();
    const otherErrors = consoleErrors(other);
    const fresh = await openSettingsOf(other, server.url);
    assert.equal(samePicture(speedLine(fresh), speedLine(before)), true);
    await other.setInputFiles('#import-file', { name: 'notes.json', mimeType: 'application/json',
                                                buffer: Buffer.from('{"files": {"../etc": "AAAA"}}') });
    await other.waitForFunction(() => /was not imported/.test(document.getElementById('notice').textContent), null,
                                { timeout: 5000 });
    const reloaded = other.waitForEvent('load', { timeout: 15000 });
    await other.setInputFiles('#import-file', { name: 'jexvorz-saves.json', mimeType: 'application/json',
                                                buffer: Buffer.from(JSON.stringify(exported)) });
    await reloaded;
    const imported = await openSettingsOf(other, server.url);
    assert.equal(samePicture(speedLine(imported), speedLine(before)), false, 'the imported setting is not there');
    assert.deepEqual(otherErrors, []);
    await away.close();
  });

  await t.test('the page said nothing wrong on its console', () => {
    assert.deepEqual(errors, []);
  });
});

test('the help pages and the high scores show as on the desktop, and Quit brings the title back', async (t) => {
  // The headless host's last help page and its high-score table of a first
  // visit.
  const kPageDown = 81;
  const downs = (from, count) => Array.from({ length: count }, (_, i) => key(from + 3 * i, kDown)).join('');
  let help = key(20, kEnter) + downs(30, 4) + key(45, kEnter);
  for (let i = 0; i < 4; ++i) help += key(60 + 10 * i, kPageDown);
  const helpRun = runHeadless(help, ['--screenshot', '110:help.png', '--exit-after', '120']);
  const scoresRun = runHeadless(key(20, kEnter) + downs(30, 5) + key(50, kEnter),
                                ['--screenshot', '70:scores.png', '--exit-after', '80']);
  const titleRun = runHeadless('', ['--screenshot', '10:title.png', '--exit-after', '20']);
  const lastHelpPage = readPng(path.join(helpRun, 'help.png')).pixels;
  const scores = readPng(path.join(scoresRun, 'scores.png')).pixels;
  const title = readPng(path.join(titleRun, 'title.png')).pixels;
  for (const dir of [helpRun, scoresRun, titleRun]) fs.rmSync(dir, { recursive: true, force: true });

  const { server, browser } = await startBrowser(t);
  const page = await browser.newPage({ viewport: { width: 1024, height: 800 } });
  const errors = consoleErrors(page);
  // The menu's line n, chosen (the seed gives the menu frame's corners).
  const choose = async (line) => {
    await openGame(page, server.url + '?seed=7');
    const title = await stillPicture(page);
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    for (let i = 1; i < line; ++i) await press(page, 'ArrowDown');
    await press(page, 'Enter');
    return menu;
  };

  const menu = await choose(5);
  let shown = await stillPicture(page, { differentFrom: menu.pixels });
  for (let i = 0; i < 4; ++i) {
    await press(page, 'PageDown');
    shown = await stillPicture(page, { differentFrom: shown.pixels });
  }
  assertSamePicture(shown, lastHelpPage, 'the last help page');

  const menuAgain = await choose(6);
  assertSamePicture(await stillPicture(page, { differentFrom: menuAgain.pixels }), scores, 'the high scores');

  // Quit: the page starts afresh on the title, as the program started again.
  const again = page.waitForEvent('load', { timeout: 15000 });
  await choose(7);
  await again;
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  assertSamePicture(await stillPicture(page), title, 'the title after Quit');
  assert.deepEqual(errors, []);
});
