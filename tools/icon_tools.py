#!/usr/bin/env python3
"""A program's icon: made from one of its frames (the scene cropped to a
square around what it draws, scaled down to 32x32 and reduced to a palette
of at most 256 colours) as a PNG, the icon picture its folder keeps; and,
for Windows, the same picture as an .ico (one 8-bit image), which the build
writes from that PNG.

Usage: icon_tools.py FRAME.ppm OUT.png
       icon_tools.py --ico ICON.png OUT.ico
"""
import struct
import sys
import zlib

SIZE = 32


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4][: width * height * 3]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def square_around_scene(width, height, rows):
    """The square, a multiple of SIZE on a side, around the lit pixels with a
    margin; the whole frame's centre square if nothing is lit."""
    lit = [(x, y) for y in range(height) for x in range(width) if rows[y][x] != (0, 0, 0)]
    if not lit:
        side = min(width, height) // SIZE * SIZE
        return (width - side) // 2, (height - side) // 2, side
    left = min(x for x, _ in lit)
    right = max(x for x, _ in lit)
    top = min(y for _, y in lit)
    bottom = max(y for _, y in lit)
    side = max(right - left, bottom - top) * 11 // 10 + 1
    side = min(-(-side // SIZE) * SIZE, min(width, height) // SIZE * SIZE)
    cx, cy = (left + right) // 2, (top + bottom) // 2
    x0 = max(0, min(width - side, cx - side // 2))
    y0 = max(0, min(height - side, cy - side // 2))
    return x0, y0, side


def scale_down(rows, x0, y0, side):
    """Box-filters the square to SIZE x SIZE."""
    step = side // SIZE
    out = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            total = [0, 0, 0]
            for y in range(y0 + j * step, y0 + (j + 1) * step):
                for x in range(x0 + i * step, x0 + (i + 1) * step):
                    for c in range(3):
                        total[c] += rows[y][x][c]
            row.append(tuple(round(t / (step * step)) for t in total))
        out.append(row)
    return out


def quantise(icon):
    """At most 256 colours: the most frequent ones, every other pixel mapped
    to the nearest of them."""
    counts = {}
    for row in icon:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    palette = sorted(counts, key=lambda p: -counts[p])[:256]
    index = {p: i for i, p in enumerate(palette)}

    def nearest(p):
        if p not in index:
            index[p] = min(range(len(palette)),
                           key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], p)))
        return index[p]

    return palette, [[nearest(p) for p in row] for row in icon]


def write_ico(path, palette, indices):
    """One 32x32 image, 8 bits per pixel, a 256-entry palette, opaque."""
    xor = b"".join(bytes(indices[y]) for y in range(SIZE - 1, -1, -1))  # bottom row first
    and_mask = bytes(4 * SIZE)  # 32 bits a row, all opaque
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    colours += bytes(4 * (256 - len(palette)))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, len(xor) + len(and_mask),
                         0, 0, 256, 0)
    image = header + colours + xor + and_mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def write_png(path, palette, indices):
    """The same picture as an 8-bit RGB PNG."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + b"".join(bytes(palette[i]) for i in row) for row in indices)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_png(path):
    """The pixels of a non-interlaced 8-bit RGB or RGBA PNG, row by row from
    the top, as (r, g, b); any alpha is dropped (the icons are opaque)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: an icon must be an 8-bit RGB or RGBA PNG, not interlaced")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))[2]
                line[x] = (line[x] + near) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--ico":
        width, height, rows = read_png(sys.argv[2])
        if (width, height) != (SIZE, SIZE):
            raise SystemExit(f"{sys.argv[2]}: an icon is {SIZE}x{SIZE}, not {width}x{height}")
        palette, indices = quantise(rows)
        write_ico(sys.argv[3], palette, indices)
    elif len(sys.argv) == 3:
        width, height, rows = read_ppm(sys.argv[1])
        icon = scale_down(rows, *square_around_scene(width, height, rows))
        palette, indices = quantise(icon)
        write_png(sys.argv[2], palette, indices)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
