"""Debian's own checker finds nothing to say about the package that scripts/package made: no
error, warning or info, and nothing overridden. Its pedantic notes are printed, and pass.

lintian.py PACKAGE-FOLDER
"""

import re
import subprocess
import sys
import unittest

from package_layout import require_tools, the_package

# A tag line: "E: yubikao: no-copyright-file", "P: yubikao: some-note [usr/games/yubikao]".
TAG = re.compile(r"^([EWIPXO]): \S+: .*$", re.MULTILINE)


class LintianTest(unittest.TestCase):
    folder = None

    def test_no_error_warning_or_info(self):
        require_tools(("lintian", "lintian"))
        result = subprocess.run(
            ["lintian", "--pedantic", "--display-info", "--show-overrides",
             "--no-tag-display-limit", "--fail-on", "error,warning,info",
             the_package(self.folder)],
            capture_output=True, text=True)
        tags = [(match.group(1), match.group(0)) for match in TAG.finditer(result.stdout)]
        print("\n".join(line for _, line in tags) or "lintian: no tags")
        # O: a tag that an override hid, which the package must not need.
        faults = [line for kind, line in tags if kind != "P"]
        self.assertEqual(faults, [], "lintian found fault")
        self.assertEqual(result.returncode, 0, "lintian failed:\n" + result.stdout + result.stderr)


if __name__ == "__main__":
    LintianTest.folder = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
