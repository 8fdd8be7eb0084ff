"""Debian's own checker finds nothing to say about the package that scripts/package made, and
no error or warning in its source package (whose infos and pedantic notes are printed). Nothing
may be overridden.

lintian.py PACKAGE-FOLDER
"""

import re
import subprocess
import sys
import unittest

from package_layout import require_tools, the_package, the_source_package

# A tag line: "E: yubikao: no-copyright-file", "P: yubikao source: some-note [debian/rules]".
TAG = re.compile(r"^([EWIPO]): \S+( source)?: .*$", re.MULTILINE)

# The source package follows the Debian policy of the newest release it is built on (Debian 13's
# 4.7.2). An older release's lintian knows only the policies up to its own (Debian 12's, 4.6.2)
# and warns of any newer one; that release cannot judge the claim, which the newer release's run
# checks.
NEWER_POLICY = re.compile(r"^W: \S+ source: newer-standards-version \S+ \(current is \S+\)$")

# What each may be told, by lintian's letter: the package nothing at all.
CHECKS = (
    ("package", the_package, "error,warning,info,pedantic", ""),
    ("source package", the_source_package, "error,warning", "IP"),
)


class LintianTest(unittest.TestCase):
    folder = None

    def test_nothing_found_that_is_not_allowed(self):
        require_tools(("lintian", "lintian"))
        for name, find, fail_on, allowed in CHECKS:
            with self.subTest(name):
                result = subprocess.run(
                    ["lintian", "--pedantic", "--display-info", "--show-overrides",
                     "--tag-display-limit", "0", "--fail-on", fail_on, find(self.folder)],
                    capture_output=True, text=True)
                tags = [(match.group(1), match.group(0)) for match in TAG.finditer(result.stdout)]
                print(f"lintian on the {name}:", "\n".join(line for _, line in tags) or "no tags")
                # O: a tag that an override hid, which the package must not need.
                newer_policy = [line for _, line in tags if NEWER_POLICY.match(line)]
                faults = [line for kind, line in tags
                          if kind not in allowed and line not in newer_policy]
                self.assertEqual(faults, [], "lintian found fault")
                # 2: a tag of a kind it was told to fail on, here only the newer policy's (1
                # would be a package it could not check).
                self.assertEqual(result.returncode, 2 if newer_policy else 0,
                                 "lintian failed:\n" + result.stdout + result.stderr)


if __name__ == "__main__":
    LintianTest.folder = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
