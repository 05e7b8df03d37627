// Reworks the storm throne (the heights' last level) in the level editor, the
// way a designer does (palette buttons and strokes on the band): lamps and
// banners under the roof of the second room, chains and lamps in the third,
// and a store of treasure in the first room's top-left corner, on a ledge
// behind blocks any shot breaks. Every change stays off the way its demo
// goes, so the demo still finishes the level. Saves the source as the editor
// writes it into assets/episodes/heights/throne.lvl. Run by
// scripts/web --editor-throne.
'use strict';

const path = require('node:path');
const { root, launch, serve } = require('./browser.js');
const { editorDrawing } = require('./editor_drawing.js');

const out = path.join(root, 'assets', 'episodes', 'heights', 'throne.lvl');

async function main() {
  const server = await serve();
  const browser = await launch();
  // Wide enough for the whole band at the first zoom: no scrolling.
  const context = await browser.newContext({ viewport: { width: 2600, height: 1000 }, acceptDownloads: true });
  const page = await context.newPage();
  page.on('pageerror', (e) => { throw e; });
  await page.goto(server.url + 'editor.html');
  await page.waitForFunction(() => window.JexEditor && JexEditor.ready);
  await page.getByLabel('Bundled level').selectOption('heights/throne.map');
  await page.waitForFunction(() => /Opened throne\.map/.test(document.getElementById('message').textContent));

  const { point, stroke, tool, tile, paint } = editorDrawing(page);
  const kEmpty = 0;
  const cellsBefore = await page.evaluate(() => Array.from(JexEditor.level.bands[0]));

  // The store: the ledge of the first room's top-left run on to the wall,
  // two blocks shut it off, treasure behind them under a candle and a cobweb.
  await tool('Paint');
  await tile('ledge (15)');
  await stroke([1, 3], [5, 3]);
  await tile('block any shot breaks (14)');
  await stroke([5, 1], [5, 2]);
  await paint('treasure 300 (125)', [2, 2]);
  await paint('treasure 150 (27)', [3, 2]);
  await paint('scenery (90)', [1, 2]);
  await paint('scenery (91)', [1, 1]);
  // The second room's roof: hanging lamps and banners.
  await paint('scenery (93)', [25, 1], [37, 1]);
  await paint('scenery (163)', [27, 2], [33, 2]);
  // The third room's roof: lamps on chains.
  await paint('scenery (89)', [62, 1], [71, 1]);
  await paint('scenery (93)', [62, 2], [71, 2]);

  // Only empty cells were drawn on (none, when the level is reworked already).
  const cellsAfter = await page.evaluate(() => Array.from(JexEditor.level.bands[0]));
  const changed = cellsAfter.map((v, i) => [v, i]).filter(([v, i]) => v !== cellsBefore[i]);
  if (changed.some(([, i]) => cellsBefore[i] !== kEmpty))
    throw new Error('the rework drew over the level: ' + JSON.stringify(changed));
  await page.waitForFunction(() => !JexEditor.checkPending());
  const reports = await page.evaluate(() => JexEditor.reports);
  if (reports.length) throw new Error('the reworked level has reports: ' + JSON.stringify(reports));

  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Save level source' }).click()]);
  await download.saveAs(out);
  await browser.close();
  server.stop();
  console.log('wrote ' + path.relative(root, out));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
