"""The scripts that build into a folder given on their command line take it as its user means
it: a relative folder lies in the folder the script is run from, not in the clone.

Each script runs from a scratch folder with a relative folder, up to its first build step, and
builds nothing: stand-ins first on PATH answer what it asks of the machine (every package
installed, the versions, a Windows Qt cached whole) and record the build step, where it runs and
what it is given, which then fails and so ends the script.
"""

import os
import shutil
import stat
import sys
import tempfile
import unittest
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb"))
from waits import run_to_the_end  # noqa: E402

CLONE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCRIPTS = os.path.join(CLONE, "scripts")
QT_VERSION = "6.4.2+dfsg-10"
STAND_INS = {
    "dpkg-query": f'case "$*" in *Status*) printf installed ;; *) printf {QT_VERSION} ;; esac',
    "dpkg-architecture": "echo x86_64-linux-gnu",
    "dpkg-buildflags": "true",
    "dpkg-parsechangelog": "echo 1.00",
    # Every sum is the same, and every check passes: the cached Windows Qt is whole.
    "sha256sum": 'case "$*" in *--check*) exit 0 ;; esac; cat >/dev/null; echo "0000000000000000  -"',
    # Where the build step runs, then what it is given.
    "cmake": 'printf "%s\\n" "$PWD" "$*" >>"$CALLS"; exit 1',
    "dpkg-buildpackage": 'printf "%s\\n" "$PWD" "$*" >>"$CALLS"; exit 1',
    "apt-get": "exit 1",
    "sudo": "exit 1",
}
# Where scripts/package-windows finds that Windows Qt, by the upstream version and sum above.
CACHED_QT = "qt6-base-6.4.2-x86_64-w64-mingw32-000000000000"


class FolderArgumentTest(unittest.TestCase):
    def setUp(self):
        self.scratch = os.path.realpath(tempfile.mkdtemp(prefix="yubikao-folder-"))
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        stand_ins = os.path.join(self.scratch, "bin")
        os.mkdir(stand_ins)
        for tool, script in STAND_INS.items():
            path = os.path.join(stand_ins, tool)
            with open(path, "w") as file:
                file.write(f"#!/bin/sh\n{script}\n")
            os.chmod(path, stat.S_IRWXU)
        cache = os.path.join(self.scratch, "cache")
        os.makedirs(os.path.join(cache, CACHED_QT))
        open(os.path.join(cache, CACHED_QT, ".complete"), "w").close()
        self.calls = os.path.join(self.scratch, "calls")
        self.env = dict(os.environ, PATH=stand_ins + os.pathsep + os.environ["PATH"],
                        CALLS=self.calls, YUBIKAO_CACHE=cache, SOURCE_DATE_EPOCH="0")
        self.caller = os.path.join(self.scratch, "elsewhere")
        os.mkdir(self.caller)

    def test_a_relative_folder_lies_where_the_script_is_run(self):
        # A name of its own: a script that took it in the clone must not meet anything there.
        folder = f"yubikao-test-{uuid.uuid4().hex[:8]}"
        in_the_clone = os.path.join(CLONE, folder)
        self.addCleanup(shutil.rmtree, in_the_clone, ignore_errors=True)
        wanted = os.path.join(self.caller, folder)
        for name in ("build", "build-and-test", "package", "package-windows"):
            with self.subTest(script=name):
                if os.path.exists(self.calls):
                    os.remove(self.calls)
                shutil.rmtree(in_the_clone, ignore_errors=True)
                result = run_to_the_end([os.path.join(SCRIPTS, name), folder],
                                        f"scripts/{name} to reach its first build step",
                                        cwd=self.caller, env=self.env, capture_output=True,
                                        text=True)
                self.assertTrue(os.path.exists(self.calls),
                                "it reached no build step:\n" + result.stderr)
                with open(self.calls) as calls:
                    where, given = calls.readline().rstrip("\n"), calls.readline().split()
                # It runs in the folder, or is told to build there.
                self.assertTrue(where.startswith(wanted + os.sep) or wanted in given,
                                f"the first build step runs in {where}, given {given}")
                self.assertFalse(os.path.exists(in_the_clone), "it made the folder in the clone")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
