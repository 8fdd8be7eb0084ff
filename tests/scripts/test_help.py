"""Every script in scripts/ answers --help and -h at once, and turns down what it does not know.

Help is printed and the script exits 0 with nothing installed or built; an unknown argument
prints the usage and exits 2. Stand-ins for the tools that install and build, first on PATH,
tell whether a script reached for any of them.
"""

import os
import shutil
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb"))
from waits import run_to_the_end  # noqa: E402

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
# What installing or building reaches for first.
BUSY_TOOLS = ("apt-get", "sudo", "dpkg-query", "localedef", "cmake", "ctest",
              "cpack", "make", "c++", "g++", "gcc", "ninja", "dpkg-buildpackage", "dpkg-deb",
              "lintian", "wine", "wineboot", "x86_64-w64-mingw32-g++")


class ScriptHelpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="yubikao-help-")
        cls.calls = os.path.join(cls.folder, "calls")
        stand_ins = os.path.join(cls.folder, "bin")
        os.mkdir(stand_ins)
        for tool in BUSY_TOOLS:
            path = os.path.join(stand_ins, tool)
            with open(path, "w") as script:
                script.write(f'#!/bin/sh\necho "{tool} $*" >> "{cls.calls}"\nexit 1\n')
            os.chmod(path, stat.S_IRWXU)
        cls.env = dict(os.environ, PATH=stand_ins + os.pathsep + os.environ["PATH"])
        cls.scripts = sorted(name for name in os.listdir(SCRIPTS)
                             if os.access(os.path.join(SCRIPTS, name), os.X_OK))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def run_script(self, name, argument):
        if os.path.exists(self.calls):
            os.remove(self.calls)
        result = run_to_the_end([os.path.join(SCRIPTS, name), argument],
                                f"scripts/{name} {argument} to end", env=self.env,
                                capture_output=True, text=True)
        called = open(self.calls).read() if os.path.exists(self.calls) else ""
        return result, called

    def test_help_is_printed_at_once(self):
        self.assertIn("test", self.scripts)
        for name in self.scripts:
            for argument in ("--help", "-h"):
                with self.subTest(script=name, argument=argument):
                    result, called = self.run_script(name, argument)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertTrue(result.stdout.startswith(f"usage: scripts/{name}"),
                                    result.stdout)
                    self.assertEqual(called, "", "it began to install or build")

    def test_an_unknown_argument_is_an_error(self):
        for name in self.scripts:
            with self.subTest(script=name):
                result, called = self.run_script(name, "--no-such-option")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(f"usage: scripts/{name}", result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(called, "", "it began to install or build")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
