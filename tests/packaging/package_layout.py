"""What the install and the Debian package must hold, and helpers the packaging tests share."""

import glob
import os
import shutil

from gi.repository import GLib

# Every file `cmake --install` puts under the prefix, and nothing else.
PROGRAM = "bin/yubikao"
DESKTOP_ENTRY = "share/applications/yubikao.desktop"
ICON_NAME = "yubikao"
ICONS = {size: f"share/icons/hicolor/{size}x{size}/apps/{ICON_NAME}.png"
         for size in (16, 32, 48, 64, 128, 256)}
METAINFO_ID = "io.github.yubikao.yubikao"
METAINFO = f"share/metainfo/{METAINFO_ID}.metainfo.xml"
MANUALS = ["share/man/man6/yubikao.6", "share/man/ja/man6/yubikao.6"]
INSTALLED_FILES = sorted([PROGRAM, DESKTOP_ENTRY, *ICONS.values(), METAINFO, *MANUALS])

# Every file the Debian package holds, from /: Debian's games live in /usr/games, manuals are
# compressed, and the copyright and changelog go with the documentation.
PACKAGED_PROGRAM = "usr/games/yubikao"
PACKAGED_FILES = sorted([
    PACKAGED_PROGRAM,
    *("usr/" + path for path in (DESKTOP_ENTRY, *ICONS.values(), METAINFO)),
    *("usr/" + path + ".gz" for path in MANUALS),
    "usr/share/doc/yubikao/copyright",
    "usr/share/doc/yubikao/changelog.gz",
])


def require_tools(*tools_and_packages):
    """Fails, naming the Debian package of each missing tool."""
    missing = [(tool, package) for tool, package in tools_and_packages if not shutil.which(tool)]
    if missing:
        raise AssertionError("\n".join(
            f"{tool} is missing: install the Debian package {package} "
            "(scripts/install-deps --tests does it)" for tool, package in missing))


def the_package(folder):
    """The game's .deb that scripts/package made in folder (beside its debug symbols)."""
    return the_one(folder, "yubikao_*.deb")


def the_source_package(folder):
    """The .dsc of the source package that scripts/package made in folder."""
    return the_one(folder, "yubikao_*.dsc")


def the_one(folder, pattern):
    found = glob.glob(os.path.join(folder, pattern))
    if len(found) != 1:
        raise AssertionError(f"expected one {pattern} in {folder}, found {found}")
    return found[0]


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def desktop_entry(path):
    """The desktop entry as GLib parses it, as GIO does for the application menu."""
    entry = GLib.KeyFile()
    entry.load_from_file(path, GLib.KeyFileFlags.NONE)
    return entry
