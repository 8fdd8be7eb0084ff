"""The Windows zip: one folder with the program, exactly the DLLs it loads, the plugins and the
licences; and the program's own resources, read from the exe: the version record and the
committed icon, as the resource script tests check them on the compiled script."""

import os
import sys
import unittest
import zipfile

import pefile

import windows_resource

ZIP = os.environ["YUBIKAO_WINDOWS_ZIP"]
ICO = os.environ["YUBIKAO_ICO"]
FOLDER = "yubikao-1.00-win64"
PLUGINS = ("platforms/qwindows.dll", "styles/qwindowsvistastyle.dll")


def read_zip():
    with zipfile.ZipFile(ZIP) as archive:
        return {name: archive.read(name) for name in archive.namelist() if not name.endswith("/")}


FILES = read_zip()


def imports(data):
    pe = pefile.PE(data=data, fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    return {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


def resources(data):
    """The exe's resources as a .res file lists them: {(type, name): (language, bytes)}."""
    pe = pefile.PE(data=data)
    found = {}
    for type_ in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in type_.directory.entries:
            for language in name.directory.entries:
                key = tuple(str(entry.name) if entry.name is not None else entry.id
                            for entry in (type_, name))
                rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                found[key] = (language.data.lang | language.data.sublang << 10,
                              pe.get_data(rva, size))
    return found


class ZipLayoutTest(unittest.TestCase):
    def test_one_folder_with_the_program_its_plugins_and_the_licences(self):
        self.assertEqual({name.split("/")[0] for name in FILES}, {FOLDER})
        for name in ("yubikao.exe", *PLUGINS, "LICENSE.txt", "licenses/Qt-LGPL-3.0.txt",
                     "licenses/Qt-GPL-3.0.txt", "licenses/Qt-copyright.txt",
                     "licenses/Qt-SOURCE.txt"):
            with self.subTest(file=name):
                self.assertIn(f"{FOLDER}/{name}", FILES)
        self.assertIn(b"MIT", FILES[f"{FOLDER}/LICENSE.txt"])
        source = FILES[f"{FOLDER}/licenses/Qt-SOURCE.txt"].decode()
        self.assertIn("qt6-base", source)
        self.assertIn("-DFEATURE_", source)
        # Each MinGW runtime DLL packed comes with the licence of the Debian package it is from.
        runtime_licences = [name for name in FILES if name.startswith(f"{FOLDER}/licenses/MinGW-")]
        self.assertTrue(runtime_licences)

    def test_exactly_the_dlls_the_program_and_its_plugins_load(self):
        packed = {name.split("/")[-1].lower(): data for name, data in FILES.items()
                  if name.count("/") == 1 and name.endswith(".dll")}
        loaded, pending = set(), ["yubikao.exe", *PLUGINS]
        unpacked_imports = set()
        while pending:
            name = pending.pop()
            data = FILES.get(f"{FOLDER}/{name}") or packed[name]
            for dll in imports(data):
                if dll in packed:
                    if dll not in loaded:
                        loaded.add(dll)
                        pending.append(dll)
                else:
                    unpacked_imports.add(dll)
        self.assertEqual(set(packed) - loaded, set(), "DLLs packed that nothing loads")
        self.assertIn("qt6widgets.dll", loaded)
        # What is left to Windows is Windows' own, not Qt's or the MinGW runtime's.
        self.assertEqual({dll for dll in unpacked_imports
                          if dll.startswith(("qt6", "lib"))}, set(), "DLLs missing")


class ExeResourceTest(windows_resource.WindowsResourceTest):
    """The resource script's checks, on the resources inside yubikao.exe."""

    @classmethod
    def setUpClass(cls):
        cls.compiled = FILES[f"{FOLDER}/yubikao.exe"]
        cls.entries = resources(cls.compiled)
        cls.ico_file = ICO

    def test_the_icon_has_three_images(self):
        _, group = self.entry(windows_resource.RT_GROUP_ICON, "IDI_ICON1")
        self.assertEqual(int.from_bytes(group[4:6], "little"), 3)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
