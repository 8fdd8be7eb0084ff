"""Reads the game's 8-bit pictures, enough to know what a stretched picture should look like."""

import struct


def read_bmp(path):
    """Returns (width, height, rows of (r, g, b)), top row first."""
    with open(path, "rb") as file:
        data = file.read()
    pixels_at = struct.unpack_from("<I", data, 10)[0]
    header_size, width, height, _planes, bits = struct.unpack_from("<IiiHH", data, 14)
    colours_used = struct.unpack_from("<I", data, 46)[0] or 256
    if bits != 8:
        raise ValueError(f"{path}: {bits} bits per pixel, expected 8")
    table_at = 14 + header_size
    table = [tuple(reversed(data[table_at + 4 * i:table_at + 4 * i + 3]))
             for i in range(colours_used)]
    stride = (width + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        stored = row if height < 0 else abs(height) - 1 - row
        start = pixels_at + stored * stride
        rows.append([table[index] for index in data[start:start + width]])
    return width, abs(height), rows


def stretched(rows, width, height, box_width, box_height):
    """The picture stretched to the box, each box pixel taking its nearest picture pixel."""
    return [[rows[(y * 2 + 1) * height // (2 * box_height)][(x * 2 + 1) * width // (2 * box_width)]
             for x in range(box_width)] for y in range(box_height)]
