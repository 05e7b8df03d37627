// Draws the designers' example level in the level editor, the way a
// designer does (palette buttons, strokes and rectangles on the band, a link
// dragged from the teleport), saves its source as the editor writes it into
// docs/editor/example.lvl, and takes the pictures of the editor in
// docs/editor/. Run by scripts/web --editor-pictures.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { root, launch, serve, stillPicture } = require('./browser.js');
const { editorDrawing } = require('./editor_drawing.js');

const out = path.join(root, 'docs', 'editor');

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const server = await serve();
  const browser = await launch();
  const context = await browser.newContext({ viewport: { width: 1500, height: 1000 }, acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => { throw e; });
  await page.goto(server.url + 'editor.html');
  await page.waitForFunction(() => window.JexEditor && JexEditor.ready);
  await page.getByRole('button', { name: 'New level' }).click();
  await page.getByLabel('File name').fill('example');
  await page.getByLabel('File name').dispatchEvent('change');

  const { point, stroke, tool, tile, rect, paint } = editorDrawing(page);

  // Two screens: walls round them, a floor with a pit of hazards, ledges
  // climbing to treasure, a walker on the floor, and a teleport up to the
  // ledge where the level ends.
  await rect('wall (3)', [0, 15], [60, 15]);
  await rect('wall (3)', [0, 0], [60, 0]);
  await rect('wall (2)', [0, 1], [0, 14]);
  await rect('wall (2)', [60, 1], [60, 14]);
  await rect('wall (4)', [24, 12], [25, 14]);
  await tool('Paint');
  await tile('ledge (15)');
  await stroke([6, 11], [10, 11]);
  await stroke([12, 8], [16, 8]);
  await stroke([18, 5], [23, 5]);
  await stroke([47, 5], [55, 5]);
  await paint('treasure 25 (22)', [8, 10]);
  await paint('treasure 100 (25)', [14, 7]);
  await paint('treasure 300 (125)', [20, 4]);
  await paint('health (9)', [4, 14]);
  await paint('walker (30)', [16, 14]);
  await rect('empty (0)', [35, 15], [39, 15]);
  await rect('hazard (11)', [35, 15], [39, 15]);
  await paint('teleport (84)', [44, 14]);
  await paint('end of the level (21)', [54, 4]);
  await paint('gunner (43)', [50, 4]);
  await tool('Links');
  await stroke([44, 14], [48, 4]);
  await page.waitForFunction(() => !JexEditor.checkPending());
  const reports = await page.evaluate(() => JexEditor.reports);
  if (reports.length) throw new Error('the example level has reports: ' + JSON.stringify(reports));

  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Save level source' }).click()]);
  await download.saveAs(path.join(out, 'example.lvl'));
  await page.evaluate(() => document.getElementById('band-scroll').scrollTo(0, 0));
  await page.screenshot({ path: path.join(out, 'editor.png') });

  // The checker at work: the end walled in is out of reach.
  await rect('wall (2)', [53, 3], [55, 3]);
  await paint('wall (2)', [53, 4], [55, 4]);
  await rect('wall (2)', [53, 5], [55, 5]);  // the ledge under it too: the hero jumps up through a ledge
  await page.waitForFunction(() => !JexEditor.checkPending() && JexEditor.reports.length > 0);
  await page.getByRole('list', { name: 'reports' }).locator('li').first().click();
  await page.screenshot({ path: path.join(out, 'checker.png'), clip: { x: 0, y: 0, width: 1500, height: 560 } });
  for (let i = 0; i < 4; ++i) await page.getByRole('button', { name: 'Undo' }).click();

  // Played from screen 2.
  await page.getByLabel('Screen being edited').selectOption('2');
  await page.getByRole('button', { name: 'Play from here' }).click();
  const frame = await (await page.waitForSelector('#play-area iframe')).contentFrame();
  await frame.waitForFunction(() => window.JexPage && JexPage.started, null, { timeout: 30000 });
  const title = await stillPicture(frame);
  await frame.locator('#picture').click();
  await page.keyboard.press('Enter');
  await stillPicture(frame, { differentFrom: title.pixels });
  await page.screenshot({ path: path.join(out, 'playing.png') });
  await page.keyboard.press('Escape');
  await browser.close();
  server.stop();
  console.log('wrote ' + path.relative(root, out) + '/: example.lvl, editor.png, checker.png, playing.png');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
