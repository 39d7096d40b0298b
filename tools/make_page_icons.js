// The page's icons, drawn here at build time so that no picture file is
// kept in the sources: a black square with the three cycles' curves (23,
// 28 and 33 days) as the chart draws them in white, written as one-bit-
// deep greyscale PNGs through node's own zlib.
//   node make_page_icons.js OUTPUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

// An 8-bit greyscale PNG of size x size pixels; lit(x, y) is white.
function png(size, lit) {
  const rows = Buffer.alloc((size + 1) * size);
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) rows[y * (size + 1) + 1 + x] = lit(x, y) ? 255 : 0;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bit depth
  header[9] = 0;  // greyscale
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// Lit where one of the curves passes: a sine of each period over 40 days,
// the line a twenty-fourth of the icon thick, within a margin of an eighth.
function icon(size) {
  const margin = size / 8;
  const thickness = size / 24;
  const periods = [23, 28, 33];
  return png(size, (x, y) => {
    if (x < margin || x >= size - margin) return false;
    const day = ((x - margin) / (size - 2 * margin)) * 40;
    return periods.some((period) => {
      const curve = size / 2 - (size / 2 - margin) * Math.sin((2 * Math.PI * day) / period);
      return Math.abs(curve - y) <= thickness / 2;
    });
  });
}

const output = process.argv[2];
for (const size of [192, 512]) fs.writeFileSync(path.join(output, `icon-${size}.png`), icon(size));
