"""A copy of a TrueType font under another family name, as fontconfig and Qt then know it: every
name record that names the family (family, full name, PostScript name, typographic family) says
the new name, in the record's own encoding; the glyphs are the original's."""

import struct

FAMILY_NAMES = {1, 4, 6, 16}  # family, full name, PostScript name, typographic family


def _encoded(name, platform):
    return name.encode("utf-16-be") if platform in (0, 3) else name.encode("latin-1")


def renamed_face(source, destination, family):
    with open(source, "rb") as file:
        font = bytearray(file.read())
    tables = struct.unpack_from(">H", font, 4)[0]
    for index in range(tables):
        entry = 12 + 16 * index
        tag, _checksum, offset, length = struct.unpack_from(">4sIII", font, entry)
        if tag == b"name":
            break
    else:
        raise ValueError(f"{source} has no name table")
    _format, count, strings = struct.unpack_from(">HHH", font, offset)
    records, data = [], bytearray()
    for number in range(count):
        platform, encoding, language, name_id, size, at = struct.unpack_from(
            ">6H", font, offset + 6 + 12 * number)
        if name_id in FAMILY_NAMES:
            value = _encoded(family.replace(" ", "") if name_id == 6 else family, platform)
        else:
            value = bytes(font[offset + strings + at:offset + strings + at + size])
        records.append((platform, encoding, language, name_id, len(value), len(data)))
        data += value
    table = struct.pack(">HHH", 0, count, 6 + 12 * count)
    table += b"".join(struct.pack(">6H", *record) for record in records) + data
    # The new table goes at the end, where nothing else lies; the directory points at it.
    while len(font) % 4:
        font.append(0)
    struct.pack_into(">II", font, entry + 8, len(font), len(table))
    font += table
    with open(destination, "wb") as file:
        file.write(font)
