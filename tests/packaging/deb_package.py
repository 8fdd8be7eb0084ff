"""The Debian package that scripts/package made: its fields, its Depends, the files it holds and
its copyright; and the source package made beside it.

deb_package.py PACKAGE-FOLDER SOURCE-DIR VERSION
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest

from package_layout import (METAINFO, PACKAGED_FILES, PACKAGED_PROGRAM, require_tools,
                            the_package, the_source_package)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def parse_depends(depends):
    """{package: version constraint or None} from a Depends field with no alternatives."""
    parsed = {}
    for item in depends.split(","):
        match = re.fullmatch(r"\s*([a-z0-9][a-z0-9+.-]*)(?:\s*\((.*)\))?\s*", item)
        if not match:
            raise AssertionError(f"Depends entry not understood: {item!r} in {depends!r}")
        parsed[match.group(1)] = match.group(2)
    return parsed


def words(text):
    return " ".join(text.split())


class DebPackageTest(unittest.TestCase):
    folder, source_dir, version = None, None, None
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        require_tools(("dpkg-deb", "dpkg"), ("dpkg-source", "dpkg-dev"))
        cls.deb = the_package(cls.folder)
        unpacked = tempfile.TemporaryDirectory(prefix="yubikao-deb-")
        cls.addClassCleanup(unpacked.cleanup)
        cls.root = unpacked.name
        run("dpkg-deb", "--extract", cls.deb, cls.root)
        # {path: (mode, owner)} of every file the package holds, folders left out.
        cls.files = {}
        for line in run("dpkg-deb", "--contents", cls.deb).splitlines():
            mode, owner, *_, path = line.split()
            if not mode.startswith("d"):
                cls.files[path.removeprefix("./")] = (mode, owner)

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).strip()

    def read(self, path):
        with open(os.path.join(self.root, path), "rb") as file:
            data = file.read()
        return (gzip.decompress(data) if path.endswith(".gz") else data).decode("utf-8")

    def test_control_fields(self):
        architecture = run("dpkg", "--print-architecture").strip()
        for name, value in (("Package", "yubikao"), ("Version", self.version),
                            ("Architecture", architecture), ("Section", "games"),
                            ("Recommends", "qt6-wayland")):
            with self.subTest(field=name):
                self.assertEqual(self.field(name), value)
        self.assertEqual(os.path.basename(self.deb),
                         f"yubikao_{self.version}_{architecture}.deb")
        self.assertIn("あっちむいてホイ", self.field("Description"),
                      "the Description has no Japanese text")

    def test_one_maintainer_address_on_a_reserved_domain(self):
        maintainer = self.field("Maintainer")
        match = re.fullmatch(r".+ <[^@ ]+@([^@ ]+)>", maintainer)
        self.assertTrue(match, f"Maintainer is not a name and address: {maintainer!r}")
        # Example domains, which never reach a mailbox of anyone's (RFC 2606 and 6761).
        self.assertRegex(match.group(1), r"(^|\.)(example|example\.(org|com|net))$")
        address = maintainer[maintainer.index("<") + 1:-1]
        for path, pattern, expected in (
                ("usr/share/doc/yubikao/copyright", r"\nUpstream-Contact: (.*)\n", maintainer),
                ("usr/share/doc/yubikao/changelog.gz", r"\n -- (.*?)  ", maintainer),
                ("usr/" + METAINFO, r"<update_contact>(.*)</update_contact>", address)):
            with self.subTest(path=path):
                found = re.findall(pattern, self.read(path))
                self.assertTrue(found, "no contact found")
                self.assertEqual(set(found), {expected})

    def test_depends_on_the_shared_libraries_at_their_shlibs_versions(self):
        # The libraries come from dpkg-shlibdeps, with the versions their shlibs files ask for,
        # under the names of the release the package is built on: Debian 13 calls Qt's core
        # libqt6core6t64 since its move to a 64-bit time_t.
        depends = parse_depends(self.field("Depends"))
        for names in (("libqt6core6", "libqt6core6t64"), ("libqt6gui6",), ("libqt6widgets6",),
                      ("libc6",), ("libstdc++6",)):
            with self.subTest(package=names[0]):
                found = [name for name in names if name in depends]
                self.assertEqual(len(found), 1, f"one of {names} in {sorted(depends)}")
                self.assertRegex(depends[found[0]] or "", r"^>=",
                                 "no version from dpkg-shlibdeps")

    def test_depends_on_the_japanese_fonts(self):
        depends = parse_depends(self.field("Depends"))
        for package in ("fonts-ipafont-gothic", "fonts-ipafont-mincho"):
            with self.subTest(package=package):
                self.assertIn(package, depends)

    def test_exactly_the_expected_files_owned_by_root(self):
        self.assertEqual(sorted(self.files), PACKAGED_FILES)
        for path, (mode, owner) in self.files.items():
            with self.subTest(path=path):
                self.assertEqual(owner, "root/root")
                self.assertEqual(mode, "-rwxr-xr-x" if path == PACKAGED_PROGRAM else "-rw-r--r--")

    def test_copyright_gives_the_licence_of_the_repository(self):
        copyright_file = self.read("usr/share/doc/yubikao/copyright")
        self.assertRegex(copyright_file, r"^Format: https://www\.debian\.org/doc/"
                                         r"packaging-manuals/copyright-format/1\.0/\n")
        self.assertRegex(copyright_file, r"\nFiles: \*\nCopyright: 2026 The Yubikao authors\n"
                                         r"License: Expat\n")
        with open(os.path.join(self.source_dir, "LICENSE"), encoding="utf-8") as file:
            licence = file.read()
        # The permission notice, word for word; the copyright file's lines are indented and its
        # empty lines are single dots.
        notice = licence[licence.index("Permission is hereby granted"):]
        text = copyright_file.split("\nLicense: Expat\n")[-1].replace("\n .\n", "\n\n")
        self.assertEqual(words(text), words(notice))

    def test_source_package_holds_the_files_of_the_work_tree(self):
        with tempfile.TemporaryDirectory(prefix="yubikao-source-") as folder:
            unpacked = os.path.join(folder, "yubikao")
            run("dpkg-source", "--extract", the_source_package(self.folder), unpacked)
            found = sorted(os.path.relpath(os.path.join(parent, name), unpacked)
                           for parent, _, names in os.walk(unpacked) for name in names)
        listed = run("git", "-C", self.source_dir, "ls-files", "-z", "--cached", "--others",
                     "--exclude-standard").split("\0")
        # What git ignores stays out, and so do git's own files (.gitignore, .gitattributes),
        # which dpkg-source leaves out wherever they are.
        expected = sorted(name for name in listed
                          if name and os.path.basename(name) not in (".gitignore", ".gitattributes")
                          and os.path.lexists(os.path.join(self.source_dir, name)))
        self.assertEqual(found, expected)


if __name__ == "__main__":
    DebPackageTest.folder, DebPackageTest.source_dir, DebPackageTest.version = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
