// Draws the page's icons from the game's own sprites: the hero standing on a
// row of brick wall, each sprite pixel a square of the icon, in the CGA's
// four colours. Run by the page's build:
//   node make_icons.js SPRITES.txt OUT_FOLDER
// writes icon-192.png and icon-512.png.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const kSpriteSize = 10;
const kGrid = 32;  // the icon's picture, in sprite pixels
const kHero = 107;
const kWall = 1;
const kSizes = [192, 512];
const kColours = { '.': [0, 0, 0], c: [0x00, 0xaa, 0xaa], m: [0xaa, 0x00, 0xaa], w: [0xaa, 0xaa, 0xaa] };
// Where each sprite stands on the grid (its top-left corner).
const kScene = [
  { sprite: kHero, x: 11, y: 9 },
  { sprite: kWall, x: 1, y: 19 },
  { sprite: kWall, x: 11, y: 19 },
  { sprite: kWall, x: 21, y: 19 },
];

function readSprites(file) {
  const sprites = new Map();
  const lines = fs.readFileSync(file, 'utf8').split(/\r?\n/);
  for (let i = 0; i < lines.length; ++i) {
    const m = /^sprite (\d+)\b/.exec(lines[i]);
    if (!m) continue;
    const rows = lines.slice(i + 1, i + 1 + kSpriteSize);
    if (rows.length !== kSpriteSize || rows.some((r) => r.length !== kSpriteSize || /[^.cmw]/.test(r))) {
      throw new Error(`${file}: sprite ${m[1]} is not ${kSpriteSize} rows of ${kSpriteSize} of . c m w`);
    }
    sprites.set(Number(m[1]), rows);
  }
  return sprites;
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; ++k) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

function png(size, colourAt) {
  const raw = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) {
    const row = y * (size * 3 + 1);
    for (let x = 0; x < size; ++x) raw.set(colourAt(x, y), row + 1 + x * 3);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

function main() {
  const [source, outDir] = process.argv.slice(2);
  if (!source || !outDir) throw new Error('usage: node make_icons.js SPRITES.txt OUT_FOLDER');
  const sprites = readSprites(source);
  const grid = Array.from({ length: kGrid }, () => new Array(kGrid).fill('.'));
  for (const { sprite, x, y } of kScene) {
    const rows = sprites.get(sprite);
    if (!rows) throw new Error(`${source}: no sprite ${sprite}`);
    for (let r = 0; r < kSpriteSize; ++r) for (let c = 0; c < kSpriteSize; ++c) grid[y + r][x + c] = rows[r][c];
  }
  fs.mkdirSync(outDir, { recursive: true });
  for (const size of kSizes) {
    const cell = size / kGrid;
    const bytes = png(size, (x, y) => kColours[grid[Math.floor(y / cell)][Math.floor(x / cell)]]);
    fs.writeFileSync(path.join(outDir, `icon-${size}.png`), bytes);
  }
}

try {
  main();
} catch (e) {
  console.error('make_icons: ' + e.message);
  process.exit(1);
}
