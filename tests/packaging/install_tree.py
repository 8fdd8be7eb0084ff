"""`cmake --install` into a temporary DESTDIR puts exactly the expected files under the prefix.

install_tree.py CMAKE BUILD-DIR SOURCE-DIR VERSION
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

from gi.repository import GLib

from package_layout import (DESKTOP_ENTRY, ICON_NAME, ICONS, INSTALLED_FILES, METAINFO, METAINFO_ID,
                            PROGRAM, desktop_entry, png_size, require_tools)

PREFIX = "/usr"


def read(path):
    with open(path, "rb") as file:
        return file.read()


class InstallTreeTest(unittest.TestCase):
    cmake, build_dir, source_dir, version = None, None, None, None

    @classmethod
    def setUpClass(cls):
        require_tools(("appstreamcli", "appstream"))
        destdir = tempfile.TemporaryDirectory(prefix="yubikao-install-")
        cls.addClassCleanup(destdir.cleanup)
        cls.destdir = destdir.name
        cls.root = cls.destdir + PREFIX
        subprocess.run([cls.cmake, "--install", cls.build_dir, "--prefix", PREFIX], check=True,
                       env=dict(os.environ, DESTDIR=cls.destdir), stdout=subprocess.DEVNULL)

    def installed(self, path):
        """The installed file's path; fails the test when it is not there."""
        full_path = os.path.join(self.root, path)
        self.assertTrue(os.path.isfile(full_path), f"{path} is not installed")
        return full_path

    def test_exactly_the_expected_files(self):
        found = sorted(os.path.relpath(os.path.join(folder, name), self.root)
                       for folder, _, names in os.walk(self.destdir) for name in names)
        self.assertEqual(found, INSTALLED_FILES)

    def test_program_is_an_executable_program(self):
        program = self.installed(PROGRAM)
        self.assertTrue(os.access(program, os.X_OK), f"{PROGRAM} is not executable")
        self.assertEqual(read(program)[:4], b"\x7fELF", f"{PROGRAM} is not a program")

    def test_icons_are_the_committed_art_at_their_size(self):
        for size, path in ICONS.items():
            with self.subTest(size=size):
                icon = self.installed(path)
                self.assertEqual(png_size(icon), (size, size))
                committed = os.path.join(self.source_dir, "assets", "icon", f"yubikao-{size}.png")
                self.assertTrue(read(icon) == read(committed),
                                f"{path} differs from assets/icon/yubikao-{size}.png")

    def test_desktop_entry_starts_and_shows_the_installed_program(self):
        entry = desktop_entry(self.installed(DESKTOP_ENTRY))
        group = "Desktop Entry"
        # By its full path, which works whatever PATH the desktop session has.
        self.assertEqual(entry.get_string(group, "Exec"), f"{PREFIX}/{PROGRAM}")
        self.assertEqual(entry.get_string(group, "Icon"), ICON_NAME)
        self.assertEqual(entry.get_string(group, "Name"), "ユビカオ")
        self.assertIn("Game", entry.get_string_list(group, "Categories"))

    def test_desktop_entry_quotes_a_prefix_that_needs_it(self):
        for prefix in ("/opt/my games", "/opt/it's $HOME", '/opt/"100%"'):
            with self.subTest(prefix=prefix), \
                    tempfile.TemporaryDirectory(prefix="yubikao-install-") as destdir:
                subprocess.run([self.cmake, "--install", self.build_dir, "--prefix", prefix],
                               check=True, env=dict(os.environ, DESTDIR=destdir),
                               stdout=subprocess.DEVNULL)
                entry = desktop_entry(os.path.join(destdir + prefix, DESKTOP_ENTRY))
                # As a launcher reads it: a command line, whose %% stands for one %.
                command = entry.get_string("Desktop Entry", "Exec").replace("%%", "%")
                self.assertEqual(GLib.shell_parse_argv(command)[1], [f"{prefix}/{PROGRAM}"])

    def test_metainfo_names_the_desktop_entry_its_icon_the_version_and_the_licence(self):
        metainfo = read(self.installed(METAINFO)).decode("utf-8")
        self.assertIn(f"<id>{METAINFO_ID}</id>", metainfo)
        launchables = re.findall(r'<launchable type="desktop-id">([^<]*)</launchable>', metainfo)
        self.assertEqual(launchables, [os.path.basename(DESKTOP_ENTRY)])
        # The icon theme's name, which software centres find at every size installed.
        icons = re.findall(r'<icon type="stock">([^<]*)</icon>', metainfo)
        self.assertEqual(icons, [ICON_NAME])
        releases = re.findall(r'<release version="([^"]*)"', metainfo)
        self.assertEqual(releases[:1], [self.version], "the newest release")
        self.assertIn("<project_license>MIT</project_license>", metainfo)

    def test_installed_tree_validates(self):
        self.installed(METAINFO)
        # validate-tree also checks that the launchable's desktop entry is in the tree.
        result = subprocess.run(["appstreamcli", "validate-tree", "--no-net", self.root],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0,
                         "appstreamcli validate-tree failed:\n" + result.stdout + result.stderr)


if __name__ == "__main__":
    (InstallTreeTest.cmake, InstallTreeTest.build_dir, InstallTreeTest.source_dir,
     InstallTreeTest.version) = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
