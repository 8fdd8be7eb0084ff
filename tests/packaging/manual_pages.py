"""The manual pages, English and Japanese: man renders each without a warning and lexgrog reads
its whatis line, as lintian checks them in the package; and the Japanese page says what the
English one does: the same sections, keys, variables, exit statuses and other pages.

manual_pages.py ENGLISH-PAGE JAPANESE-PAGE
"""

import os
import re
import subprocess
import sys
import unittest

from package_layout import require_tools

# As lintian runs them, but on a terminal's 80 columns, where a Japanese line is harder to break.
ENVIRONMENT = {"PATH": os.environ["PATH"], "LC_ALL": "C.UTF-8", "MANROFFSEQ": "",
               "MANWIDTH": "80"}


def arguments(line):
    return [word.strip('"') for word in re.findall(r'"[^"]*"|\S+', line)]


def outline(page):
    """What a translation keeps: the .TH line but for its section's name, the sections and
    subsections, how many tagged paragraphs there are, and every word set in bold (.B sets all
    its arguments in bold, .BR every other one), which names keys, variables, values and pages."""
    with open(page, encoding="utf-8") as file:
        lines = file.read().splitlines()
    title = arguments(lines[0])[:-1]
    headings = [line.split()[0] for line in lines if line.startswith((".SH", ".SS"))]
    tagged = lines.count(".TP")
    bold = []
    for line in lines:
        macro, *words = arguments(line) or [""]
        bold += words if macro == ".B" else words[::2] if macro == ".BR" else []
    return title, headings, tagged, bold


class ManualPagesTest(unittest.TestCase):
    pages = {}

    def test_man_renders_each_without_a_warning(self):
        require_tools(("man", "man-db"))
        for language, page in self.pages.items():
            with self.subTest(language=language):
                result = subprocess.run(
                    ["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                    env=ENVIRONMENT, capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")

    def test_lexgrog_reads_the_whatis_line(self):
        require_tools(("lexgrog", "man-db"))
        for language, page in self.pages.items():
            with self.subTest(language=language):
                result = subprocess.run(["lexgrog", page], env=ENVIRONMENT,
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertRegex(result.stdout, r': "yubikao - \S.*"\n$')

    def test_the_japanese_page_says_what_the_english_one_does(self):
        english, japanese = outline(self.pages["en"]), outline(self.pages["ja"])
        self.assertGreater(len(english[3]), 20, "too few bold words found in the English page")
        self.assertEqual(japanese, english)


if __name__ == "__main__":
    ManualPagesTest.pages = dict(zip(("en", "ja"), sys.argv[1:]))
    unittest.main(argv=sys.argv[:1], verbosity=2)
