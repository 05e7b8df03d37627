// Drawing in the level editor as a designer does: strokes of the mouse over
// the band, a tool picked by its label and a palette button by its name.
// Shared by the scripts that draw levels through the editor's own controls.
'use strict';

const kCell = 20;  // the editor's first zoom

function editorDrawing(page) {
  const point = async (x, y) => {
    const box = await page.locator('#band').boundingBox();
    return { x: box.x + x * kCell + kCell / 2, y: box.y + y * kCell + kCell / 2 };
  };
  const stroke = async (from, to) => {
    const a = await point(...from), b = await point(...to);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move(b.x, b.y, { steps: 8 });
    await page.mouse.up();
  };
  const tool = (name) => page.getByLabel(name, { exact: true }).check();
  const tile = (name) => page.getByRole('button', { name, exact: true }).click();
  const rect = async (name, from, to) => { await tool('Rectangle'); await tile(name); await stroke(from, to); };
  const paint = async (name, ...cells) => {
    await tool('Paint');
    await tile(name);
    for (const c of cells) await stroke(c, c);
  };
  return { point, stroke, tool, tile, rect, paint };
}

module.exports = { kCell, editorDrawing };
