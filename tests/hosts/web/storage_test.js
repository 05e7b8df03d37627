// The player's files in the browser's storage, with two tabs and with
// reloads: a tab writes and removes file by file, so a save made in one tab
// survives a save in another and an old tab closed on the title; a setting
// changed in the menu and a save are in storage when a reload comes right
// after them.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { startBrowser, consoleErrors, readCanvas, stillPicture } = require('./browser.js');

async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.JexPage && JexPage.started && Module.jexStorage.available, null,
                             { timeout: 30000 });
}

async function press(page, code, holdMs = 60) {
  await page.keyboard.down(code);
  await page.waitForTimeout(holdMs);
  await page.keyboard.up(code);
}

// Presses a key and waits for the screen it leads to.
async function step(page, code) {
  const before = (await readCanvas(page)).pixels;
  await press(page, code);
  return stillPicture(page, { differentFrom: before });
}

// From the title into the first level of the first episode.
async function startGame(page) {
  await step(page, 'Enter');  // the menu
  await step(page, 'Enter');  // the episodes
  await step(page, 'Enter');  // the first story page
  await step(page, 'Enter');  // the second
  await step(page, 'Enter');  // the level
}

// The first picture that differs from before, looked for every few
// milliseconds: the moment the game shows it has gone on.
async function firstChange(page, before) {
  for (const end = Date.now() + 15000; Date.now() < end; await page.waitForTimeout(10)) {
    const now = (await readCanvas(page)).pixels;
    if (!now.every((v, i) => v === before[i])) return;
  }
  throw new Error('the picture did not change');
}

// From play: the menu, "Save current game", the slot, a label, Enter. Waits
// for the game to leave the save screen; atOnce: not a moment more.
async function saveInto(page, slot, label, { atOnce = false } = {}) {
  await step(page, 'Escape');
  await press(page, 'ArrowDown');
  await page.waitForTimeout(200);
  await step(page, 'Enter');
  for (let i = 1; i < slot; ++i) {
    await press(page, 'ArrowDown');
    await page.waitForTimeout(150);
  }
  await press(page, 'Enter');
  await page.waitForTimeout(300);
  for (let i = 0; i < 5; ++i) await press(page, 'Backspace', 40);
  await page.keyboard.type(label, { delay: 60 });
  const entered = (await readCanvas(page)).pixels;
  await press(page, 'Enter', 30);
  if (atOnce) {
    await firstChange(page, entered);
  } else {
    await stillPicture(page, { differentFrom: entered });
  }
}

function stored(page) {
  return page.evaluate(() => Module.jexStorage.storedNames());
}

test('the player\'s files in the browser\'s storage', async (t) => {
  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 800, height: 700 } });
  const url = server.url + '?seed=7';

  await t.test('a save in one tab survives a save in a tab opened earlier', async () => {
    const earlier = await context.newPage();
    const errors = consoleErrors(earlier);
    await openGame(earlier, url);
    const later = await context.newPage();
    errors.push(...consoleErrors(later));
    await openGame(later, url);
    await later.bringToFront();
    await startGame(later);
    await saveInto(later, 2, 'later tab');
    await earlier.bringToFront();
    await startGame(earlier);
    await saveInto(earlier, 1, 'earlier tab');
    const names = await stored(earlier);
    for (const n of ['save1.dat', 'save1.map', 'save2.dat', 'save2.map']) assert.ok(names.includes(n), `${n} is gone: ${names}`);
    await earlier.close();
    await later.close();
    assert.deepEqual(errors, []);
  });

  await t.test('an old tab left on the title and closed keeps a save made in another', async () => {
    const old = await context.newPage();
    const errors = consoleErrors(old);
    await openGame(old, url);
    const player = await context.newPage();
    errors.push(...consoleErrors(player));
    await openGame(player, url);
    await player.bringToFront();
    await startGame(player);
    await saveInto(player, 3, 'kept');
    // Hidden, then closed: the old tab has nothing of slot 3. (A headless
    // browser's tabs are never hidden by themselves: the page is told so as
    // the browser tells it.)
    await old.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await old.waitForTimeout(500);
    await old.close({ runBeforeUnload: true });
    await player.waitForTimeout(500);
    const names = await stored(player);
    assert.ok(names.includes('save3.dat') && names.includes('save3.map'), `slot 3 is gone: ${names}`);
    await player.close();
    assert.deepEqual(errors, []);
  });

  await t.test('a setting changed in the menu is kept by a reload right after', async () => {
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await openGame(page, url);
    const before = await page.evaluate(() => Module.jexStorage.read('jex.cfg'));
    await step(page, 'Enter');  // the menu
    for (let i = 0; i < 3; ++i) {
      await press(page, 'ArrowDown');
      await page.waitForTimeout(150);
    }
    await step(page, 'Enter');  // the settings: the selection on the speed
    const settings = (await readCanvas(page)).pixels;
    await press(page, 'ArrowRight', 30);  // Normal to Slow
    await firstChange(page, settings);
    await page.waitForTimeout(100);
    await page.reload();
    await page.waitForFunction(() => window.JexPage && JexPage.started && Module.jexStorage.available, null,
                               { timeout: 30000 });
    const after = await page.evaluate(() => Module.jexStorage.read('jex.cfg'));
    assert.ok(after, 'no settings were stored');
    assert.notDeepEqual(after, before, 'the changed speed was not stored');
    await page.close();
    assert.deepEqual(errors, []);
  });

  await t.test('a save is in storage before the game goes on, so a reload at once keeps it', async () => {
    const page = await context.newPage();
    const errors = consoleErrors(page);
    await openGame(page, url);
    await startGame(page);
    await saveInto(page, 4, 'at once', { atOnce: true });
    await page.reload();
    await page.waitForFunction(() => window.JexPage && JexPage.started && Module.jexStorage.available, null,
                               { timeout: 30000 });
    const names = await stored(page);
    assert.ok(names.includes('save4.dat') && names.includes('save4.map'), `the save is gone: ${names}`);
    const label = await page.evaluate(() => Module.jexStorage.read('save4.dat'));
    assert.equal(String.fromCharCode(...label.slice(0, 7)), 'at once');
    await page.close();
    assert.deepEqual(errors, []);
  });
});
