"""The real program under a private X server: what a player sees and does."""

import os
import sys
import unittest

from bmp import read_bmp, stretched
from client_view import FACE_BOX, HAND_BOXES, START_BUTTON, ClientView
from xsession import CLIENT_HEIGHT, CLIENT_WIDTH, XSession

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
SHOTS = os.environ.get("YUBIKAO_SCREENSHOTS", ".")

CALL_AREA = (100, 336, CLIENT_WIDTH - 100, 55)


def shot_path(name):
    os.makedirs(SHOTS, exist_ok=True)
    return os.path.join(SHOTS, name + ".png")


class RealWindowTest(unittest.TestCase):
    def test_opens_with_the_button_and_the_front_face_alone(self):
        with XSession(PROGRAM) as session:
            self.assertEqual(session.title(), "Form1")
            _x, _y, width, height = session.geometry()
            self.assertEqual(width, CLIENT_WIDTH)
            self.assertGreater(height, CLIENT_HEIGHT)  # the menu bar sits above the client area
            view = ClientView(session.screenshot(shot_path("start")), session.client_origin())

        self.assertTrue(view.shows_picture_box(FACE_BOX))
        face_x, face_y, face_w, face_h = FACE_BOX
        background = view.background()
        self.assertEqual(view.pixel(face_x - 1, face_y + 10), background)
        self.assertEqual(view.pixel(face_x + face_w, face_y + 10), background)
        self.assertEqual(view.pixel(face_x + 10, face_y + face_h), background)

        # The front face, stretched pixel for pixel: no smoothing blends its colours.
        width, height, rows = read_bmp(os.path.join(PICTURES, "I1_4.bmp"))
        expected = [colour for row in stretched(rows, width, height, face_w, face_h)
                    for colour in row]
        seen = view.region(FACE_BOX)
        self.assertLessEqual(set(seen), {colour for row in rows for colour in row})
        matching = sum(1 for a, b in zip(seen, expected) if a == b)
        self.assertGreater(matching / len(seen), 0.95)

        for name, box in HAND_BOXES.items():
            self.assertTrue(view.is_blank(box), name + " is shown at start")

        # The start button's frame stands where the layout puts it.
        button_x, button_y, button_w, button_h = START_BUTTON
        middle = button_y + button_h // 2
        self.assertEqual(view.pixel(button_x - 2, middle), background)
        self.assertNotEqual(view.pixel(button_x, middle), background)
        self.assertNotEqual(view.pixel(button_x + button_w - 1, middle), background)
        self.assertEqual(view.pixel(button_x + button_w + 1, middle), background)
        self.assertFalse(view.is_blank(START_BUTTON))
        self.assertTrue(view.is_blank(CALL_AREA))

    def test_a_round_played_with_the_keyboard_alone(self):
        with XSession(PROGRAM) as session:
            origin = session.client_origin()
            start = ClientView(session.screenshot(shot_path("round-0-start")), origin)
            # Rounds until one is not a tie, which takes a few tries at most.
            for attempt in range(20):
                session.keys("key Escape", "sleep 0.15")
                waiting = ClientView(session.screenshot(shot_path("round-1-waiting")), origin)
                if waiting.region(START_BUTTON) != start.region(START_BUTTON):
                    break  # the button stayed disabled: a turn waits for an arrow key
            else:
                self.fail("twenty ties in a row")
            self.assertFalse(waiting.is_blank(CALL_AREA))  # "あっちむいて"
            self.assertTrue(waiting.shows_picture_box(FACE_BOX))

            session.keys("keydown Left", "sleep 0.3")
            ended = ClientView(session.screenshot(shot_path("round-2-hoi")), origin)
            session.keys("keyup Left", "sleep 0.2")
            after = ClientView(session.screenshot(shot_path("round-3-after")), origin)

        self.assertNotEqual(ended.region(CALL_AREA), waiting.region(CALL_AREA))  # "ホイ!"
        self.assertTrue(ended.shows_picture_box(FACE_BOX))
        # Left shows the player's hand pointing left in a finger turn, or the face turned
        # left in a face turn; either way the computer's picture stands on the board too.
        hands = [name for name, box in HAND_BOXES.items() if ended.shows_picture_box(box)]
        self.assertGreaterEqual(len(hands), 1, "no hand is shown")
        self.assertLessEqual(len(hands), 2)
        self.assertEqual(after.region(START_BUTTON), start.region(START_BUTTON),
                         "the start button did not come back")

    def test_a_key_released_in_another_window_is_not_held_for_good(self):
        with XSession(PROGRAM) as session:
            # A second window of the game, moved aside, to take the keyboard away.
            other = session.open_another()
            session.xdotool("windowmove", other, "580", "0")
            origin = session.client_origin()
            start = ClientView(session.screenshot(shot_path("elsewhere-0-start")), origin)

            # Left goes down here, the keyboard moves to the other window, Left comes up there:
            # this window never hears of the release.
            session.keys("keydown Left", "sleep 0.2", f"windowfocus --sync {other}", "sleep 0.3",
                         "keyup Left", "sleep 0.2", f"windowfocus --sync {session.window}",
                         "sleep 0.3")
            for _attempt in range(20):
                session.keys("key Escape", "sleep 0.3")
                view = ClientView(session.screenshot(shot_path("elsewhere-1-round")), origin)
                if view.region(START_BUTTON) != start.region(START_BUTTON):
                    break
            else:
                self.fail("no turn waited for a key: the released arrow still counts as held")
            self.assertTrue(view.shows_picture_box(FACE_BOX))
            for name, box in HAND_BOXES.items():
                self.assertTrue(view.is_blank(box), name + " is shown before any key")

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
