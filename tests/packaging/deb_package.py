"""CPack makes the Debian package: its fields, its Depends and the files it installs under /usr.

deb_package.py CPACK CPACK-CONFIG VERSION
"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

from package_layout import INSTALLED_FILES, PROGRAM, require_tools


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


class DebPackageTest(unittest.TestCase):
    cpack, config, version = None, None, None

    @classmethod
    def setUpClass(cls):
        require_tools(("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"), ("file", "file"))
        folder = tempfile.TemporaryDirectory(prefix="yubikao-deb-")
        cls.addClassCleanup(folder.cleanup)
        result = subprocess.run([cls.cpack, "-G", "DEB", "--config", cls.config,
                                 "-B", folder.name], capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError("cpack failed:\n" + result.stdout + result.stderr)

        cls.architecture = run("dpkg", "--print-architecture").strip()
        packages = sorted(os.path.basename(path)
                          for path in glob.glob(os.path.join(folder.name, "*.deb")))
        expected_name = f"yubikao_{cls.version}_{cls.architecture}.deb"
        if packages != [expected_name]:
            raise AssertionError(f"CPack made {packages}, expected [{expected_name!r}]")
        cls.deb = os.path.join(folder.name, expected_name)
        cls.unpacked = os.path.join(folder.name, "unpacked")
        run("dpkg-deb", "--extract", cls.deb, cls.unpacked)
        # {path: mode} of every file the package holds, folders left out.
        cls.files = {}
        for line in run("dpkg-deb", "--contents", cls.deb).splitlines():
            mode, *_, path = line.split()
            if not mode.startswith("d"):
                cls.files[path] = mode

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).strip()

    def test_control_fields(self):
        for name, value in (("Package", "yubikao"), ("Version", self.version),
                            ("Architecture", self.architecture), ("Section", "games")):
            with self.subTest(field=name):
                self.assertEqual(self.field(name), value)
        self.assertRegex(self.field("Maintainer"), r"^.+ <[^@ ]+@[^@ ]+>$",
                         "Maintainer is not a name and address")
        self.assertIn("あっちむいてホイ", self.field("Description"),
                      "the Description has no Japanese text")

    def test_depends_on_the_shared_libraries_at_their_shlibs_versions(self):
        # The libraries come from dpkg-shlibdeps, with the versions their shlibs files ask for.
        depends = parse_depends(self.field("Depends"))
        for package in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libc6", "libstdc++6"):
            with self.subTest(package=package):
                self.assertIn(package, depends)
                self.assertRegex(depends[package] or "", r"^>=",
                                 "no version from dpkg-shlibdeps")

    def test_depends_on_the_japanese_fonts(self):
        depends = parse_depends(self.field("Depends"))
        for package in ("fonts-ipafont-gothic", "fonts-ipafont-mincho"):
            with self.subTest(package=package):
                self.assertIn(package, depends)

    def test_exactly_the_installed_files_under_usr(self):
        self.assertEqual(sorted(self.files), sorted("./usr/" + path for path in INSTALLED_FILES))

    def test_program_is_executable_and_stripped(self):
        self.assertEqual(self.files.get("./usr/" + PROGRAM), "-rwxr-xr-x",
                         f"mode of /usr/{PROGRAM}")
        program = os.path.join(self.unpacked, "usr", PROGRAM)
        self.assertTrue(os.path.isfile(program), f"/usr/{PROGRAM} is not in the package")
        description = run("file", "--brief", program)
        self.assertIn(", stripped", description, f"/usr/{PROGRAM} is not stripped")


if __name__ == "__main__":
    DebPackageTest.cpack, DebPackageTest.config, DebPackageTest.version = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
