#!/usr/bin/env python3
"""Cuts the Japanese faces the page carries out of the IPA fonts: only the characters the game
can show, under names of their own, with the IPA Font License that a derived font must carry.

The player downloads every byte of a face, and the two IPA faces the desktop draws with weigh
14 MB; the game shows fewer than two hundred characters. The IPA Font License lets a cut-down
face travel on condition that it carries a name that is not, and does not contain, the name of
the font it was cut from (Article 3.1(4)), is licensed under the same terms (3.1(3)), and comes
with a way back to the original (3.1(2)) and with what was used to make it (3.1(1)): the README
written here says all of that, and this script and the character list are what made it.

usage: cut_faces.py SOURCE_FOLDER OUTPUT_FOLDER GOTHIC_TTF MINCHO_TTF LICENSE_FILE
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The faces the page carries: the font each is cut from, and the names it carries instead.
FACES = [
    ("gothic", "Yubikao PGothic", "YubikaoPGothic", "yubikao-pgothic.ttf"),
    ("mincho", "Yubikao Mincho", "YubikaoMincho", "yubikao-mincho.ttf"),
]

# The names that say which face a font is: family, subfamily kept as it is, unique identifier,
# full name, PostScript name, and the typographic and WWS family names.
NAME_IDS_REPLACED = (1, 3, 4, 6, 16, 17, 18, 21, 22)

SOURCE_SUFFIXES = (".cpp", ".h")


def characters_the_game_shows(source_folder):
    """Every character of the game's sources beyond ASCII, and printable ASCII itself: the
    game's texts are all written in its sources, so a caption added there is covered here."""
    found = {chr(code) for code in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(source_folder).rglob("*")):
        if path.suffix in SOURCE_SUFFIXES:
            found.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) > 0x7F)
    return "".join(sorted(found))


def rename(font, family, postscript):
    names = font["name"]
    subfamily = names.getDebugName(2) or "Regular"
    for name_id in NAME_IDS_REPLACED:
        names.removeNames(nameID=name_id)
    full = family if subfamily == "Regular" else f"{family} {subfamily}"
    for name_id, text in ((1, family), (3, f"{postscript};cut for the game"), (4, full),
                          (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)  # Windows, Unicode, English (US)
        names.setName(text, name_id, 1, 0, 0)      # Macintosh, Roman, English


def cut(source_font, characters, family, postscript, target):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    # The page's Qt draws its glyphs unhinted, as its FreeType engine does everywhere but on
    # Windows: the faces' hinting programs would be downloaded and never run.
    options.hinting = False
    # The face keeps its source's date: the same sources make the same bytes.
    font = TTFont(source_font, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    rename(font, family, postscript)
    font.save(target)


def license_text(debian_copyright):
    """The IPA Font License, in Japanese and English, from Debian's record of the fonts."""
    lines = pathlib.Path(debian_copyright).read_text(encoding="utf-8").splitlines()
    # The licence's own paragraph, not a Files paragraph's License field that names it.
    start = next(number for number, line in enumerate(lines)
                 if line == "License: IPA-1" and (number == 0 or not lines[number - 1])) + 1
    text = []
    for line in lines[start:]:
        if not line.startswith(" "):
            break
        text.append("" if line == " ." else line[1:])
    return "\n".join(text).rstrip() + "\n"


README = """The Japanese faces of this page

{gothic_file} and {mincho_file} are fonts derived from the IPA Fonts
(IPAPGothic, ipagp.ttf, and IPAMincho, ipam.ttf, version 003.03, as Debian's
packages fonts-ipafont-gothic and fonts-ipafont-mincho ship them). They hold only
the {count} characters listed in characters.txt, the ones the game can show,
and are named "{gothic_family}" and "{mincho_family}", as the IPA Font License
asks of a derived font, and carry no hinting. Nothing else of the fonts was
changed.

They are licensed under the IPA Font License Agreement v1.0, in LICENSE.txt
beside this file, in Japanese and English.

How they were made: the game's source file packaging/web/cut_faces.py cut them
with fontTools' subsetter, keeping every layout feature but leaving out the
hinting programs, which the page never runs, from the characters of
characters.txt (every character of the game's own source files beyond ASCII,
and printable ASCII).

To play with the original fonts instead: copy ipagp.ttf and ipam.ttf (from
Debian's packages above, or from the IPA font site) into this folder, and in
faces.json beside the page replace "fonts/{gothic_file}" by "fonts/ipagp.ttf"
and "fonts/{mincho_file}" by "fonts/ipam.ttf". The game looks for the IPA faces
by their own names as well.
"""


def main(arguments):
    if len(arguments) != 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    source_folder, output_folder, gothic, mincho, debian_copyright = arguments
    output = pathlib.Path(output_folder)
    output.mkdir(parents=True, exist_ok=True)
    characters = characters_the_game_shows(source_folder)
    sources = {"gothic": gothic, "mincho": mincho}
    for kind, family, postscript, file_name in FACES:
        cut(sources[kind], characters, family, postscript, output / file_name)
    (output / "characters.txt").write_text(characters + "\n", encoding="utf-8")
    (output / "LICENSE.txt").write_text(license_text(debian_copyright), encoding="utf-8")
    (output / "README.txt").write_text(README.format(
        gothic_file=FACES[0][3], mincho_file=FACES[1][3], gothic_family=FACES[0][1],
        mincho_family=FACES[1][1], count=len(characters)), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
