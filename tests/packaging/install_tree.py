"""`cmake --install` into a temporary DESTDIR puts exactly the expected files under the prefix.

install_tree.py CMAKE BUILD-DIR SOURCE-DIR VERSION
"""

import os
import re
import subprocess
import sys
import tempfile

from gi.repository import GLib
from package_layout import (DESKTOP_ENTRY, ICONS, INSTALLED_FILES, METAINFO, METAINFO_ID, PROGRAM,
                            Checks, desktop_entry, png_size, require_tools)

cmake, build_dir, source_dir, version = sys.argv[1:]
require_tools(("appstreamcli", "appstream"))
checks = Checks()

with tempfile.TemporaryDirectory(prefix="yubikao-install-") as destdir:
    prefix = "/usr"
    subprocess.run([cmake, "--install", build_dir, "--prefix", prefix], check=True,
                   env=dict(os.environ, DESTDIR=destdir), stdout=subprocess.DEVNULL)
    root = destdir + prefix

    found = sorted(os.path.relpath(os.path.join(folder, name), root)
                   for folder, _, names in os.walk(destdir) for name in names)
    checks.equal(found, INSTALLED_FILES, "files installed under the prefix")

    def installed(path):
        return os.path.join(root, path)

    def read(path):
        with open(path, "rb") as file:
            return file.read()

    if os.path.exists(installed(PROGRAM)):
        checks.expect(os.access(installed(PROGRAM), os.X_OK), f"{PROGRAM} is not executable")
        checks.expect(read(installed(PROGRAM))[:4] == b"\x7fELF", f"{PROGRAM} is not a program")

    # The icons are the committed art, at the size their folder names.
    for size, path in ICONS.items():
        if os.path.exists(installed(path)):
            checks.equal(png_size(installed(path)), (size, size), path + " size")
            checks.expect(read(installed(path)) ==
                          read(os.path.join(source_dir, "assets", "icon", f"yubikao-{size}.png")),
                          f"{path} differs from assets/icon/yubikao-{size}.png")

    # The desktop entry starts the installed program and shows the installed icon.
    if os.path.exists(installed(DESKTOP_ENTRY)):
        entry = desktop_entry(installed(DESKTOP_ENTRY))

        def value(key, read=entry.get_string):
            try:
                return read("Desktop Entry", key)
            except GLib.Error:
                return None
        checks.equal(value("Exec"), os.path.basename(PROGRAM), "Exec of the desktop entry")
        checks.equal(value("Icon"), "yubikao", "Icon of the desktop entry")
        checks.equal(value("Name"), "ユビカオ", "Name of the desktop entry")
        checks.expect("Game" in (value("Categories", entry.get_string_list) or []),
                      "the desktop entry is not in the Game category")

    # The metainfo names the installed desktop entry, and the release is the program's version.
    if os.path.exists(installed(METAINFO)):
        metainfo = read(installed(METAINFO)).decode("utf-8")
        checks.expect(f"<id>{METAINFO_ID}</id>" in metainfo, f"the metainfo's id is not {METAINFO_ID}")
        launchables = re.findall(r'<launchable type="desktop-id">([^<]*)</launchable>', metainfo)
        checks.equal(launchables, [os.path.basename(DESKTOP_ENTRY)], "the metainfo's launchable")
        releases = re.findall(r'<release version="([^"]*)"', metainfo)
        checks.equal(releases[:1], [version], "the metainfo's newest release")
        # validate-tree also checks that the launchable's desktop entry is in the tree.
        result = subprocess.run(["appstreamcli", "validate-tree", "--no-net", root],
                                capture_output=True, text=True)
        checks.expect(result.returncode == 0,
                      "appstreamcli validate-tree failed:\n" + result.stdout + result.stderr)

checks.finish()
