"""The Windows resource script compiles with the MinGW resource compiler, and the compiled
resources hold the version record and the program's icon as they must be.

windows_resource.py C-PREPROCESSOR-COMPILER RC-FILE ICO-FILE VERSION
Exits with 77 (skipped) when x86_64-w64-mingw32-windres is missing.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

WINDRES = "x86_64-w64-mingw32-windres"
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
JAPANESE = 0x0411
SKIPPED = 77


def align4(offset):
    return (offset + 3) & ~3


def utf16_string(data, offset):
    """A NUL-terminated UTF-16LE string and the offset after its NUL."""
    end = offset
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def resources(data):
    """The entries of a .res file: {(type, name): (language, bytes)}."""
    found, offset = {}, 0
    while offset < len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        names, cursor = [], offset + 8
        for _ in range(2):
            if data[cursor:cursor + 2] == b"\xff\xff":
                names.append(struct.unpack_from("<H", data, cursor + 2)[0])
                cursor += 4
            else:
                name, cursor = utf16_string(data, cursor)
                names.append(name)
        language = struct.unpack_from("<H", data, align4(cursor) + 6)[0]
        body = data[offset + header_size:offset + header_size + data_size]
        if names != [0, 0]:  # the empty entry that opens every .res file
            found[tuple(names)] = (language, body)
        offset = align4(offset + header_size + data_size)
    return found


def version_node(data, offset=0):
    """One node of VS_VERSIONINFO: (key, value, children), and the offset of its end."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key, cursor = utf16_string(data, offset + 6)
    cursor = align4(cursor)
    size = value_length * 2 if is_text else value_length
    value = data[cursor:cursor + size]
    if is_text:
        value = value.decode("utf-16-le").split("\0")[0]
    cursor = align4(cursor + size)
    children = []
    while cursor < end:
        child, cursor = version_node(data, cursor)
        children.append(child)
        cursor = align4(cursor)
    return (key, value, children), end


def version_numbers(most_significant, least_significant):
    return (most_significant >> 16, most_significant & 0xFFFF,
            least_significant >> 16, least_significant & 0xFFFF)


class WindowsResourceTest(unittest.TestCase):
    compiler, rc_file, ico_file, version = None, None, None, None

    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory(prefix="yubikao-rc-") as folder:
            res_file = os.path.join(folder, "yubikao.res")
            # windres preprocesses with the target's gcc by default; the host compiler does too.
            command = [shutil.which(WINDRES), f"--preprocessor={cls.compiler}",
                       "--preprocessor-arg=-E", "--preprocessor-arg=-xc",
                       "--preprocessor-arg=-DRC_INVOKED", "--input-format=rc",
                       "--output-format=res", cls.rc_file, res_file]
            result = subprocess.run(command, capture_output=True, text=True)
            if result.returncode != 0:
                raise AssertionError(f"{WINDRES} failed:\n{result.stdout}{result.stderr}")
            with open(res_file, "rb") as res:
                cls.compiled = res.read()
        cls.entries = resources(cls.compiled)

    def entry(self, type_, name):
        self.assertTrue((type_, name) in self.entries,
                        f"no resource {type_}/{name}; there are {list(self.entries)}")
        return self.entries[(type_, name)]

    def version_record(self):
        """The fixed part of VS_VERSION_INFO, and its blocks by key."""
        _, body = self.entry(RT_VERSION, 1)
        (key, fixed, children), _ = version_node(body)
        self.assertEqual(key, "VS_VERSION_INFO", "root key of the version record")
        return fixed, {child[0]: child for child in children}

    def test_every_resource_is_japanese(self):
        for (type_, name), (language, _) in self.entries.items():
            with self.subTest(resource=f"{type_}/{name}"):
                self.assertEqual(language, JAPANESE)

    def test_fixed_version_is_the_projects(self):
        fixed, _ = self.version_record()
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
        self.assertEqual(signature, 0xFEEF04BD, "VS_FIXEDFILEINFO signature")
        # 1.00 is 1, 0, 0, 0.
        numbers = tuple(int(part) for part in self.version.split(".")) + (0, 0)
        self.assertEqual(version_numbers(file_ms, file_ls), numbers, "FILEVERSION")
        self.assertEqual(version_numbers(product_ms, product_ls), numbers, "PRODUCTVERSION")

    def test_version_strings_in_the_japanese_block_of_code_page_1200(self):
        self.assertIn("ユビカオ".encode("utf-16-le"), self.compiled,
                      "no UTF-16LE ユビカオ in the resources")
        _, blocks = self.version_record()
        string_tables = {table[0]: table
                         for table in blocks.get("StringFileInfo", ("", b"", []))[2]}
        self.assertEqual(sorted(string_tables), ["041104B0"], "blocks of StringFileInfo")
        strings = {name: value for name, value, _ in string_tables["041104B0"][2]}
        for name, value in (("FileVersion", self.version), ("ProductVersion", self.version),
                            ("InternalName", "ユビカオ"), ("OriginalFilename", "ユビカオ.Exe"),
                            ("ProductName", "ユビカオ")):
            with self.subTest(string=name):
                self.assertEqual(strings.get(name), value)
        self.assertTrue(strings.get("FileDescription"), "no FileDescription")
        translations = {name: value
                        for name, value, _ in blocks.get("VarFileInfo", ("", b"", []))[2]}
        self.assertEqual(translations.get("Translation"), struct.pack("<HH", JAPANESE, 1200),
                         "VarFileInfo Translation")

    def test_icon_is_the_committed_ico_under_the_name_qt_looks_for(self):
        with open(self.ico_file, "rb") as ico:
            icon = ico.read()
        images = []
        for index in range(struct.unpack_from("<H", icon, 4)[0]):
            size, offset = struct.unpack_from("<II", icon, 6 + 16 * index + 8)
            images.append(icon[offset:offset + size])
        _, group = self.entry(RT_GROUP_ICON, "IDI_ICON1")
        ids = [struct.unpack_from("<H", group, 6 + 14 * index + 12)[0]
               for index in range(struct.unpack_from("<H", group, 4)[0])]
        compiled_images = [self.entries.get((RT_ICON, id_), (0, b""))[1] for id_ in ids]
        self.assertEqual(len(compiled_images), len(images), "number of icon images")
        for index, (compiled_image, image) in enumerate(zip(compiled_images, images)):
            with self.subTest(image=index):
                self.assertTrue(compiled_image == image,
                                f"icon image {index} differs from {self.ico_file}")


if __name__ == "__main__":
    if not shutil.which(WINDRES):
        print(f"{WINDRES} is missing: install the Debian package binutils-mingw-w64-x86-64 "
              "(scripts/install-deps --tests does it); skipped")
        sys.exit(SKIPPED)
    (WindowsResourceTest.compiler, WindowsResourceTest.rc_file, WindowsResourceTest.ico_file,
     WindowsResourceTest.version) = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
