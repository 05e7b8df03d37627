// The page on a phone (Chromium's touch emulation, a phone's screen, no
// keyboard): the touch controls come up beside the picture and never over
// it, upright and on its side; a game is started and the hero walks and
// fires by touch alone, with several fingers down at once; the page never
// scrolls. The touch controls press the keys the player's settings give the
// controls (custom keys on), or the fixed keys (custom keys off). And the page after one visit: it starts and plays with the
// network gone, from its service worker. With JEX_WEB_SHOTS set to a
// folder, the phone's pictures upright and on its side are written there.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pageDir, startBrowser, consoleErrors, readPng, readCanvas, differenceBox, stillPicture, key,
        runHeadless } = require('./browser.js');

const kEnter = 28;
const kUpright = { width: 390, height: 844 };
const kSideways = { width: 844, height: 390 };

function assertSamePicture(shown, expected, what) {
  const box = differenceBox(shown.pixels, expected);
  assert.equal(box, null, `${what}: ${box && box.count} pixels differ from the headless host's, ` +
               `in x ${box && box.left}..${box && box.right}, y ${box && box.top}..${box && box.bottom}`);
}

// A phone: touch only, its screen's size and density.
async function phone(browser, viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

// Fingers on the screen: each a control's name, held for holdMs together.
async function hold(phoneUsed, names, holdMs) {
  const { page, cdp } = phoneUsed;
  const points = [];
  for (const [i, name] of names.entries()) {
    const box = await page.locator(`[data-control="${name}"]`).boundingBox();
    assert.ok(box, `no touch control ${name}`);
    points.push({ x: box.x + box.width / 2, y: box.y + box.height / 2, id: i + 1 });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The boxes of the picture and of every touch control, in CSS pixels.
async function boxes(page) {
  return page.evaluate(() => {
    const box = (el) => { const r = el.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
    return {
      picture: box(document.getElementById('picture')),
      controls: [...document.querySelectorAll('[data-control]')].map((el) => ({ name: el.getAttribute('aria-label'), ...box(el) })),
      page: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      layout: JexPage.layout,
    };
  });
}

function assertControlsBeside(shown, viewport, layout) {
  assert.equal(shown.layout, layout);
  const p = shown.picture;
  const width = p.right - p.left, height = p.bottom - p.top;
  assert.ok(Math.abs(width / height - 4 / 3) < 0.01, `the picture is ${width} x ${height}, not 4:3`);
  // As large as the room allows: the whole width upright, nearly the whole
  // height on its side (the button bar below it).
  if (layout === 'upright') assert.ok(width >= viewport.width - 1, `the picture is only ${width} wide`);
  else assert.ok(height >= viewport.height - 40, `the picture is only ${height} high`);
  for (const c of shown.controls) {
    const apart = c.right <= p.left || c.left >= p.right || c.bottom <= p.top || c.top >= p.bottom;
    assert.ok(apart, `${c.name} covers the picture`);
    assert.ok(c.left >= 0 && c.top >= 0 && c.right <= viewport.width && c.bottom <= viewport.height,
              `${c.name} is off the screen`);
  }
  assert.ok(shown.page.width <= viewport.width && shown.page.height <= viewport.height, 'the page scrolls');
}

test('on a phone the game is played by touch alone, upright and on its side', async (t) => {
  const start = key(20, kEnter) + key(40, kEnter) + key(60, kEnter) + key(100, kEnter) + key(140, kEnter);
  const levelRun = runHeadless(start, ['--screenshot', '200:level.png', '--exit-after', '210']);
  const level = readPng(path.join(levelRun, 'level.png')).pixels;
  fs.rmSync(levelRun, { recursive: true, force: true });

  const { server, browser } = await startBrowser(t);
  const used = await phone(browser, kUpright);
  const { page } = used;
  const errors = consoleErrors(page);
  await page.goto(server.url + '?seed=7');
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  const shots = process.env.JEX_WEB_SHOTS;

  await t.test('the controls stand below the picture, each named for what it does', async () => {
    const shown = await boxes(page);
    assertControlsBeside(shown, kUpright, 'upright');
    assert.deepEqual(shown.controls.map((c) => c.name).sort(),
                     ['Down', 'Enter', 'Esc', 'Fire', 'Grenade', 'Health bottle', 'Left', 'Pause', 'Right', 'Up',
                      'Weapon']);
  });

  await t.test('Enter on the screen starts the first episode, with sound from the first touch', async () => {
    let shown = await stillPicture(page);
    for (let i = 0; i < 5; ++i) {
      await hold(used, ['enter'], 80);
      shown = await stillPicture(page, { differentFrom: shown.pixels });
    }
    assertSamePicture(shown, level, 'the first screen');
    assert.ok(await page.evaluate(() => JexPage.audio.unlocked));
  });

  await t.test('the hero walks right, then walks and fires with two fingers', async () => {
    const before = (await readCanvas(page)).pixels;
    await hold(used, ['right'], 500);
    const walked = await stillPicture(page);
    const walk = differenceBox(before, walked.pixels);
    assert.ok(walk && walk.right - walk.left > 20, 'the hero did not walk');
    await hold(used, ['left', 'fire'], 400);
    await page.waitForFunction(() => JexPage.audio.peak > 0.05, null, { timeout: 5000 });
    const back = await stillPicture(page);
    assert.ok(differenceBox(walked.pixels, back.pixels), 'the hero did not walk back');
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: path.join(shots, 'phone-upright.png') });
    }
  });

  await t.test('turned on its side, the controls stand either side of the picture', async () => {
    await page.setViewportSize(kSideways);
    await page.waitForFunction(() => JexPage.layout === 'sideways', null, { timeout: 5000 });
    assertControlsBeside(await boxes(page), kSideways, 'sideways');
    const before = (await readCanvas(page)).pixels;
    await hold(used, ['right'], 400);
    const walked = await stillPicture(page);
    assert.ok(differenceBox(before, walked.pixels), 'the hero did not walk on the phone turned');
    if (shots) await page.screenshot({ path: path.join(shots, 'phone-sideways.png') });
  });

  await t.test('the page never scrolled and said nothing wrong', async () => {
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
    assert.deepEqual(errors, []);
  });
});

// The settings file of a player with keys of their own, custom keys on:
// Left A, Right the grey right arrow (after 0xE0), Fire X, Jump W, the
// weapon M, a bottle J, a grenade K; none of them a key the touch controls
// press by their names.
const kOwnKeys = [30, 128 + 77, 45, 17, 50, 36, 37];
const kCustomKeysOn = 255;
const kOwnSettings = Buffer.from([0, 1, 2, 3, 0, 0, 15, 0, 0, kCustomKeysOn, ...kOwnKeys, 0, 0, 0, 0]);

// The player's settings brought in as a player does from another browser
// ("Import saves"); the page starts again with them.
async function importSettings(page, bytes) {
  const text = JSON.stringify({ format: 'jexvorz-player-files', version: 1, files: { 'jex.cfg': bytes.toString('base64') } });
  await Promise.all([
    page.waitForEvent('load', { timeout: 30000 }),
    page.setInputFiles('#import-file', { name: 'saves.json', mimeType: 'application/json', buffer: Buffer.from(text) }),
  ]);
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
}

// From the title to the first level by the Enter on the screen.
async function startByTouch(used) {
  let shown = await stillPicture(used.page);
  for (let i = 0; i < 5; ++i) {
    await hold(used, ['enter'], 80);
    shown = await stillPicture(used.page, { differentFrom: shown.pixels });
  }
  return shown;
}

// Fire touched with the hero standing still: a shot flies across the
// picture (nothing else moves on the first screen).
async function assertFires(used, what) {
  const { page, cdp } = used;
  const still = await stillPicture(page);
  const box = await page.locator('[data-control="fire"]').boundingBox();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [{ x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 }] });
  let shot = null;
  for (const end = Date.now() + 2000; !shot && Date.now() < end;) {
    shot = differenceBox(still.pixels, (await readCanvas(page)).pixels);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  assert.ok(shot, `${what}: Fire by touch fired no shot`);
  await stillPicture(page);
}

// One touch of a control and the screen it leads to.
async function step(used, name) {
  const before = (await readCanvas(used.page)).pixels;
  await hold(used, [name], 80);
  return stillPicture(used.page, { differentFrom: before });
}

// One touch of Down in a menu: its pointer a line lower.
async function down(used) {
  await hold(used, ['down'], 60);
  await used.page.waitForTimeout(150);
}

test('the touch controls press the keys the player gave the controls, or the fixed keys', async (t) => {
  const { server, browser } = await startBrowser(t);
  const used = await phone(browser, kUpright);
  const errors = consoleErrors(used.page);
  await used.page.goto(server.url + '?seed=7');
  await used.page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  await importSettings(used.page, kOwnSettings);
  let level = await startByTouch(used);

  await t.test('custom keys on: Right, Left and Fire are the player\'s keys', async () => {
    // Held keys: the hero walks while the finger is down, and stops.
    await hold(used, ['right'], 500);
    const walked = await stillPicture(used.page);
    const walk = differenceBox(level.pixels, walked.pixels);
    assert.ok(walk && walk.right - walk.left > 20, 'the hero did not walk right on the player\'s key');
    await hold(used, ['left'], 300);
    level = await stillPicture(used.page);
    assert.ok(differenceBox(walked.pixels, level.pixels), 'the hero did not walk left on the player\'s key');
    await assertFires(used, 'custom keys');
    level = await stillPicture(used.page);
  });

  await t.test('custom keys turned off on the controls screen: the fixed keys at once', async () => {
    // Esc, "Change game settings", "Keyboard Control", its first line
    // switched, and back to play, all by touch.
    await step(used, 'esc');
    for (let i = 0; i < 3; ++i) await down(used);
    await step(used, 'enter');
    for (let i = 0; i < 7; ++i) await down(used);
    await step(used, 'enter');
    await step(used, 'enter');
    await step(used, 'esc');
    const back = await step(used, 'esc');
    assert.equal(differenceBox(level.pixels, back.pixels), null, 'not back in play where the hero was');
    // One touch of Right walks on with the finger off, until Down.
    await hold(used, ['right'], 60);
    await used.page.waitForTimeout(300);
    const first = (await readCanvas(used.page)).pixels;
    await used.page.waitForTimeout(300);
    const later = (await readCanvas(used.page)).pixels;
    assert.ok(differenceBox(back.pixels, first), 'the hero did not walk on the right arrow');
    assert.ok(differenceBox(first, later), 'the hero stopped with the finger off: not the fixed keys');
    await hold(used, ['down'], 60);
    await stillPicture(used.page);
    await assertFires(used, 'custom keys off');
  });

  await t.test('the pages said nothing wrong', () => assert.deepEqual(errors, []));
});

test('after one visit the page starts and plays with no network', async (t) => {
  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  const errors = consoleErrors(page);
  await page.goto(server.url + '?seed=7');
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  // The service worker has kept every file and looks after the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('jexvorz-')));
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  });
  for (const name of ['index.html', 'page.js', 'jexvorz.js', 'jexvorz.wasm', 'speaker_worklet.js', 'manifest.webmanifest',
                      'icon-192.png', 'icon-512.png']) {
    assert.ok(kept.includes(name), `${name} is not kept for offline play (${kept.join(', ')})`);
  }
  // The level editor is kept once it is opened, not at a player's first visit.
  assert.deepEqual(kept.filter((name) => name.startsWith('editor')), []);

  await context.setOffline(true);
  server.stop();
  await page.reload();
  await page.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  const title = await stillPicture(page);
  await page.keyboard.press('Enter');
  const menu = await stillPicture(page, { differentFrom: title.pixels });
  await page.keyboard.press('Enter');
  await stillPicture(page, { differentFrom: menu.pixels });
  // The editor, never opened, says so rather than the browser's error.
  const editor = await context.newPage();
  await editor.goto(server.url + 'editor.html');
  assert.match(await editor.locator('body').innerText(), /level editor is not kept on this device yet/);
  assert.deepEqual(errors, []);
});

// Waits until fn, run in the page (it may be async), gives true.
async function until(page, fn, arg, what) {
  const end = Date.now() + 30000;
  while (!(await page.evaluate(fn, arg))) {
    if (Date.now() > end) throw new Error(what + ': not so after 30 s');
    await page.waitForTimeout(200);
  }
}

// The names this build's cache holds.
function keptNames(page) {
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('jexvorz-'));
    if (names.length !== 1) return names.map((n) => 'cache ' + n);
    const cache = await caches.open(names[0]);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  });
}

test('after one visit to the level editor, it opens, checks and plays its level with no network', async (t) => {
  const { server, browser } = await startBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const errors = consoleErrors(page);
  const opened = () => page.waitForFunction(() => window.JexEditor && JexEditor.ready && JexEditor.checks > 0, null,
                                            { timeout: 30000 });
  await page.goto(server.url + 'editor.html');
  await opened();
  // The editor's files and the game's (its "Play from here"), in one cache.
  const wanted = ['editor.html', 'editor.js', 'editor.css', 'editor_module.js', 'editor_module.wasm', 'index.html',
                  'jexvorz.js', 'jexvorz.wasm'];
  await until(page, async (names) => {
    const all = (await caches.keys()).filter((n) => n.startsWith('jexvorz-'));
    if (all.length !== 1) return false;
    const cache = await caches.open(all[0]);
    return (await Promise.all(names.map((n) => cache.match(n)))).every(Boolean);
  }, wanted, 'the editor kept for offline use');
  const kept = await keptNames(page);
  for (const name of wanted) assert.ok(kept.includes(name), `${name} is not kept (${kept.join(', ')})`);

  await context.setOffline(true);
  server.stop();
  await page.reload();
  await opened();
  // The band drawn, and the checker's first word on it.
  const band = await page.evaluate(() => {
    const canvas = document.getElementById('band');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++lit;
    return { width: canvas.width, lit, summary: document.getElementById('check-summary').textContent };
  });
  assert.ok(band.width > 0 && band.lit > 1000, `the band is not drawn (${band.lit} pixels lit)`);
  assert.notEqual(band.summary.trim(), '', 'the checker said nothing');
  // Its level played in the game, offline as well.
  await page.click('#play');
  const frame = await (await page.waitForSelector('#play-area iframe')).contentFrame();
  await frame.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  await stillPicture(frame);
  assert.deepEqual(errors, []);
});

test('a new build\'s editor replaces the one kept, never beside the old build', async (t) => {
  // A copy of the page, to be made a later build below.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'jexvorz-build-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  fs.cpSync(pageDir, dir, { recursive: true });
  const { server, browser } = await startBrowser(t, dir);
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  let page = await context.newPage();
  const opened = (p) => p.waitForFunction(() => window.JexEditor && JexEditor.ready && JexEditor.checks > 0, null,
                                          { timeout: 30000 });
  const editorKept = (p) => until(p, async () => {
    const all = (await caches.keys()).filter((n) => n.startsWith('jexvorz-'));
    return all.length === 1 && !!(await (await caches.open(all[0])).match('editor_module.wasm'));
  }, null, 'the editor kept in one cache');
  await page.goto(server.url + 'editor.html');
  await opened(page);
  await editorKept(page);
  const firstCache = await page.evaluate(async () => (await caches.keys()).find((n) => n.startsWith('jexvorz-')));

  // The later build: another editor.js, and the service worker stamped anew
  // with its digest, as the build stamps it.
  const sha = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
  const oldScript = fs.readFileSync(path.join(dir, 'editor.js'));
  const newScript = Buffer.concat([oldScript, Buffer.from('\n// a later build\n')]);
  fs.writeFileSync(path.join(dir, 'editor.js'), newScript);
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  assert.ok(worker.includes(sha(oldScript)), 'the service worker names no digest of editor.js');
  fs.writeFileSync(path.join(dir, 'sw.js'), worker.replace(sha(oldScript), sha(newScript))
    .replace(/const kBuild = '[0-9a-f]+'/, "const kBuild = '00later0build000'"));
  // (later than the copies the browser holds, to the second a server tells)
  const later = new Date(Date.now() + 10000);
  for (const name of ['editor.js', 'sw.js']) fs.utimesSync(path.join(dir, name), later, later);

  // Opened again: the browser finds the new worker, which keeps the new
  // build's game and editor; it takes over once the old build's page is gone.
  await page.reload();
  await opened(page);
  await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (registration && !registration.waiting && !registration.installing) await registration.update();
    return registration && registration.waiting !== null;
  }, null, 'the new build\'s worker waiting');
  // The old build's editor plays its level in the old build's game: the
  // game in its frame does not let the new build take over.
  await page.click('#play');
  const frame = await (await page.waitForSelector('#play-area iframe')).contentFrame();
  await frame.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  await stillPicture(frame);
  const still = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return { waiting: registration.waiting !== null, caches: await caches.keys() };
  });
  assert.ok(still.waiting && still.caches.includes(firstCache), 'the new build took over under the open editor');
  await page.close();
  page = await context.newPage();
  await page.goto(server.url + 'editor.html');
  await opened(page);
  await until(page, async () => (await caches.keys()).includes('jexvorz-00later0build000'), null,
              'the new build\'s cache');
  await editorKept(page);

  await context.setOffline(true);
  server.stop();
  await page.reload();
  await opened(page);
  const kept = await keptNames(page);
  assert.ok(!kept.some((n) => n.startsWith('cache ')), `more than one build kept: ${kept.join(', ')}`);
  assert.notEqual(firstCache, 'jexvorz-00later0build000');
  const served = await page.evaluate(async () => (await (await fetch('editor.js')).text()));

  assert.ok(served.endsWith('// a later build\n'), 'the editor kept is the old build\'s');
});
