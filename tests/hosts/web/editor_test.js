// The level editor in a real browser, as a designer works: a bundled level
// opened, a cell painted, undone and redone, a link added and its target
// dragged, both files saved and read back with jextool; cells copied and
// pasted, a link deleted, four bands made and the third painted; a small level built
// by clicks from "New level", the checker reporting its end out of reach and
// falling silent once it is mended, played from the screen being edited to
// its end and back with Esc; the work found again after a reload; a source
// opened through the file input, and a broken one refused by name; and a
// map of one's own chosen or dropped in the game page, played as -c plays
// it. Any error on a page's console fails the test.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, startBrowser, consoleErrors, readPng, readCanvas, samePicture, differenceBox, stillPicture, key,
        runHeadless } = require('./browser.js');

const tool = path.join(root, 'build', 'jextool');
const gameDir = path.join(root, 'build', 'game');
const kEnter = 28, kRight = 77;
const kZoom = 2, kCell = 10 * kZoom;  // the editor's first zoom: sprites at twice their size
const kTreasure300 = 125;
// The menu frame's corner sprites are drawn at random.
const kCorner = 10;

function withoutCorners(pixels) {
  const out = pixels.slice();
  for (const [x0, y0] of [[0, 0], [310, 0], [0, 190], [310, 190]]) {
    for (let y = y0; y < y0 + kCorner; ++y) for (let x = x0; x < x0 + kCorner; ++x) out[y * 320 + x] = 0;
  }
  return out;
}

function jextool(...args) {
  const run = spawnSync(tool, args, { encoding: 'latin1' });
  assert.equal(run.status, 0, `jextool ${args.join(' ')}: ${run.stdout}${run.stderr}`);
  return run.stdout;
}

async function openEditor(page, url) {
  await page.goto(url + 'editor.html');
  await page.waitForFunction(() => window.JexEditor && JexEditor.ready && JexEditor.checks > 0, null, { timeout: 30000 });
}

// The middle of a cell of the band on the page.
async function cellPoint(page, x, y) {
  const box = await page.locator('#band').boundingBox();
  return { x: box.x + x * kCell + kCell / 2, y: box.y + y * kCell + kCell / 2 };
}

async function drag(page, from, to) {
  const a = await cellPoint(page, from[0], from[1]), b = await cellPoint(page, to[0], to[1]);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 3 });
  await page.mouse.move(b.x, b.y, { steps: 3 });
  await page.mouse.up();
}

async function click(page, x, y) { await drag(page, [x, y], [x, y]); }

function tileAt(page, x, y) {
  return page.evaluate(([x, y]) => JexEditor.level.bands[JexEditor.band][x * 17 + y], [x, y]);
}

async function choose(page, name) { await page.getByRole('button', { name, exact: true }).click(); }
async function pickTool(page, name) { await page.getByLabel(name, { exact: true }).check(); }

async function save(page, button, folder) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: button }).click()]);
  const file = path.join(folder, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

// The reports once the checker has looked at the level as it is now.
async function reportsNow(page) {
  await page.waitForFunction(() => !JexEditor.checkPending(), null, { timeout: 10000 });
  return page.evaluate(() => JexEditor.reports);
}

test('a designer edits, checks, saves and plays levels in the editor', async (t) => {
  const { server, browser } = await startBrowser(t);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'jexvorz-editor-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 }, acceptDownloads: true });
  const page = await context.newPage();
  const errors = consoleErrors(page);
  await openEditor(page, server.url);

  await t.test('a bundled level: a cell painted, undone and redone, a link added and moved, both files saved', async () => {
    await page.getByLabel('Bundled level').selectOption('vaults/road.map');
    await page.waitForFunction(() => /Opened road\.map/.test(document.getElementById('message').textContent));
    const before = await tileAt(page, 12, 6);
    await choose(page, 'treasure 300 (125)');
    await click(page, 12, 6);
    assert.equal(await tileAt(page, 12, 6), kTreasure300, 'the painted cell');
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.equal(await tileAt(page, 12, 6), before, 'the cell after Undo');
    await page.locator('#band').focus();
    await page.keyboard.press('Control+y');
    assert.equal(await tileAt(page, 12, 6), kTreasure300, 'the cell after Ctrl+Y');
    await page.keyboard.press('Control+z');
    assert.equal(await tileAt(page, 12, 6), before, 'the cell after Ctrl+Z');
    await page.getByRole('button', { name: 'Redo' }).click();

    const links = await page.evaluate(() => JexEditor.level.links.length);
    await pickTool(page, 'Links');
    await drag(page, [5, 10], [25, 3]);
    assert.deepEqual(await page.evaluate(() => JexEditor.level.links.slice(-1)[0]),
                     { key: [5, 10, 1, 0], target: [25, 3, 1, 0] }, 'the new link');
    await drag(page, [25, 3], [27, 4]);
    assert.deepEqual(await page.evaluate(() => JexEditor.level.links.slice(-1)[0]),
                     { key: [5, 10, 1, 0], target: [27, 4, 1, 0] }, 'the link with its target dragged');
    assert.equal(await page.evaluate(() => JexEditor.level.links.length), links + 1);

    const map = await save(page, 'Save map', folder);
    const source = await save(page, 'Save level source', folder);
    assert.equal(path.basename(map), 'road.map');
    assert.equal(path.basename(source), 'road.lvl');
    // What jextool dumps of the bundled level with the same two changes.
    const lines = jextool('map', 'dump', path.join(gameDir, 'vaults', 'road.map')).split('\n');
    const row6 = lines[2 + 6].split(' ');
    row6[12] = String(kTreasure300);
    lines[2 + 6] = row6.join(' ');
    const linksAt = lines.findIndex((l) => l.startsWith('links '));
    lines[linksAt] = 'links ' + (links + 1);
    lines.splice(linksAt + 1 + links, 0, '5 10 1 0 27 4 1 0');
    assert.equal(jextool('map', 'dump', map), lines.join('\n'));
    // The source is the one jextool writes of that map.
    assert.equal(fs.readFileSync(source, 'latin1'), jextool('map', 'source', map));
  });

  let small = null;
  await t.test('from "New level", a small level by clicks: the checker reports its end out of reach until it is mended', async () => {
    await page.getByRole('button', { name: 'New level' }).click();
    await page.getByLabel('File name').fill('small');
    await page.getByLabel('File name').dispatchEvent('change');
    assert.ok((await reportsNow(page)).some((r) => /no end-of-level tile/.test(r.text)), 'a new level has no end');
    await choose(page, 'wall (1)');
    await pickTool(page, 'Rectangle');
    await drag(page, [0, 15], [30, 15]);
    await pickTool(page, 'Paint');
    await choose(page, 'end of the level (21)');
    await click(page, 20, 14);
    assert.deepEqual(await reportsNow(page), [], 'a floor, the start and the end: nothing to report');
    // A wall too high to jump between the start and the end.
    await choose(page, 'wall (1)');
    await pickTool(page, 'Rectangle');
    await drag(page, [10, 3], [10, 14]);
    const reports = await reportsNow(page);
    const unreachable = reports.find((r) => /end-of-level tile can be reached/.test(r.text));
    assert.ok(unreachable, 'no report of the end out of reach: ' + JSON.stringify(reports));
    assert.deepEqual([unreachable.place, unreachable.column, unreachable.row, unreachable.screen, unreachable.band],
                     ['cell', 20, 14, 1, 0], 'the report points at the end');
    await page.getByRole('list', { name: 'reports' }).getByText(/can be reached/).click();
    assert.deepEqual(await page.evaluate(() => JexEditor.selection), { band: 0, x1: 20, y1: 14, x2: 20, y2: 14 });
    // Mended: the wall cut down to one cell, which the hero jumps.
    await choose(page, 'empty (0)');
    await drag(page, [10, 3], [10, 13]);
    assert.deepEqual(await reportsNow(page), [], 'the mended level still has reports');
    small = await save(page, 'Save map', folder);
  });

  await t.test('"Play from here" plays the level in the page to its end; Esc brings the editor back', async () => {
    // The headless host's picture of the moment after the end: the name entry.
    const dir = runHeadless(key(20, kEnter) + `40 down ${kRight}\n400 up ${kRight}\n`,
                            ['-c', small, '--screenshot', '600:entry.png', '--exit-after', '610']);
    const entry = withoutCorners(readPng(path.join(dir, 'entry.png')).pixels);
    fs.rmSync(dir, { recursive: true, force: true });

    const band = await page.evaluate(() => ({ level: JexEditor.level, band: JexEditor.band, screen: JexEditor.screen }));
    await page.getByRole('button', { name: 'Play from here' }).click();
    const frame = await (await page.waitForSelector('#play-area iframe')).contentFrame();
    const frameErrors = [];
    frame.page().on('pageerror', (e) => frameErrors.push(e.message));
    await frame.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    await stillPicture(frame);
    await frame.locator('#picture').click();
    await page.keyboard.press('Enter');
    await page.keyboard.down('ArrowRight');
    const end = Date.now() + 40000;
    let shown = null;
    while (Date.now() < end) {
      shown = withoutCorners((await readCanvas(frame)).pixels);
      if (samePicture(shown, entry)) break;
      await page.waitForTimeout(200);
    }
    await page.keyboard.up('ArrowRight');
    const box = differenceBox(shown, entry);
    assert.equal(box, null, `the end of the level did not come: ${box && box.count} pixels differ from the name entry`);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !JexEditor.playing);
    assert.ok(await page.locator('#play-area').isHidden());
    assert.deepEqual(await page.evaluate(() => ({ level: JexEditor.level, band: JexEditor.band, screen: JexEditor.screen })),
                     band, 'the editor is back where it was');
    assert.deepEqual(frameErrors, []);
  });

  await t.test('a reload finds the work kept', async () => {
    const before = await page.evaluate(() => JexEditor.levelBytes());
    await page.reload();
    await page.waitForFunction(() => window.JexEditor && JexEditor.ready);
    assert.match(await page.locator('#message').textContent(), /work from the last visit is back/);
    assert.deepEqual(await page.evaluate(() => JexEditor.levelBytes()), before);
    assert.equal(await page.getByLabel('File name').inputValue(), 'small');
  });

  await t.test('cells copied and pasted, a link deleted, a band added and painted, each undone', async () => {
    // The small level: the floor's first two cells copied to row 5.
    await pickTool(page, 'Select');
    await drag(page, [0, 15], [1, 15]);
    await page.keyboard.press('Control+c');
    await click(page, 12, 5);
    await page.keyboard.press('Control+v');
    assert.deepEqual([await tileAt(page, 12, 5), await tileAt(page, 13, 5), await tileAt(page, 14, 5)], [1, 1, 0]);
    await page.keyboard.press('Control+z');
    assert.deepEqual([await tileAt(page, 12, 5), await tileAt(page, 13, 5)], [0, 0]);
    // A link from the end to the floor, then deleted with the Delete key.
    await pickTool(page, 'Links');
    await drag(page, [20, 14], [25, 15]);
    assert.equal(await page.evaluate(() => JexEditor.level.links.length), 2);
    await page.keyboard.press('Delete');
    assert.equal(await page.evaluate(() => JexEditor.level.links.length), 1);
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.equal(await page.evaluate(() => JexEditor.level.links.length), 2);
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.equal(await page.evaluate(() => JexEditor.level.links.length), 1);
    // Four bands make the level tall; a cell painted in the third stays there.
    await page.getByLabel('Bands').selectOption('4');
    assert.ok(await page.getByLabel('Tall').isChecked());
    await page.getByLabel('Band being edited').selectOption('2');
    await pickTool(page, 'Paint');
    await choose(page, 'health (9)');
    await click(page, 3, 3);
    assert.deepEqual(await page.evaluate(() => [JexEditor.level.bandCount, JexEditor.level.bands[2][3 * 17 + 3],
                                                JexEditor.level.bands[0][3 * 17 + 3]]), [4, 9, 0]);
    await page.getByRole('button', { name: 'Undo' }).click();
    await page.getByRole('button', { name: 'Undo' }).click();
    assert.equal(await page.evaluate(() => JexEditor.level.bandCount), 1);
    assert.ok(!(await page.getByLabel('Tall').isChecked()));
  });

  await t.test('the level source opens through the file input as it was saved; a broken one is refused by name', async () => {
    await page.locator('#open').setInputFiles(path.join(folder, 'road.lvl'));
    await page.waitForFunction(() => /Opened road\.lvl/.test(document.getElementById('message').textContent));
    const map = await save(page, 'Save map', folder);
    assert.equal(jextool('map', 'source', map), fs.readFileSync(path.join(folder, 'road.lvl'), 'latin1'));
    // A source the game cannot read is refused with the reader's own words,
    // and the level in the editor stays.
    const kept = await page.evaluate(() => JexEditor.levelBytes());
    await page.locator('#open').setInputFiles({ name: 'broken.lvl', mimeType: 'text/plain', buffer: Buffer.from('bands 3\n') });
    await page.waitForFunction(() => document.getElementById('message').classList.contains('error'));
    assert.match(await page.locator('#message').textContent(), /broken\.lvl.*line 1, column 7: the band count must be 1, 4, 8 or 12/);
    assert.deepEqual(await page.evaluate(() => JexEditor.levelBytes()), kept);
  });

  await t.test('a map of one\'s own chosen or dropped in the game page plays as -c plays it', async () => {
    const game = await context.newPage();
    const gameErrors = consoleErrors(game);
    await game.goto(server.url);
    await game.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    await game.locator('#own-level').setInputFiles(small);
    await game.waitForURL(/level=own/);
    await game.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    assert.deepEqual(await game.evaluate(() => JexLevelFile.arguments()), ['-c', '/jex-own/small.map']);
    const title = await stillPicture(game);
    await game.locator('#picture').click();
    await game.keyboard.press('Enter');
    const level = await stillPicture(game, { differentFrom: title.pixels });
    // The level's floor and end, as the editor drew them: the end tile's
    // sprite at column 20 of row 14.
    const dir = runHeadless(key(20, kEnter), ['-c', small, '--screenshot', '80:level.png', '--exit-after', '90']);
    const expected = readPng(path.join(dir, 'level.png')).pixels;
    fs.rmSync(dir, { recursive: true, force: true });
    const box = differenceBox(level.pixels, expected);
    assert.equal(box, null, `the level of one's own: ${box && box.count} pixels differ from the headless host's`);
    // Dropped on the page, the map plays the same way.
    await game.goto(server.url);
    await game.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    await game.evaluate((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'dropped.map'));
      window.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [...fs.readFileSync(small)]);
    await game.waitForURL(/level=own/);
    await game.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
    assert.deepEqual(await game.evaluate(() => JexLevelFile.arguments()), ['-c', '/jex-own/dropped.map']);
    assert.deepEqual(gameErrors, []);
    await game.close();
  });

  await t.test('the editor said nothing wrong on its console', () => {
    assert.deepEqual(errors, []);
  });
});
