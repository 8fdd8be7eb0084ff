"""What the program says at start-up when something it needs is missing: one clear line each,
wherever it stands among what else is printed."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import unittest

from xsession import (PATIENCE, XSession, last_lines, run_to_the_end, screenshot, start_xvfb,
                      stop, wait_for_exit, wait_until)

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
UNLOADABLE_PLATFORMS = os.environ["YUBIKAO_UNLOADABLE_PLATFORMS"]
XCB_PLUGIN = os.environ["YUBIKAO_XCB_PLUGIN"]
# What chooses the platform and names the display.
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")

# Font configurations of a machine without some of the fonts: the Latin faces alone, or with
# one kind of Japanese face, or no font at all.
FONT_FOLDERS = {"Latin": ["/usr/share/fonts/truetype/dejavu"],
                "Latin and Gothic": ["/usr/share/fonts/truetype/dejavu",
                                     "/usr/share/fonts/opentype/ipafont-gothic"],
                "Latin and Mincho": ["/usr/share/fonts/truetype/dejavu",
                                     "/usr/share/fonts/opentype/ipafont-mincho"],
                "none": []}
FONT_CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>{dirs}<cachedir>{cache}</cachedir></fontconfig>
"""


def qt_said(line):
    """What the game's line quotes of Qt."""
    return line.split("; Qt said: ", 1)[1] if "; Qt said: " in line else ""


class StartUpMessagesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="yubikao-start-")
        runtime = os.path.join(self.folder, "xdg")
        os.mkdir(runtime, 0o700)
        self.env = {key: value for key, value in os.environ.items()
                    if key not in DISPLAY_VARIABLES}
        self.env["XDG_RUNTIME_DIR"] = runtime

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def start_failing(self, program=PROGRAM, **variables):
        result = run_to_the_end([program], "the game to end, as it cannot open its window",
                                env=dict(self.env, **variables), capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)  # an exit, not a signal or a core dump
        self.assertEqual(result.stdout, "")
        ours = [line for line in result.stderr.splitlines() if line.startswith("yubikao:")]
        self.assertEqual(len(ours), 1, result.stderr)
        return ours[0]

    def test_no_display_at_all(self):
        line = self.start_failing()
        self.assertRegex(line, r"^yubikao: cannot open the game window: no display is set "
                               r"\(DISPLAY and WAYLAND_DISPLAY are empty\); Qt said: \S")

    def test_a_display_that_cannot_be_reached_is_named_with_what_chose_it(self):
        line = self.start_failing(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="no-such-display")
        self.assertTrue(line.startswith(
            'yubikao: cannot open the game window: no window system could start (QT_QPA_PLATFORM '
            'is "wayland", WAYLAND_DISPLAY is "no-such-display", DISPLAY is not set); Qt said: '),
            line)
        self.assertIn('"wayland"', qt_said(line))

    def test_a_platform_that_is_not_installed_is_named_as_qt_names_it(self):
        line = self.start_failing(QT_QPA_PLATFORM="no-such-platform", DISPLAY=":0")
        self.assertTrue(line.startswith(
            'yubikao: cannot open the game window: no window system could start (QT_QPA_PLATFORM '
            'is "no-such-platform", WAYLAND_DISPLAY is not set, DISPLAY is ":0"); Qt said: '), line)
        self.assertIn('Could not find the Qt platform plugin "no-such-platform"', qt_said(line))

    def test_of_several_platforms_named_the_first_that_qt_tried_is_quoted(self):
        line = self.start_failing(QT_QPA_PLATFORM="no-such-first;no-such-second", DISPLAY=":0")
        said = qt_said(line)
        self.assertIn('"no-such-first"', said)
        self.assertNotIn("no-such-second", said)

    def test_a_platform_that_cannot_be_loaded_is_named(self):
        line = self.start_failing(QT_QPA_PLATFORM="unloadable", DISPLAY=":0",
                                  QT_QPA_PLATFORM_PLUGIN_PATH=UNLOADABLE_PLATFORMS)
        self.assertTrue(line.startswith(
            'yubikao: cannot open the game window: no window system could start (QT_QPA_PLATFORM '
            'is "unloadable", WAYLAND_DISPLAY is not set, DISPLAY is ":0"); Qt said: '), line)
        self.assertIn('platform plugin "unloadable"', qt_said(line))

    def game_with_platforms(self, *plugins):
        """The game copied beside a qt.conf whose plugin folder holds these platform plugins
        alone."""
        folder = os.path.join(self.folder, "game")
        platforms = os.path.join(folder, "plugins", "platforms")
        os.makedirs(platforms)
        for plugin in plugins:
            os.symlink(plugin, os.path.join(platforms, os.path.basename(plugin)))
        with open(os.path.join(folder, "qt.conf"), "w") as file:
            file.write("[Paths]\nPlugins = plugins\n")
        return shutil.copy(PROGRAM, folder)

    def refusing_xvfb(self):
        """A private Xvfb that lets no client in: it asks for a cookie that no client has."""
        def counted(data):
            return struct.pack(">H", len(data)) + data
        server_auth = os.path.join(self.folder, "server-auth")
        with open(server_auth, "wb") as file:  # one entry, for any address (FamilyWild)
            file.write(struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"") +
                       counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16)))
        server, name = start_xvfb("640x480x24", "-auth", server_auth)
        self.addCleanup(stop, [server])
        return name

    def test_an_x_display_refused_is_named_on_a_machine_without_wayland(self):
        # With WAYLAND_DISPLAY set Qt tries Wayland first; where its plugin is not installed it
        # goes on to X11, whose display lets it not in: both displays are named.
        program = self.game_with_platforms(XCB_PLUGIN)
        refusing = self.refusing_xvfb()
        line = self.start_failing(program, DISPLAY=refusing, WAYLAND_DISPLAY="wayland-0",
                                  XAUTHORITY=os.path.join(self.folder, "no-cookies"))
        self.assertTrue(line.startswith(
            'yubikao: cannot open the game window: no window system could start (WAYLAND_DISPLAY '
            f'is "wayland-0", DISPLAY is "{refusing}"); Qt said: '), line)

    def test_wayland_is_not_blamed_where_no_wayland_display_is_named(self):
        # Without a Wayland display or session Qt tries X11 alone, here without its plugin.
        program = self.game_with_platforms()
        line = self.start_failing(program, DISPLAY=":0")
        self.assertIn('platform plugin "xcb"', qt_said(line))
        self.assertNotIn("wayland", qt_said(line).lower())

    def start_playing(self, until, **variables):
        """Starts the game, reads its standard error up to the first line that until() accepts
        and ends it; returns whether it was still running then, and all it said."""
        game = subprocess.Popen([PROGRAM], stderr=subprocess.PIPE, encoding="utf-8",
                                errors="replace", env=dict(self.env, **variables))
        # A game that never says it is ended here, which ends the reading below.
        timed_out = threading.Event()
        watchdog = threading.Timer(PATIENCE, lambda: (timed_out.set(), game.terminate()))
        watchdog.start()
        lines = []
        try:
            for line in game.stderr:
                lines.append(line)
                if until(line):
                    break
            running = game.poll() is None and not timed_out.is_set()
        finally:
            watchdog.cancel()
            game.terminate()
            _, rest = wait_for_exit(game, "the game to end once it was told to")
        lines += rest.splitlines(keepends=True)
        said = "".join(lines)
        if timed_out.is_set():
            self.fail(f"timed out: waited {PATIENCE} s for the game to say the line the test "
                      f"waits for; it said:\n{last_lines(said)}")
        self.assertTrue(running, f"the game ended with status {game.returncode} before it said "
                                 f"the line the test waits for:\n" + said)
        return said

    def font_config(self, fonts):
        """A font configuration file with these fonts alone."""
        config = os.path.join(self.folder, f"fonts-{fonts.replace(' ', '-')}.conf")
        with open(config, "w") as file:
            file.write(FONT_CONFIG.format(
                dirs="".join(f"<dir>{folder}</dir>" for folder in FONT_FOLDERS[fonts]),
                cache=os.path.join(self.folder, "font-cache")))
        return config

    def test_missing_fonts_are_named_with_what_shows_instead_and_the_game_starts(self):
        for fonts, notice in (
                ("Latin", "no Japanese Gothic (ＭＳ Ｐゴシック or alike) or Mincho (ＭＳ 明朝 or "
                          "alike) face is installed, so the captions show as boxes; install the "
                          "Debian packages fonts-ipafont-gothic and fonts-ipafont-mincho"),
                ("Latin and Gothic", "no Japanese Mincho (ＭＳ 明朝 or alike) face is installed, "
                                     "so the call is drawn in the Gothic face; install the Debian "
                                     "package fonts-ipafont-mincho"),
                ("Latin and Mincho", "no Japanese Gothic (ＭＳ Ｐゴシック or alike) face is "
                                     "installed, so the start button, the digits, the role and "
                                     "the rules are drawn in the Mincho face; install the Debian "
                                     "package fonts-ipafont-gothic"),
                ("none", "no font is installed at all, so the digits and the captions show as "
                         "boxes; install the Debian packages fonts-ipafont-gothic and "
                         "fonts-ipafont-mincho")):
            config = self.font_config(fonts)
            # The faces are named as the player would look for them, in Japanese, in the
            # locale's own encoding: UTF-8 in each locale a player of the game has.
            for locale in ("C.UTF-8", "ja_JP.UTF-8"):
                with self.subTest(fonts=fonts, locale=locale):
                    # The game says it before it opens its window; Qt may have said things
                    # before.
                    said = self.start_playing(lambda line: line.startswith("yubikao:"),
                                              QT_QPA_PLATFORM="offscreen",
                                              FONTCONFIG_FILE=config, LANG=locale,
                                              LC_ALL=locale)
                    ours = [line for line in said.splitlines() if line.startswith("yubikao:")]
                    self.assertEqual(ours, ["yubikao: " + notice], said)

    def test_without_any_font_the_rules_open_and_qt_says_nothing(self):
        # Qt's menu style asks the stand-in for a missing face its size, which it does not know.
        config = self.font_config("none")
        with XSession(PROGRAM, env={"FONTCONFIG_FILE": config}) as session:
            x, y, width, _height = session.geometry()
            below_the_menu_bar = (x, y + 30, width, 120)

            def rules_shown(name):
                return screenshot(session.tool_env["DISPLAY"], name).region(*below_the_menu_bar)

            closed = rules_shown("no-fonts-0")
            for opening in range(1, 3):
                session.keys("key F10")
                wait_until(lambda: rules_shown(f"no-fonts-{opening}-rules") != closed, PATIENCE,
                           "the rules to open on F10")
                session.keys("key Escape")
                wait_until(lambda: rules_shown(f"no-fonts-{opening}-closed") == closed,
                           PATIENCE, "the rules to close on Escape")
            said = session.program_output().splitlines()
        self.assertEqual(len(said), 1, said)
        self.assertTrue(said[0].startswith("yubikao: no font is installed at all"), said)

    def test_what_qt_says_after_the_start_is_printed(self):
        # Qt's input log, asked for here, speaks of each move of the pointer over the window.
        with XSession(PROGRAM, env={"QT_LOGGING_RULES": "qt.qpa.input.events=true"}) as session:
            started = len(session.program_output())
            x, y, width, height = session.geometry()
            session.xdotool("mousemove", str(x + width // 2), str(y + height // 2))
            session.xdotool("mousemove", str(x + width // 3), str(y + height // 3))
            wait_until(lambda: "mouse motion" in session.program_output()[started:], 15,
                       "Qt's line of a pointer moved over the window, after the start")

    def test_what_qt_says_while_a_start_succeeds_is_printed(self):
        # Qt passes over a platform that is not installed to the next one named, and says so
        # while the game holds its messages back.
        said = self.start_playing(lambda line: "no-such-platform" in line,
                                  QT_QPA_PLATFORM="no-such-platform;offscreen")
        self.assertIn('Could not find the Qt platform plugin "no-such-platform"', said)
        self.assertNotIn("yubikao:", said)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
