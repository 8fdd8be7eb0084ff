"""Runs a validator on a packaging file: validate.py TOOL DEBIAN-PACKAGE ARGUMENT...

Fails when the tool is missing, exits non-zero, or reports anything at all: an error, a warning,
a hint (desktop-file-validate) or an info (appstreamcli); the files are ours and can be clean.
The one exception is a tag that a validator older than the file's form does not know yet.
"""

import re
import subprocess
import sys
import unittest

from package_layout import require_tools


def complaints(report):
    """The lines of a validator's report that find fault, however mildly."""
    return re.findall(r"^(?:.*\b(?:error|warning|hint):|\s*[EWI]: ).*$", report, re.MULTILINE)


def unknown_to_an_older_validator(tool):
    """What a validator older than the form our files take says of that form alone: AppStream
    1.0 names the developer in a <developer> tag (Debian 13's appstreamcli 1.0 calls the old
    <developer_name> deprecated), which AppStream 0.16 (Debian 12's) notes as an unknown tag."""
    if tool != "appstreamcli":
        return None
    version = subprocess.run([tool, "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.(\d+)", version)
    if found and (int(found.group(1)), int(found.group(2))) < (1, 0):
        return re.compile(r"^I: \S+:\d+: unknown-tag developer$")
    return None


class ComplaintsTest(unittest.TestCase):
    """Both validators can report a fault and still exit 0, so their lines must be recognised."""

    def test_lines_the_validators_write(self):
        for line, is_complaint in (
                ('yubikao.desktop: error: file contains key "Foo" in group "Desktop Entry"', True),
                ('yubikao.desktop: warning: key "Encoding" in group "Desktop Entry" is deprecated',
                 True),
                ('yubikao.desktop: hint: value item "KidsGame" in key "Categories" can be extended',
                 True),
                ("I: io.github.yubikao.yubikao:6: summary-has-dot-suffix", True),
                ("W: io.github.yubikao.yubikao:12: description-first-para-too-short", True),
                ("E: io.github.yubikao.yubikao:~: metadata-license-missing", True),
                ("✔ Validation was successful.", False),
                ("     .The traditional Japanese pointing game against the computer.", False)):
            with self.subTest(line=line):
                self.assertEqual(complaints(f"first line\n{line}\nlast line\n") == [line],
                                 is_complaint)


class ValidatorTest(unittest.TestCase):
    tool, package, arguments = None, None, []

    def test_reports_nothing(self):
        require_tools((self.tool, self.package))
        result = subprocess.run([self.tool, *self.arguments], capture_output=True, text=True)
        report = result.stdout + result.stderr
        print(report, end="")
        self.assertEqual(result.returncode, 0, f"{self.tool} failed:\n{report}")
        older = unknown_to_an_older_validator(self.tool)
        found = [line for line in complaints(report) if not (older and older.match(line))]
        self.assertEqual(found, [], f"{self.tool} found fault")


if __name__ == "__main__":
    ValidatorTest.tool, ValidatorTest.package, *ValidatorTest.arguments = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
