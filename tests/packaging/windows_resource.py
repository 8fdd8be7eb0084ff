"""The Windows resource script compiles with the MinGW resource compiler, and the compiled
resources hold the version record and the program's icon as they must be.

windows_resource.py C-PREPROCESSOR-COMPILER RC-FILE ICO-FILE
Exits with 77 (skipped) when x86_64-w64-mingw32-windres is missing.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

from package_layout import Checks

compiler, rc_file, ico_file = sys.argv[1:]
WINDRES = "x86_64-w64-mingw32-windres"
RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
JAPANESE = 0x0411

windres = shutil.which(WINDRES)
if not windres:
    print(f"{WINDRES} is missing: install the Debian package binutils-mingw-w64-x86-64 "
          "(scripts/install-deps --tests does it); skipped")
    sys.exit(77)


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


checks = Checks()
with tempfile.TemporaryDirectory(prefix="yubikao-rc-") as folder:
    res_file = os.path.join(folder, "yubikao.res")
    # windres preprocesses with the target's gcc by default; the host compiler does as well.
    command = [windres, f"--preprocessor={compiler}", "--preprocessor-arg=-E",
               "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED",
               "--input-format=rc", "--output-format=res", rc_file, res_file]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{WINDRES} failed:\n{result.stdout}{result.stderr}")
    with open(res_file, "rb") as res:
        compiled = res.read()

# The version record, every string in the Japanese block of code page 1200.
checks.expect("ユビカオ".encode("utf-16-le") in compiled, "no UTF-16LE ユビカオ in the resources")
entries = resources(compiled)
checks.expect((RT_VERSION, 1) in entries, "no version record VS_VERSION_INFO")
if (RT_VERSION, 1) in entries:
    language, body = entries[(RT_VERSION, 1)]
    checks.equal(language, JAPANESE, "language of the version record")
    (key, fixed, children), _ = version_node(body)
    checks.equal(key, "VS_VERSION_INFO", "root key of the version record")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    checks.equal(signature, 0xFEEF04BD, "VS_FIXEDFILEINFO signature")
    checks.equal((file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF), (1, 0, 0, 0),
                 "FILEVERSION")
    checks.equal((product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16, product_ls & 0xFFFF),
                 (1, 0, 0, 0), "PRODUCTVERSION")
    blocks = {child[0]: child for child in children}
    string_tables = {table[0]: table for table in blocks.get("StringFileInfo", ("", b"", []))[2]}
    checks.equal(sorted(string_tables), ["041104B0"], "blocks of StringFileInfo")
    strings = {name: value for name, value, _ in string_tables.get("041104B0", ("", "", []))[2]}
    for name, value in (("FileVersion", "1.00"), ("ProductVersion", "1.00"),
                        ("InternalName", "ユビカオ"), ("OriginalFilename", "ユビカオ.Exe"),
                        ("ProductName", "ユビカオ")):
        checks.equal(strings.get(name), value, name)
    checks.expect(strings.get("FileDescription"), "no FileDescription")
    translations = {name: value for name, value, _ in blocks.get("VarFileInfo", ("", b"", []))[2]}
    checks.equal(translations.get("Translation"), struct.pack("<HH", JAPANESE, 1200),
                 "VarFileInfo Translation")

# The icon: the images of assets/icon/yubikao.ico, in order, under the name Qt looks for.
with open(ico_file, "rb") as ico:
    icon = ico.read()
count = struct.unpack_from("<H", icon, 4)[0]
images = []
for index in range(count):
    size, offset = struct.unpack_from("<II", icon, 6 + 16 * index + 8)
    images.append(icon[offset:offset + size])
checks.expect((RT_GROUP_ICON, "IDI_ICON1") in entries, "no icon group named IDI_ICON1")
if (RT_GROUP_ICON, "IDI_ICON1") in entries:
    _, group = entries[(RT_GROUP_ICON, "IDI_ICON1")]
    ids = [struct.unpack_from("<H", group, 6 + 14 * index + 12)[0]
           for index in range(struct.unpack_from("<H", group, 4)[0])]
    compiled_images = [entries.get((RT_ICON, id_), (0, b""))[1] for id_ in ids]
    checks.equal(len(compiled_images), len(images), "number of icon images")
    for index, (compiled_image, image) in enumerate(zip(compiled_images, images)):
        checks.expect(compiled_image == image, f"icon image {index} differs from {ico_file}")
for (type_, name), (language, _) in entries.items():
    checks.equal(language, JAPANESE, f"language of resource {type_}/{name}")

checks.finish()
