"""The Windows program from the zip, played under Wine: what a player sees and does, and what
the Windows platform does differently from X11 (its keyboard, its menu key, its close and its
message boxes). YUBIKAO_WINE_DPI sets the desktop's dots per inch (96 when unset, 144 for a
desktop at 150 %): everything here holds at every scale."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from client_view import CALL_AREA, CLIENT_WIDTH, FACE_BOX, HAND_BOXES, START_BUTTON
from winesession import SCREEN, Wine, WineSession
from xsession import PATIENCE, Picture, screenshot, stop, wait_for_exit, wait_until

ZIP = os.environ["YUBIKAO_WINDOWS_ZIP"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
DPI = int(os.environ.get("YUBIKAO_WINE_DPI", "96"))
DIRECTION_FACES = [Picture(os.path.join(PICTURES, f"I1_{index}.bmp")) for index in range(4)]
FRONT_FACE = Picture(os.path.join(PICTURES, "I1_4.bmp"))
FACE_LEFT = DIRECTION_FACES[1]
HANDS = {f"I2({index})": Picture(os.path.join(PICTURES, f"I2_{index}.bmp")) for index in range(4)}
# Where the open rules cover the client area, below the menu bar's 「説明」.
RULES_AREA = (4, 4, 120, 60)

wine = None


def setUpModule():
    global wine
    wine = Wine(ZIP, DPI).__enter__()


def tearDownModule():
    wine.__exit__()


class WineTest(unittest.TestCase):
    def assert_turn_shown(self, ended, arrow_face, arrow_hand):
        """One hand, and a face turned one way: after an arrow, the player's hand points that
        way (arrow_hand) or the player's face is turned that way (arrow_face)."""
        hands = [name for name, box in HAND_BOXES.items() if not ended.is_blank(box)]
        self.assertEqual(len(hands), 1, f"hands shown: {hands}")
        self.assertTrue(ended.shows_picture(HAND_BOXES[hands[0]], HANDS[hands[0]]))
        faces = [face for face in DIRECTION_FACES if ended.shows_picture(FACE_BOX, face)]
        self.assertEqual(len(faces), 1, "the face box holds no face turned one way")
        self.assertTrue(hands[0] == arrow_hand or faces[0] is arrow_face)

    def test_the_window_is_whole_on_the_screen_and_scaled_with_its_pictures_crisp(self):
        with WineSession(wine) as session:
            left, top, width, height = session.geometry()
            start = session.view("wine-screen")
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(left + width, SCREEN[0])
        self.assertLessEqual(top + height, SCREEN[1])
        self.assertEqual(width, round(CLIENT_WIDTH * session.scale))
        self.assertTrue(start.shows_picture(FACE_BOX, FRONT_FACE),
                        "the front face is not drawn pixel for pixel")

    def test_a_round_with_escape_and_a_close_from_the_title_bar(self):
        with WineSession(wine) as session:
            self.assertEqual(session.title(), "Form1")
            start = session.view("wine-round-0-start")
            waiting = session.start_a_turn("wine-round-1-waiting")
            ended = session.answer("Left", "wine-round-2-hoi")
            output = session.program_output()
        self.assertNotIn("no Japanese", output)  # the IPA faces were found
        self.assertTrue(start.start_button_enabled())
        self.assertFalse(waiting.is_blank(CALL_AREA))  # 「あっちむいて」
        for name, box in HAND_BOXES.items():
            self.assertTrue(waiting.is_blank(box), name + " is shown before any key")
        self.assertEqual(ended.region(START_BUTTON), start.region(START_BUTTON),
                         "the start button did not come back as it was")
        self.assert_turn_shown(ended, FACE_LEFT, "I2(0)")

    def test_space_and_return_on_the_start_button_and_alt_f4(self):
        with WineSession(wine, close_with="Alt+F4") as session:
            # From the player's number box, Tab goes to the computer's and then to the button.
            session.keys("key Tab", "key Tab")
            for key in ("space", "Return"):
                session.start_a_turn(f"wine-{key}-waiting", key=key)
                ended = session.answer("Up", f"wine-{key}-hoi")
                self.assert_turn_shown(ended, DIRECTION_FACES[3], "I2(1)")

    def test_the_start_button_looks_hovered_and_pressed(self):
        """The mouse over the start button, and then pressed and held on it, each give it a look
        of its own, which Windows animates (winesession turns that on, as Windows has it)."""
        with WineSession(wine) as session:
            idle = session.view("wine-button-0-idle")
            x, y, width, height = START_BUTTON
            session.xdotool("mousemove", str(idle.left + round((x + width / 2) * idle.scale)),
                            str(idle.top + round((y + height / 2) * idle.scale)))
            hovered = settled_button(session, "wine-button-1-hovered",
                                     [idle.region(START_BUTTON)])
            session.xdotool("mousedown", "1")
            try:
                settled_button(session, "wine-button-2-pressed",
                               [idle.region(START_BUTTON), hovered])
            finally:
                # Let go away from the button, which then is not clicked.
                session.xdotool("mousemove", str(idle.left + 420), str(idle.top + 30))
                session.xdotool("mouseup", "1")

    def test_f10_opens_the_rules_and_escape_leaves_them(self):
        with WineSession(wine) as session:
            closed = session.view("wine-rules-0-closed").region(RULES_AREA)
            session.keys("key F10")
            session.wait_for_view("wine-rules-1-open",
                                  lambda view: view.region(RULES_AREA) != closed,
                                  "the rules to open after F10")
            # The first Escape closes the rules, the second leaves the menu bar; the third
            # reaches the game and starts a round.
            session.keys("key Escape")
            session.wait_for_view("wine-rules-2-closed",
                                  lambda view: view.region(RULES_AREA) == closed,
                                  "the rules to close after Escape")
            session.keys("key Escape")
            session.start_a_turn("wine-rules-3-round")

    def test_a_key_released_while_another_program_has_the_keyboard(self):
        with WineSession(wine) as session:
            notepad = subprocess.Popen(["wine", "notepad"], env=wine.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            session.helpers.append(notepad)
            other = wait_until(lambda: search(wine.env, "Notepad"), PATIENCE,
                               "Notepad's window")[0]
            left, _top, width, _height = session.geometry()
            session.xdotool("windowmove", "--sync", other, str(left + width), "0")  # beside it
            session.give_keyboard(session.window)
            session.wait_until_ready("wine-elsewhere-0-ready")
            # Left goes down here and comes up in Notepad: the game never hears of the release,
            # only that it lost the keyboard.
            session.keys("keydown Left")
            session.give_keyboard(other)
            session.keys("keyup Left")
            session.give_keyboard(session.window)
            session.wait_until_ready("wine-elsewhere-1-back")
            try:
                view = session.start_a_turn("wine-elsewhere-2-round")
            except AssertionError as error:
                self.fail(f"{error}: the arrow released elsewhere still counts as held")
        for name, box in HAND_BOXES.items():
            self.assertTrue(view.is_blank(box), name + " is shown before any key")


class StartUpErrorTest(unittest.TestCase):
    def test_a_missing_platform_plugin_is_said_in_a_message_box(self):
        folder = tempfile.mkdtemp(prefix="yubikao-broken-")
        try:
            # A small Windows program of the test's own reads the box's text whole.
            box_text = os.path.join(folder, "box_text.exe")
            subprocess.run(["x86_64-w64-mingw32-gcc", "-O2", "-o", box_text,
                            os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         "box_text.c")], check=True)
            broken = os.path.join(folder, "game")
            shutil.copytree(wine.folder, broken, ignore=shutil.ignore_patterns("qwindows.dll"))
            game = subprocess.Popen(["wine", os.path.join(broken, "yubikao.exe")], env=wine.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                # Qt's own box would be titled by the program's file name.
                box = wait_until(lambda: search(wine.env, "^(ユビカオ|yubikao)$"), PATIENCE,
                                 "a message box")[0]
                boxes_before_ours = search(wine.env, "^yubikao$")
                screenshot(wine.env["DISPLAY"], "wine-start-up-error")
                boxed = subprocess.run(["wine", box_text], env=wine.env, capture_output=True,
                                       timeout=60)
                subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"],
                               env=wine.env, check=True)
                _out, err = wait_for_exit(game, "the game to end once its message box was "
                                                "answered")
            finally:
                stop([game])
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        self.assertEqual(game.returncode, 1)
        ours = [line for line in err.splitlines() if line.startswith("yubikao:")]
        self.assertEqual(len(ours), 1, err)
        english = ('cannot open the game window: the platform plugin "windows" is not installed '
                   r'(platforms\qwindows.dll is missing beside yubikao.exe); unpack the whole '
                   'zip again')
        self.assertEqual(ours[0], "yubikao: " + english)
        self.assertEqual(boxes_before_ours, [], "Qt showed a box of its own first")
        # The box says it in Japanese, then in English, each a paragraph and a sentence.
        self.assertEqual(boxed.returncode, 0, "the box's text could not be read")
        text = boxed.stdout.decode("utf-8").replace("\r\n", "\n")
        japanese, _, in_english = text.partition("\n\n")
        self.assertTrue(japanese.startswith("ゲームのウィンドウを開けません: プラットフォームプラグ"
                                            'イン "windows" がインストールされていません'), japanese)
        self.assertTrue(japanese.endswith("。"), japanese)
        self.assertEqual(in_english, english[0].upper() + english[1:] + ".")


def settled_button(session, name, unlike):
    """Screenshots until the start button looks unlike each look in unlike, the same in two
    screenshots in a row (Windows has ended its animation); returns that look."""
    looks = []

    def settled(view):
        looks.append(view.region(START_BUTTON))
        return len(looks) > 1 and looks[-1] == looks[-2] and looks[-1] not in unlike

    session.wait_for_view(name, settled, f"{name}: the start button with a look of its own")
    return looks[-1]


def search(env, name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                          capture_output=True, text=True).stdout.split()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
