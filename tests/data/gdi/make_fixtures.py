#!/usr/bin/env python3
"""Writes the image fixtures of the drawing layer's tests (run in this folder).

strip.bmp    48 x 16, 24 bits, bottom-up: three 16-pixel images on magenta
             (a red square, a green disc, a blue cross).
diamond.ico  16 x 16, 32 bits with an AND mask: an orange diamond.
pointer.cur  16 x 16 cursor, hot spot (3, 5): a black triangle.
reference.png is not made here: Drawing_test.cpp writes it when run with
KYR_WRITE_GDI_REFERENCE=<path>.
"""
import struct


def strip_pixel(x, y):
    image, lx, ly = x // 16, x % 16, y % 16
    magenta = (255, 0, 255)
    if image == 0:
        return (255, 0, 0) if 4 <= lx < 12 and 4 <= ly < 12 else magenta
    if image == 1:
        return (0, 160, 0) if (lx - 7.5) ** 2 + (ly - 7.5) ** 2 <= 36 else magenta
    return (0, 0, 255) if lx in (7, 8) or ly in (7, 8) else magenta


def write_strip():
    width, height = 48, 16
    stride = ((width * 24 + 31) // 32) * 4
    rows = b""
    for y in range(height - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in (strip_pixel(x, y) for x in range(width)))
        rows += row + b"\0" * (stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(rows), 0, 0, 14 + 40)
    with open("strip.bmp", "wb") as f:
        f.write(head + info + rows)


def icon_dib(colour):
    size = 16
    pixels = b""
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = colour(x, y)
            pixels += bytes((b, g, r, a))
    mask = b""
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            if colour(x, y)[3] == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0,
                       0, 0, 0)
    return info + pixels + mask


def icon_file(kind, colour, hot_spot=(0, 0)):
    dib = icon_dib(colour)
    planes_or_x, bits_or_y = (1, 32) if kind == 1 else hot_spot
    return (struct.pack("<HHH", 0, kind, 1) +
            struct.pack("<BBBBHHII", 16, 16, 0, 0, planes_or_x, bits_or_y, len(dib), 6 + 16) + dib)


def diamond(x, y):
    return (200, 100, 0, 255) if abs(x - 7.5) + abs(y - 7.5) <= 7 else (0, 0, 0, 0)


def arrow(x, y):
    return (0, 0, 0, 255) if x <= y < 12 else (0, 0, 0, 0)


if __name__ == "__main__":
    write_strip()
    with open("diamond.ico", "wb") as f:
        f.write(icon_file(1, diamond))
    with open("pointer.cur", "wb") as f:
        f.write(icon_file(2, arrow, (3, 5)))
