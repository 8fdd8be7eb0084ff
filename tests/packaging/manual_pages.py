"""The manual pages, English and Japanese: groff renders each without a warning at every width a
terminal may have, man shows each as a reader's locale gets it, the English page drops nothing
where Japanese cannot be shown, lexgrog reads the whatis lines as lintian does, and the Japanese
page says what the English one does: the same sections, keys, variables, exit statuses and
other pages.

manual_pages.py ENGLISH-PAGE JAPANESE-PAGE
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

from package_layout import require_tools

WIDTHS = range(40, 201)
# The terminals each page is read on, as man chooses groff's device by the locale: the English
# page in any locale, also where the character set is ASCII (LANG=C); the Japanese page in a
# Japanese locale, which is UTF-8.
DEVICES = {"en": ("ascii", "utf8"), "ja": ("utf8",)}
LOCALES = {"en": ("C", "C.UTF-8"), "ja": ("C.UTF-8", "ja_JP.UTF-8")}


def environment(locale, width):
    return {"PATH": os.environ["PATH"], "LANG": locale, "MANWIDTH": str(width), "MANROFFSEQ": ""}


def installed_locales():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return {name.lower().replace("-", "") for name in names}


def man(page, locale, width=80):
    """What man shows of page to a reader in locale on a terminal of width columns, with
    neither hyphenation nor justification, so that words stand whole; and what it warns of."""
    return subprocess.run(["man", "--warnings", "--nh", "--nj", "-l", page],
                          env=environment(locale, width), capture_output=True, text=True,
                          encoding="utf-8", errors="replace")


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

    def test_groff_warns_of_nothing_at_any_width(self):
        """Every width from 40 to 200 columns, in one run of groff each, through man's own steps
        (preconv, then groff with the man macros) and with every warning on."""
        require_tools(("preconv", "groff-base"), ("groff", "groff-base"))
        with tempfile.TemporaryDirectory(prefix="yubikao-man-") as folder:
            for language, page in self.pages.items():
                source = os.path.join(folder, f"{language}.man")
                with open(source, "w", encoding="utf-8") as converted:
                    subprocess.run(["preconv", "-e", "UTF-8", page], stdout=converted, check=True)
                every_width = os.path.join(folder, f"{language}-every-width.man")
                with open(every_width, "w", encoding="utf-8") as roff:
                    roff.writelines(f".nr LL {width}n\n.nr LT {width}n\n.so {source}\n"
                                    for width in WIDTHS)
                for device in DEVICES[language]:
                    with self.subTest(language=language, device=device):
                        result = subprocess.run(
                            ["groff", "-mandoc", f"-T{device}", "-ww", every_width],
                            capture_output=True, text=True, encoding="utf-8", errors="replace")
                        self.assertEqual(result.returncode, 0, result.stderr)
                        self.assertEqual(result.stderr.replace(source, page), "")

    def test_no_line_of_the_japanese_page_ends_in_an_opening_bracket(self):
        require_tools(("man", "man-db"))
        for width in WIDTHS:
            shown = man(self.pages["ja"], "ja_JP.UTF-8", width).stdout
            ends = [line for line in shown.splitlines() if line.rstrip().endswith(("「", "（"))]
            with self.subTest(width=width):
                self.assertEqual(ends, [])

    def test_man_shows_each_page_in_each_locale_without_a_warning(self):
        require_tools(("man", "man-db"))
        installed = installed_locales()
        for language, page in self.pages.items():
            for locale in LOCALES[language]:
                if locale.lower().replace("-", "") not in installed:
                    raise AssertionError(f"the locale {locale} is not generated: "
                                         "scripts/install-deps --tests makes it")
                with self.subTest(language=language, locale=locale):
                    result = man(page, locale)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stderr, "")
                    self.assertIn("yubikao", result.stdout)

    def test_the_english_page_drops_nothing_where_japanese_cannot_be_shown(self):
        """Under LANG=C each Japanese caption is told by how it reads, which the page gives
        beside the caption where Japanese can be shown."""
        require_tools(("man", "man-db"))
        shown, plain = (man(self.pages["en"], locale, 200) for locale in ("C.UTF-8", "C"))
        self.assertRegex(shown.stdout, r"「勝負！」", "no Japanese caption where it can be shown")
        self.assertRegex(plain.stdout, r"^[\x00-\x7f]*$", "LANG=C shows something not ASCII")
        self.assertEqual(sorted(set(re.findall(r"[A-Za-z0-9]+", plain.stdout))),
                         sorted(set(re.findall(r"[A-Za-z0-9]+", shown.stdout))),
                         "the words read under LANG=C differ from those under C.UTF-8")

    def test_no_space_joins_two_japanese_words(self):
        """Japanese has no spaces between words: a space between two Japanese characters is a
        join of two input lines that shows."""
        require_tools(("man", "man-db"))
        for language, page in self.pages.items():
            with self.subTest(language=language):
                japanese = "[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]"
                self.assertEqual(re.findall(f"{japanese} +{japanese}",
                                            man(page, "C.UTF-8", 200).stdout), [])

    def test_lexgrog_reads_the_whatis_line(self):
        require_tools(("lexgrog", "man-db"))
        for language, page in self.pages.items():
            with self.subTest(language=language):
                result = subprocess.run(["lexgrog", page], env=environment("C.UTF-8", 80),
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
