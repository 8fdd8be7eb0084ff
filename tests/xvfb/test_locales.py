"""The game on a Japanese desktop: the same faces and the same pixels in every locale, and with
other Japanese faces installed beside IPA's."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from renamed_face import renamed_face
from xsession import PATIENCE, XSession, screenshot, wait_until

PROGRAM = os.environ["YUBIKAO_PROGRAM"]

# Every variable that can choose a locale is set, so the machine's own settings do not leak in;
# an empty one counts as unset.
UNSET = {name: "" for name in ("LC_ALL", "LANGUAGE", "LC_MESSAGES", "LC_CTYPE")}
LOCALES = {
    "C": dict(UNSET, LANG="C"),
    "ja_JP.UTF-8": dict(UNSET, LANG="ja_JP.UTF-8"),
    "LC_CTYPE=ja_JP.UTF-8": dict(UNSET, LANG="C", LC_CTYPE="ja_JP.UTF-8"),
    # LC_ALL overrides the rest, as Qt reads them again when it starts.
    "LC_ALL=C": dict(UNSET, LANG="ja_JP.UTF-8", LC_ALL="C"),
}
# Faces that fontconfig takes for other Japanese faces the game knows, listed after IPA's among
# its candidates (DejaVu's Latin faces under their names): installed beside IPA's, they change
# nothing.
OTHER_JAPANESE_FACES = {"DejaVuSans.ttf": "Noto Sans CJK JP", "DejaVuSerif.ttf": "Noto Serif CJK JP"}
DEJAVU = "/usr/share/fonts/truetype/dejavu"
FONT_CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><include>/etc/fonts/fonts.conf</include><dir>{faces}</dir><cachedir>{cache}</cachedir>
</fontconfig>
"""


def with_other_japanese_faces(folder):
    """A font configuration of the machine's fonts and the other Japanese faces."""
    faces = os.path.join(folder, "faces")
    os.mkdir(faces)
    for source, family in OTHER_JAPANESE_FACES.items():
        renamed_face(os.path.join(DEJAVU, source), os.path.join(faces, source), family)
    config = os.path.join(folder, "fonts.conf")
    with open(config, "w") as file:
        file.write(FONT_CONFIG.format(faces=faces, cache=os.path.join(folder, "cache")))
    return config


def japanese_locale_installed():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return any(name.lower().replace("-", "") == "ja_jp.utf8" for name in names)


def changed_screen(session, before, name):
    """The first screenshot in which the rules, open below the menu bar, cover a row of the
    client area, and which the next screenshot shows again: the menu drawn whole."""
    row = 200
    shots = [None, None]  # the last two

    def changed():
        shots[:] = [shots[-1], screenshot(session.env["DISPLAY"], name)]
        last, seen = shots
        return (seen if seen.row_bytes(row) != before.row_bytes(row) and last and
                seen.same_pixels(last) else None)
    return wait_until(changed, PATIENCE, "the rules to open after F10, and be drawn whole",
                      seen=lambda: f"the last screenshot is {shots[-1].path}")


class LocalesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not japanese_locale_installed():
            raise AssertionError("the locale ja_JP.UTF-8 is not generated: scripts/install-deps "
                                 "--tests makes it")
        cls.folder = tempfile.mkdtemp(prefix="yubikao-faces-")
        cases = dict(LOCALES)
        cases["other Japanese faces installed"] = dict(
            UNSET, LANG="C", FONTCONFIG_FILE=with_other_japanese_faces(cls.folder))
        cls.seen = {}
        for name, variables in cases.items():
            with XSession(PROGRAM, env=variables) as session:
                shot = name.replace("=", "-").replace(" ", "-")
                start = screenshot(session.env["DISPLAY"], f"start-{shot}")
                session.keys("key F10")
                rules = changed_screen(session, start, f"rules-{shot}")
                session.keys("key Escape")
                cls.seen[name] = (start, rules, session.program_output())

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_locale_draws_the_same_pixels(self):
        start_c, rules_c, _ = self.seen["C"]
        for name, (start, rules, _output) in self.seen.items():
            with self.subTest(locale=name):
                self.assertTrue(start.same_pixels(start_c),
                                f"the window at start-up differs from LANG=C: {start.path}")
                self.assertTrue(rules.same_pixels(rules_c),
                                f"the open rules differ from LANG=C: {rules.path}")

    def test_nothing_is_printed(self):
        for name, (_start, _rules, output) in self.seen.items():
            with self.subTest(locale=name):
                self.assertEqual(output, "")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
