"""The Windows zip: one folder with the program, exactly the DLLs it loads, the plugins and the
licences; and the program's own resources, read from the exe: the version record and the
committed icon, as the resource script tests check them on the compiled script."""

import codecs
import os
import re
import struct
import subprocess
import sys
import time
import unittest
import zipfile

import pefile

import windows_resource

ZIP = os.environ["YUBIKAO_WINDOWS_ZIP"]
ICO = os.environ["YUBIKAO_ICO"]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
VERSION = os.environ["YUBIKAO_VERSION"]
FOLDER = f"yubikao-{VERSION}-win64"
PLUGINS = ("platforms/qwindows.dll", "styles/qwindowsvistastyle.dll")
# How the read-me names the keys of the README's table, where it names them otherwise.
READ_ME_KEY_NAMES = {"Escape": ["Esc"], "Return": ["Enter"], "keypad Enter": ["Enter"],
                     "Alt (alone)": ["Alt"], "← ↑ → ↓": ["← ↑ → ↓", "Arrow keys"]}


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
        for name in ("yubikao.exe", *PLUGINS, "README.txt", "LICENSE.txt",
                     "licenses/Qt-LGPL-3.0.txt", "licenses/Qt-GPL-3.0.txt",
                     "licenses/Qt-copyright.txt", "licenses/Qt-SOURCE.txt"):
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


def last_commit_time():
    """The time scripts/package-windows dates everything by: SOURCE_DATE_EPOCH when it is set,
    else the last commit's."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"], check=True,
                              capture_output=True, text=True).stdout)


def extended_times(extra):
    """The Unix times in a zip entry's extended timestamp field (0x5455): the last change, and
    the last access and creation where they are given."""
    offset = 0
    while offset + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, offset)
        body = extra[offset + 4:offset + 4 + size]
        if tag == 0x5455 and body:
            return [stamp for (stamp,) in struct.iter_unpack("<i", body[1:1 + (size - 1) // 4 * 4])]
        offset += 4 + size
    return []


class SameZipFromTheSameCommitTest(unittest.TestCase):
    """The zip depends on the commit alone: nothing in it is dated by when the clone was checked
    out, built or packed, or in which time zone. (Two zips of one commit compared byte for byte
    are scripts/check-reproducible --windows; these checks are what a dropped setting breaks.)"""

    @classmethod
    def setUpClass(cls):
        cls.commit_time = last_commit_time()
        with zipfile.ZipFile(ZIP) as archive:
            cls.entries = archive.infolist()

    def test_every_entry_is_dated_by_the_commit_in_utc(self):
        year, month, day, hour, minute, second = time.gmtime(self.commit_time)[:6]
        in_utc = (year, month, day, hour, minute, second - second % 2)  # a zip counts 2 s
        for entry in self.entries:
            with self.subTest(entry=entry.filename):
                self.assertEqual(entry.date_time, in_utc,
                                 "not the last commit's time in UTC: was the zip made at "
                                 "another commit?")
                for stamp in extended_times(entry.extra):
                    self.assertEqual(stamp, self.commit_time)

    def test_the_entries_stand_in_the_order_of_their_names(self):
        # Whatever order the file system lists them in, so that the same commit makes the same
        # bytes wherever it is built.
        names = [entry.filename for entry in self.entries]
        self.assertEqual(names, sorted(names))

    def test_the_programs_headers_are_dated_by_the_commit_and_qts_by_its_source(self):
        qt_stamps = set()
        for name, data in FILES.items():
            if not name.endswith((".exe", ".dll")):
                continue
            stamp = pefile.PE(data=data, fast_load=True).FILE_HEADER.TimeDateStamp
            if name.split("/")[-1].startswith("Qt6") or name.endswith(PLUGINS):
                qt_stamps.add(stamp)  # Debian's last change to Qt's source
            else:
                with self.subTest(file=name):
                    self.assertEqual(stamp, self.commit_time)
        self.assertEqual(len(qt_stamps), 1, "Qt's DLLs are not all dated by one time")


class ReadMeTest(unittest.TestCase):
    """The read-me in the form Notepad reads on every Windows: UTF-8 with a byte order mark and
    CRLF line ends; Japanese first, then English, each telling the same things."""

    @classmethod
    def setUpClass(cls):
        cls.data = FILES[f"{FOLDER}/README.txt"]
        cls.text = cls.data.decode("utf-8-sig")

    def test_utf8_with_a_byte_order_mark_and_crlf_line_ends(self):
        self.assertTrue(self.data.startswith(codecs.BOM_UTF8))
        self.data.decode("utf-8")  # strict
        lines = self.data.split(b"\r\n")
        self.assertEqual(lines[-1], b"", "the last line has no CRLF")
        for number, line in enumerate(lines, 1):
            with self.subTest(line=number):
                self.assertNotIn(b"\n", line, "a line ends in LF alone")
                self.assertNotIn(b"\r", line, "a line ends in CR alone")

    def parts(self):
        japanese, english = self.text.split("\r\nYubikao", 1)
        return {"Japanese": japanese, "English": english}

    def test_every_key_the_readme_lists(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
            table = readme.read().split("\n## Keys\n", 1)[1].split("\n## ", 1)[0]
        keys = [key for row in re.findall(r"^\| ([^|]+?) \|", table, re.MULTILINE)[1:]
                for key in row.split(", ")]
        self.assertIn("Tab", keys)
        for language, part in self.parts().items():
            listed = next(paragraph for paragraph in part.split("\r\n\r\n")
                          if paragraph.startswith(("■ キー", "Keys")))
            for key in keys:
                with self.subTest(language=language, key=key):
                    names = READ_ME_KEY_NAMES.get(key, [key])
                    self.assertTrue(any(re.search(rf"(^|[ /]){re.escape(name)}( |$)", listed,
                                                  re.MULTILINE) for name in names), listed)

    def test_the_faces_named_as_the_game_names_them(self):
        for language, part in self.parts().items():
            for face in ("ＭＳ Ｐゴシック", "ＭＳ 明朝"):
                with self.subTest(language=language, face=face):
                    self.assertIn(face, part)

    def test_japanese_first_then_english_each_with_the_keys_and_what_to_do(self):
        japanese, english = self.text.split("\r\nYubikao", 1)
        self.assertRegex(japanese.splitlines()[0], "[ぁ-んァ-ン]")
        for part, says in (
                (japanese, ("勝負！", "Esc", "← ↑ → ↓", "F10", "Alt", "説明", "全部展開",
                            "platforms", "styles", "日本語補助フォント", "LICENSE.txt", "licenses")),
                (english, ("勝負！", "Esc", "Arrow keys", "F10", "Alt", "説明", "Unpack the whole zip",
                           "platforms", "styles", "Japanese Supplemental Fonts", "LICENSE.txt",
                           "licenses"))):
            for words in says:
                with self.subTest(words=words):
                    self.assertIn(words, part)
        self.assertNotIn("。", english, "a Japanese sentence in the English part")

    def test_every_file_and_folder_it_names_is_in_the_zip(self):
        self.assertIn(FOLDER, self.text)
        for name in set(re.findall(r"[\w\\-]+\.(?:exe|dll|txt)", self.text)):
            path = "/" + name.replace("\\", "/")
            with self.subTest(file=name):
                self.assertTrue(any(packed.endswith(path) for packed in FILES))
        for folder in ("platforms", "styles", "licenses"):
            with self.subTest(folder=folder):
                self.assertTrue(any(path.startswith(f"{FOLDER}/{folder}/") for path in FILES))


class ExeResourceTest(windows_resource.WindowsResourceTest):
    """The resource script's checks, on the resources inside yubikao.exe."""

    @classmethod
    def setUpClass(cls):
        cls.compiled = FILES[f"{FOLDER}/yubikao.exe"]
        cls.entries = resources(cls.compiled)
        cls.ico_file = ICO
        cls.version = VERSION

    def test_the_icon_has_three_images(self):
        _, group = self.entry(windows_resource.RT_GROUP_ICON, "IDI_ICON1")
        self.assertEqual(int.from_bytes(group[4:6], "little"), 3)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
