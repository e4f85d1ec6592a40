#!/usr/bin/env python3
"""The contact sheet of the world themes: one screenshot of each theme at the same game time,
taken by the game itself (--skin ID --screenshot FILE --at SECONDS) under a virtual display,
shrunk to half size and laid out in rows with the theme's id in the lower left corner.

    python3 scripts/theme_sheet.py [--game build/release/src/app/rail-charge] [--at 10.8]
                                   [--themes 1-10] [--columns 5] [--out docs/themes.png]

Needs only Python's standard library and xvfb-run.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def read_png(path):
    """Decodes an 8-bit RGB or RGBA PNG into (width, height, rows of RGB bytes)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB(A) without interlacing is read")
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(line)
        previous = line
    if channels == 4:
        rows = [bytearray(b for i in range(0, stride, 4) for b in row[i:i + 3]) for row in rows]
    return width, height, rows


def unfilter(kind, line, previous, bpp):
    if kind == 1:
        for i in range(bpp, len(line)):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + previous[i]) & 255
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + predictor) & 255


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def half(width, height, rows):
    """Every 2×2 block of pixels becomes their mean."""
    out = []
    for y in range(0, height - 1, 2):
        top, bottom = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, (width // 2) * 6, 6):
            for c in range(3):
                line.append((top[x + c] + top[x + 3 + c] + bottom[x + c] + bottom[x + 3 + c] + 2) >> 2)
        out.append(line)
    return width // 2, height // 2, out


# A 3×5 pixel font for the theme numbers in the corner of each picture.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def stamp_number(rows, number, scale=4, margin=8):
    """Writes `number` in white on a dark plate in the lower left corner, clear of the HUD."""
    text = str(number)
    width = (len(text) * 4 - 1) * scale + 2 * margin
    height = 5 * scale + 2 * margin
    top = len(rows) - height
    for y in range(height):
        for x in range(width):
            rows[top + y][x * 3:x * 3 + 3] = b"\x20\x20\x28"
    for n, ch in enumerate(text):
        for i, bit in enumerate(DIGITS[int(ch)]):
            if bit != "1":
                continue
            gx, gy = n * 4 + i % 3, i // 3
            for y in range(gy * scale, (gy + 1) * scale):
                for x in range(gx * scale, (gx + 1) * scale):
                    px = (margin + x) * 3
                    rows[top + margin + y][px:px + 3] = b"\xff\xff\xff"


def shoot(game, theme, at, folder):
    path = os.path.join(folder, f"theme{theme}.png")
    data = tempfile.mkdtemp(prefix="rail-charge-sheet-")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", game, "--data-dir", data, "--skin", str(theme),
               "--autoplay", "--seed", "7", "--screenshot", path, "--at", str(at)]
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"theme {theme}: the game exited with {result.returncode}\n{result.stderr}")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/release/src/app/rail-charge")
    parser.add_argument("--at", type=float, default=10.8, help="game time of every picture, in seconds")
    parser.add_argument("--themes", default="1-10", help="first-last theme id")
    parser.add_argument("--columns", type=int, default=5)
    parser.add_argument("--out", default="docs/themes.png")
    args = parser.parse_args()
    first, last = (int(v) for v in args.themes.split("-"))
    themes = list(range(first, last + 1))

    with tempfile.TemporaryDirectory() as folder:
        tiles = []
        for theme in themes:
            width, height, rows = half(*read_png(shoot(args.game, theme, args.at, folder)))
            stamp_number(rows, theme)
            tiles.append((width, height, rows))
    width, height = tiles[0][0], tiles[0][1]
    gap = 6
    columns = min(args.columns, len(tiles))
    lines = (len(tiles) + columns - 1) // columns
    sheet_w = columns * width + (columns + 1) * gap
    sheet_h = lines * height + (lines + 1) * gap
    sheet = [bytearray(b"\x18\x18\x1c" * sheet_w) for _ in range(sheet_h)]
    for n, (_, _, rows) in enumerate(tiles):
        left = gap + (n % columns) * (width + gap)
        top = gap + (n // columns) * (height + gap)
        for y, row in enumerate(rows):
            sheet[top + y][left * 3:(left + width) * 3] = row
    write_png(args.out, sheet_w, sheet_h, sheet)
    print(f"{args.out}: {len(tiles)} themes at {args.at} s, {sheet_w}×{sheet_h}")


if __name__ == "__main__":
    main()
