"""packaging/windows/InstallRuntimeDlls.cmake, on small programs cross-built here: it installs the
MinGW runtime DLLs a program loads, stripped, with their Debian packages' licences, passes over
Windows' own DLLs and the DLLs named as Qt's, and stops the install at any other DLL.

windows_runtime_dlls.py CMAKE INSTALL-SCRIPT
Exits with 77 (skipped) when MinGW-w64's g++ is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TRIPLET = "x86_64-w64-mingw32"
COMPILER = f"{TRIPLET}-g++-posix"
SKIPPED = 77


class RuntimeDllsTest(unittest.TestCase):
    cmake, script = None, None

    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory(prefix="yubikao-runtime-dlls-")
        cls.addClassCleanup(folder.cleanup)
        cls.folder = folder.name
        libgcc = subprocess.run([COMPILER, "-print-libgcc-file-name"], check=True,
                                capture_output=True, text=True).stdout.strip()
        cls.runtime_dirs = [os.path.dirname(libgcc), f"/usr/{TRIPLET}/lib"]
        # A DLL whose name has capitals, as Qt's have, and one that is nowhere to be found.
        cls.build("Fake6Core.dll", "extern \"C\" __declspec(dllexport) int fake() { return 1; }",
                  "-shared", "-Wl,--out-implib," + cls.path("libFake6Core.dll.a"))
        subprocess.run([f"{TRIPLET}-dlltool", "--input-def", cls.write("nowhere.def",
                        "LIBRARY nowhere.dll\nEXPORTS\nmissing\n"), "--output-lib",
                        cls.path("libnowhere.a")], check=True)
        cls.build("uses-the-runtime.exe",
                  "#include <iostream>\nint main() { std::cout << 1; }")
        cls.build("uses-qt.exe", "extern \"C\" int fake();\nint main() { return fake(); }",
                  cls.path("libFake6Core.dll.a"))
        cls.build("uses-a-stranger.exe",
                  "extern \"C\" int missing();\nint main() { return missing(); }",
                  cls.path("libnowhere.a"))

    @classmethod
    def path(cls, name):
        return os.path.join(cls.folder, name)

    @classmethod
    def write(cls, name, text):
        with open(cls.path(name), "w") as file:
            file.write(text)
        return cls.path(name)

    @classmethod
    def build(cls, name, source, *flags):
        source_file = cls.write(name + ".cpp", source)
        subprocess.run([COMPILER, "-o", cls.path(name), source_file, *flags], check=True)

    def install(self, program, qt_dlls=()):
        prefix = tempfile.mkdtemp(dir=self.folder)
        definitions = {"program": self.path(program),
                       "qt_dlls": ";".join(self.path(dll) for dll in qt_dlls),
                       "plugins": "", "folder": ".", "runtime_dirs": ";".join(self.runtime_dirs),
                       "objdump": f"{TRIPLET}-objdump", "strip": f"{TRIPLET}-strip",
                       "CMAKE_INSTALL_PREFIX": prefix}
        result = subprocess.run([self.cmake, *(f"-D{name}={value}"
                                               for name, value in definitions.items()),
                                 "-P", self.script], capture_output=True, text=True,
                                env=dict(os.environ, SOURCE_DATE_EPOCH="1700000000"))
        installed = sorted(os.path.relpath(os.path.join(folder, name), prefix)
                           for folder, _, names in os.walk(prefix) for name in names)
        return result, prefix, installed

    def test_the_runtime_dlls_go_in_stripped_with_their_licences(self):
        result, prefix, installed = self.install("uses-the-runtime.exe")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(installed, [
            "libgcc_s_seh-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll",
            "licenses/MinGW-gcc-mingw-w64-x86-64-posix-runtime-copyright.txt",
            "licenses/MinGW-mingw-w64-x86-64-dev-copyright.txt"])
        sections = subprocess.run([f"{TRIPLET}-objdump", "--section-headers",
                                   os.path.join(prefix, "libstdc++-6.dll")], check=True,
                                  capture_output=True, text=True).stdout
        self.assertNotIn(".debug_", sections)

    def test_qt_dlls_are_read_but_not_looked_up(self):
        result, _, installed = self.install("uses-qt.exe", qt_dlls=["Fake6Core.dll"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNotIn("Fake6Core.dll", installed)

    def test_a_dll_that_is_neither_mingws_nor_windows_stops_the_install(self):
        for program, qt_dlls, stranger in (("uses-a-stranger.exe", (), "nowhere.dll"),
                                           ("uses-qt.exe", (), "fake6core.dll")):
            with self.subTest(program=program):
                result, _, _ = self.install(program, qt_dlls)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(stranger, result.stderr)


if __name__ == "__main__":
    if not shutil.which(COMPILER):
        print(f"{COMPILER} is missing: install the Debian package g++-mingw-w64-x86-64-posix")
        sys.exit(SKIPPED)
    RuntimeDllsTest.cmake, RuntimeDllsTest.script = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
