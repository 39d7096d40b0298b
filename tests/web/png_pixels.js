// The pixels of the PNG files the program saves (--png): 8-bit RGB (a text
// screen) and 1-bit grey (a graphics screen), non-interlaced, read back into
// RGB triples with node's own zlib, so the web tests need no package.
'use strict';

const zlib = require('zlib');

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// { width, height, rgb: Uint8Array of width * height * 3 }
function pngPixels(bytes) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let at = 8;
  let header = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  if (!header || header.interlace !== 0) throw new Error('no header, or interlaced');
  const channels = header.colour === 2 ? 3 : header.colour === 0 ? 1 : 0;
  if (channels === 0 || !((channels === 3 && header.depth === 8) || (channels === 1 && (header.depth === 1 || header.depth === 8))))
    throw new Error(`colour type ${header.colour} at depth ${header.depth} is not one the program writes`);
  const rowBytes = Math.ceil((header.width * channels * header.depth) / 8);
  const step = Math.max(1, (channels * header.depth) / 8);
  const raw = zlib.inflateSync(Buffer.concat(data));
  if (raw.length !== (rowBytes + 1) * header.height) throw new Error('wrong amount of image data');
  const rows = new Uint8Array(rowBytes * header.height);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const source = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    const row = rows.subarray(y * rowBytes, (y + 1) * rowBytes);
    const above = y > 0 ? rows.subarray((y - 1) * rowBytes, y * rowBytes) : new Uint8Array(rowBytes);
    for (let x = 0; x < rowBytes; ++x) {
      const left = x >= step ? row[x - step] : 0;
      const upLeft = x >= step ? above[x - step] : 0;
      let value = source[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += above[x];
      else if (filter === 3) value += (left + above[x]) >> 1;
      else if (filter === 4) value += paeth(left, above[x], upLeft);
      else if (filter !== 0) throw new Error(`filter ${filter}`);
      row[x] = value & 0xff;
    }
  }
  const rgb = new Uint8Array(header.width * header.height * 3);
  for (let y = 0; y < header.height; ++y) {
    for (let x = 0; x < header.width; ++x) {
      let r, g, b;
      if (channels === 3) {
        const at3 = y * rowBytes + x * 3;
        [r, g, b] = [rows[at3], rows[at3 + 1], rows[at3 + 2]];
      } else if (header.depth === 1) {
        r = g = b = (rows[y * rowBytes + (x >> 3)] >> (7 - (x & 7))) & 1 ? 255 : 0;
      } else {
        r = g = b = rows[y * rowBytes + x];
      }
      const out = (y * header.width + x) * 3;
      rgb[out] = r;
      rgb[out + 1] = g;
      rgb[out + 2] = b;
    }
  }
  return { width: header.width, height: header.height, rgb };
}

module.exports = { pngPixels };
