"""scripts/package makes the packages in the folder it is given, running the game's unit tests on
the way, and leaves nothing behind in the clone or beside it: dpkg-buildpackage builds inside the
source tree (obj-*, debian/yubikao ...) and writes its packages into the folder above it.

package_build.py SOURCE-DIR PACKAGE-FOLDER
"""

import os
import re
import subprocess
import sys
import unittest

# What dpkg-buildpackage writes beside the tree it builds.
OUTPUT_PREFIXES = ("yubikao_", "yubikao-dbgsym_")
# What the runs beside this one make in the clone, as git status shows what it ignores: a build
# folder at the clone's top, and Python's bytecode beside the test scripts it runs.
OTHER_RUNS = re.compile(r"!! (build[^/]*|.*/__pycache__)/")


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


class PackageBuildTest(unittest.TestCase):
    source_dir, folder = None, None
    maxDiff = None

    def state(self):
        """The clone's files as git sees them, ignored ones too, and the packages beside it; but
        what the runs beside this one (the Debian 13 system's, at the same time) make."""
        status = run("git", "-C", self.source_dir, "status", "--porcelain", "--ignored")
        files = [line for line in status.splitlines() if not OTHER_RUNS.fullmatch(line)]
        parent = os.path.dirname(os.path.abspath(self.source_dir))
        beside = sorted(name for name in os.listdir(parent) if name.startswith(OUTPUT_PREFIXES))
        return files, beside

    def test_packages_in_the_folder_and_nothing_elsewhere(self):
        before = self.state()
        result = subprocess.run([os.path.join(self.source_dir, "scripts", "package"), self.folder],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual(result.returncode, 0, "scripts/package failed:\n" + result.stderr[-5000:])
        # dh_auto_test ran the unit tests, and every one passed.
        ran = re.findall(r"^100% tests passed, 0 tests failed out of (\d+)$", result.stderr, re.M)
        self.assertTrue(ran and int(ran[-1]) > 0,
                        "the package build ran no test:\n" + result.stderr[-5000:])
        # Its last line is the package's path.
        deb = result.stdout.splitlines()[-1]
        self.assertEqual(os.path.dirname(deb), os.path.abspath(self.folder))
        self.assertTrue(os.path.isfile(deb), f"{deb} is not there")
        self.assertEqual(self.state(), before, "the build left files in the clone or beside it")


if __name__ == "__main__":
    PackageBuildTest.source_dir, PackageBuildTest.folder = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
