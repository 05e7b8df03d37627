// The screens the first browser test passes by: the high-score name after a
// game over, typed with the keys and with a gamepad; the keyboard set-up
// screen with a key redefined and the joystick screen; an episode's story
// page shown and closed. Each but the joystick screen (the headless host has
// no controller) is compared with the headless host's picture of the same
// moment, and any error on the page's console fails the test.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startBrowser, consoleErrors, readPng, readCanvas, samePicture, differenceBox, stillPicture, key,
        runHeadless, trackPadListening, showPad } = require('./browser.js');

const kEnter = 28, kEsc = 1, kDown = 80, kRight = 77, kUp = 72, kBackspace = 14, kA = 30;
// The keypad's 0, and its / (53 after 0xE0: 128 added).
const kKeypad0 = 82, kKeypadSlash = 181;
const kSaveLabel = 'near the end';
// A saved game one hit from its end: the hero's record is the slot file's
// last bytes, its health and lives two 16-bit fields in it.
const kHeroRecordBytes = 23, kScoreAt = 4, kHealthAt = 10, kLivesAt = 12, kLastHealth = 5;
// The menu frame's corner sprites are drawn at random: after play the
// browser's game has drawn other numbers than the headless one.
const kCorner = 10;

function withoutCorners(pixels) {
  const out = pixels.slice();
  for (const [x0, y0] of [[0, 0], [310, 0], [0, 190], [310, 190]]) {
    for (let y = y0; y < y0 + kCorner; ++y) for (let x = x0; x < x0 + kCorner; ++x) out[y * 320 + x] = 0;
  }
  return out;
}

function assertSamePicture(shown, expected, what) {
  const box = differenceBox(shown, expected);
  assert.equal(box, null, `${what}: ${box && box.count} pixels differ from the headless host's, ` +
               `in x ${box && box.left}..${box && box.right}, y ${box && box.top}..${box && box.bottom}`);
}

// Waits for the canvas to show a picture (corners aside); the game's own
// pace decides when, not the test's.
async function waitForPicture(page, expected, what, timeoutMs = 40000) {
  const end = Date.now() + timeoutMs;
  const want = withoutCorners(expected);
  let shown = null;
  while (Date.now() < end) {
    shown = withoutCorners((await readCanvas(page)).pixels);
    if (samePicture(shown, want)) return;
    await page.waitForTimeout(200);
  }
  assertSamePicture(shown, want, what);
}

async function press(page, code, holdMs = 60) {
  await page.keyboard.down(code);
  await page.waitForTimeout(holdMs);
  await page.keyboard.up(code);
}

async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  return stillPicture(page);
}

// A stand-in for a pad of the standard layout, whose buttons the test presses.
async function addStandInPad(context) {
  await context.addInitScript(() => {
    window.standInPad = { pressed: [] };
    navigator.getGamepads = () => [{
      id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
      axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: !!standInPad.pressed[i],
                                                       value: standInPad.pressed[i] ? 1 : 0 })),
    }];
  });
  await context.addInitScript(trackPadListening);
}

async function padPress(page, button) {
  await page.evaluate((b) => { standInPad.pressed = Object.assign([], { [b]: true }); }, button);
  await page.waitForTimeout(100);
  await page.evaluate(() => { standInPad.pressed = []; });
  await page.waitForTimeout(150);
}

// The joystick screen's Button A row and where its job is named.
const kJobX = 100, kButtonAY = 80, kRowHeight = 10;
const kPadA = 0, kPadB = 1, kPadUp = 12, kPadDown = 13, kPadLeft = 14, kPadRight = 15;

// ---- the high-score name after a game over -----------------------------------
// The headless host saves a game with a score on the first level, the test
// leaves it one hit and one life; loaded, the hero runs into the level's
// walker and the game asks for a name. Returns the slot's files and the
// name entry's and the table's pictures with "B9" typed.
function headlessGameOver() {
  const start = key(20, kEnter) + key(40, kEnter) + key(60, kEnter) + key(100, kEnter) + key(140, kEnter);
  let save = start + `160 down ${kRight}\n160 down ${kUp}\n440 up ${kRight}\n440 up ${kUp}\n` +
             key(470, kEsc) + key(480, kDown) + key(485, kEnter) + key(495, kEnter);
  for (let i = 0; i < 5; ++i) save += key(500 + 2 * i, kBackspace);
  save += `515 text ${kSaveLabel}\n` + key(540, kEnter);
  const dir = runHeadless(save, ['--exit-after', '580']);
  const dat = fs.readFileSync(path.join(dir, 'save1.dat'));
  const hero = dat.length - kHeroRecordBytes;
  assert.ok(dat.readInt32LE(hero + kScoreAt) > 0, 'the saved game has no score');
  dat.writeInt16LE(kLastHealth, hero + kHealthAt);
  dat.writeInt16LE(1, hero + kLivesAt);
  fs.writeFileSync(path.join(dir, 'save1.dat'), dat);
  const slot = { dat: [...dat], map: [...fs.readFileSync(path.join(dir, 'save1.map'))] };
  const over = key(20, kEnter) + key(30, kDown) + key(33, kDown) + key(40, kEnter) + key(60, kEnter) +
               `80 down ${kRight}\n80 down ${kUp}\n440 up ${kRight}\n440 up ${kUp}\n` +
               '460 text B9\n' + key(480, kEnter);
  runHeadless(over, ['--screenshot', '450:entry.png', '--screenshot', '520:table.png', '--exit-after', '530'], dir);
  assert.ok(fs.readFileSync(path.join(dir, 'hiscorez.dat'), 'latin1').includes('B9'), 'the headless game kept no name');
  // The table as "View High Scores" shows it on the next visit.
  const downs = Array.from({ length: 5 }, (_, i) => key(30 + 3 * i, kDown)).join('');
  runHeadless(key(20, kEnter) + downs + key(50, kEnter), ['--screenshot', '70:kept.png', '--exit-after', '80'], dir);
  const pictures = { slot, entry: readPng(path.join(dir, 'entry.png')).pixels,
                     table: readPng(path.join(dir, 'table.png')).pixels, kept: readPng(path.join(dir, 'kept.png')).pixels };
  fs.rmSync(dir, { recursive: true, force: true });
  return pictures;
}

test('after a game over the name is typed with the keys or a gamepad, and the table shows and keeps it', async (t) => {
  const expected = headlessGameOver();
  const { server, browser } = await startBrowser(t);

  // Into play from the loaded slot, then running right and jumping until the
  // game asks for the name.
  const toTheNameEntry = async (page) => {
    await openGame(page, server.url + '?seed=7');
    await page.evaluate((slot) => {
      FS.writeFile('/jex/save1.dat', new Uint8Array(slot.dat));
      FS.writeFile('/jex/save1.map', new Uint8Array(slot.map));
    }, expected.slot);
    await press(page, 'Enter');
    await page.waitForTimeout(300);
    await press(page, 'ArrowDown');
    await press(page, 'ArrowDown');
    await press(page, 'Enter');
    await page.waitForTimeout(300);
    await press(page, 'Enter');
    await page.waitForTimeout(300);
    await page.keyboard.down('ArrowRight');
    await page.keyboard.down('ArrowUp');
    await waitForPicture(page, expected.entry, 'the name entry');
    await page.keyboard.up('ArrowRight');
    await page.keyboard.up('ArrowUp');
  };

  await t.test('typed with the keys', async () => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await toTheNameEntry(page);
    await page.keyboard.type('B9', { delay: 80 });
    const flushes = await page.evaluate(() => Module.jexStorage.flushes);
    await press(page, 'Enter');
    await waitForPicture(page, expected.table, 'the high scores with the name', 10000);
    // The table is stored: after a reload "View High Scores" has the name.
    await page.waitForFunction((n) => Module.jexStorage.flushes > n && !Module.jexStorage.pending, flushes,
                               { timeout: 10000 });
    const title = await openGame(page, server.url + '?seed=7');
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    for (let i = 0; i < 5; ++i) await press(page, 'ArrowDown');
    await press(page, 'Enter');
    await stillPicture(page, { differentFrom: menu.pixels });
    await waitForPicture(page, expected.kept, 'the high scores after a reload', 10000);
    assert.deepEqual(errors, []);
    await context.close();
  });

  await t.test('picked letter by letter with the gamepad', async () => {
    const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
    await addStandInPad(context);
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await toTheNameEntry(page);
    await showPad(page);
    // Up twice: A, then B; Right: the next letter; Down twice from the end of
    // the letters: space, then 9; Right, Up: an A, which Left rubs out; A.
    for (const b of [kPadUp, kPadUp, kPadRight, kPadDown, kPadDown, kPadRight, kPadUp, kPadLeft]) {
      await padPress(page, b);
    }
    await padPress(page, kPadA);
    await waitForPicture(page, expected.table, 'the high scores with the name picked on the pad', 10000);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

// ---- the keyboard and joystick screens, and a story page ---------------------
test('the keyboard screen takes a new key, the joystick screen opens with a pad, a story page closes', async (t) => {
  const downs = (from, count) => Array.from({ length: count }, (_, i) => key(from + 3 * i, kDown)).join('');
  // The settings, "Keyboard Control", the line "Left", and a key pressed
  // for it: a letter; Insert, which the XT layout sends as the keypad's 0;
  // the keypad's /, which comes after 0xE0 on either layout.
  const newKeys = [{ code: 'KeyA', scan: kA, name: 'A' }, { code: 'Insert', scan: kKeypad0, name: 'KEYPAD 0' },
                   { code: 'NumpadDivide', scan: kKeypadSlash, name: 'KEYPAD /' }];
  for (const k of newKeys) {
    const run = runHeadless(key(20, kEnter) + downs(30, 3) + key(40, kEnter) + downs(53, 7) + key(80, kEnter) +
                            key(100, kDown) + key(115, kEnter) + key(130, k.scan),
                            ['--screenshot', '160:keys.png', '--exit-after', '170']);
    k.picture = readPng(path.join(run, 'keys.png')).pixels;
    fs.rmSync(run, { recursive: true, force: true });
  }
  // The first episode's story page.
  const storyRun = runHeadless(key(20, kEnter) + key(40, kEnter) + key(60, kEnter),
                               ['--screenshot', '90:story.png', '--exit-after', '100']);
  const story = readPng(path.join(storyRun, 'story.png')).pixels;
  fs.rmSync(storyRun, { recursive: true, force: true });

  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  await addStandInPad(context);
  const page = await context.newPage();
  const errors = consoleErrors(page);
  // The settings; with a pad shown first (the page listens for pads from
  // the first key on), the settings look for a stick when they open.
  const toTheSettings = async ({ pad = false } = {}) => {
    const title = await openGame(page, server.url + '?seed=7');
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    if (pad) {
      await showPad(page);
      await page.waitForTimeout(200);
    }
    for (let i = 0; i < 3; ++i) await press(page, 'ArrowDown');
    await press(page, 'Enter');
    return stillPicture(page, { differentFrom: menu.pixels });
  };

  await t.test('a key redefined on the keyboard screen', async () => {
    for (const k of newKeys) {
      await toTheSettings();
      for (let i = 0; i < 7; ++i) await press(page, 'ArrowDown');
      await press(page, 'Enter');
      await page.waitForTimeout(300);
      await press(page, 'ArrowDown');
      await press(page, 'Enter');
      await page.waitForTimeout(300);
      await press(page, k.code);
      await waitForPicture(page, k.picture, `Left redefined by ${k.code} as ${k.name}`, 10000);
    }
  });

  await t.test('the joystick screen, opened, changed and left with the pad', async () => {
    const settings = await toTheSettings({ pad: true });
    for (let i = 0; i < 6; ++i) await padPress(page, kPadDown);
    await padPress(page, kPadA);
    const joystick = await stillPicture(page, { differentFrom: settings.pixels });
    assert.ok(differenceBox(joystick.pixels, settings.pixels).count > 1000, 'the joystick screen did not open');
    // Down to Button A, whose job Right steps from none to the next: only
    // the job's name changes.
    await padPress(page, kPadDown);
    const onButtonA = await stillPicture(page, { differentFrom: joystick.pixels });
    await padPress(page, kPadRight);
    const stepped = await stillPicture(page, { differentFrom: onButtonA.pixels });
    const change = differenceBox(onButtonA.pixels, stepped.pixels);
    assert.ok(change.left >= kJobX && change.top >= kButtonAY && change.bottom < kButtonAY + kRowHeight,
              `the step changed x ${change.left}..${change.right}, y ${change.top}..${change.bottom}`);
    // B is Esc: back to the settings.
    await padPress(page, kPadB);
    await stillPicture(page, { differentFrom: stepped.pixels });
  });

  await t.test('a story page shows, keeps other keys, and Space closes it', async () => {
    const title = await openGame(page, server.url + '?seed=7');
    await press(page, 'Enter');
    const menu = await stillPicture(page, { differentFrom: title.pixels });
    await press(page, 'Enter');
    await stillPicture(page, { differentFrom: menu.pixels });
    await press(page, 'Enter');
    await waitForPicture(page, story, 'the story page', 10000);
    await press(page, 'KeyX');
    await page.waitForTimeout(300);
    await waitForPicture(page, story, 'the story page after another key', 1000);
    await press(page, 'Space');
    await stillPicture(page, { differentFrom: story });
  });

  assert.deepEqual(errors, []);
});
