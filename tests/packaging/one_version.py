"""The project's version, given once in CMakeLists.txt, is the one that every file written by hand
gives: the Debian changelog's newest entry, the newest release of the AppStream metainfo, both
manual pages and the read-mes that name the packages.

one_version.py SOURCE-DIR VERSION
"""

import os
import re
import sys
import unittest

SOURCE, VERSION = None, None


def read(*path):
    with open(os.path.join(SOURCE, *path), encoding="utf-8-sig") as file:
        return file.read()


class OneVersionTest(unittest.TestCase):
    def test_the_changelog_names_it_first(self):
        self.assertRegex(read("debian", "changelog").splitlines()[0],
                         rf"^yubikao \({re.escape(VERSION)}\) ")

    def test_the_metainfo_names_it_as_the_newest_release(self):
        releases = re.findall(r'<release version="([^"]+)"',
                              read("packaging", "linux", "io.github.yubikao.yubikao.metainfo.xml"))
        self.assertTrue(releases, "no release in the metainfo")
        self.assertEqual(releases[0], VERSION)

    def test_both_manual_pages_name_it(self):
        for page in ("yubikao.6", "yubikao.ja.6"):
            with self.subTest(page=page):
                header = read("packaging", "linux", page).splitlines()[0]
                self.assertRegex(header, rf'^\.TH YUBIKAO 6 \S+ "yubikao {re.escape(VERSION)}" ')

    def test_the_read_mes_name_its_files(self):
        for path in (("README.md",), ("packaging", "windows", "README.txt")):
            with self.subTest(file="/".join(path)):
                named = set(re.findall(r"\byubikao[-_](\d+(?:\.\d+)+)[-_.]", read(*path)))
                self.assertTrue(named, "names no file of the game's")
                self.assertEqual(named, {VERSION})


if __name__ == "__main__":
    SOURCE, VERSION = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
