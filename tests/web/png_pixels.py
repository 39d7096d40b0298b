"""The pixels of a PNG file as RGB triples: the program's --png pictures
(8-bit RGB, 1-bit grey) and the browser's canvas pictures (8-bit RGBA),
non-interlaced, read with the standard library's zlib alone."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    to_left, to_up, to_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def png_pixels(data):
    """(width, height, bytes of width * height * 3 RGB)"""
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    at, header, chunks = 8, None, []
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 6: 4}[colour]
    if interlace or (depth != 8 and not (depth == 1 and channels == 1)):
        raise ValueError(f"colour type {colour} at depth {depth}, interlace {interlace}")
    row_bytes = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)
    raw = zlib.decompress(b"".join(chunks))
    rows = bytearray(row_bytes * height)
    previous = bytearray(row_bytes)
    for y in range(height):
        kind = raw[y * (row_bytes + 1)]
        line = bytearray(raw[y * (row_bytes + 1) + 1:(y + 1) * (row_bytes + 1)])
        if kind == 1:
            for x in range(step, row_bytes):
                line[x] = (line[x] + line[x - step]) & 0xFF
        elif kind == 2:
            for x in range(row_bytes):
                line[x] = (line[x] + previous[x]) & 0xFF
        elif kind == 3:
            for x in range(row_bytes):
                left = line[x - step] if x >= step else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 0xFF
        elif kind == 4:
            for x in range(row_bytes):
                left = line[x - step] if x >= step else 0
                up_left = previous[x - step] if x >= step else 0
                line[x] = (line[x] + _paeth(left, previous[x], up_left)) & 0xFF
        elif kind != 0:
            raise ValueError(f"filter {kind}")
        rows[y * row_bytes:(y + 1) * row_bytes] = line
        previous = line
    if channels == 3:
        rgb = bytes(rows)
    elif channels == 4:
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rows[0::4], rows[1::4], rows[2::4]
        rgb = bytes(rgb)
    else:
        grey = bytearray(width * height)
        for y in range(height):
            for x in range(width):
                grey[y * width + x] = 255 if rows[y * row_bytes + x // 8] >> (7 - x % 8) & 1 else 0
        rgb = bytes(value for value in grey for _ in range(3))
    return width, height, rgb
