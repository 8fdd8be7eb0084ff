"""The real program at display scales 1, 1.5 and 2: the same layout, scaled, nothing clipped."""

import os
import sys
import unittest

from bmp import read_bmp
from client_view import GREY, HAND_BOXES, ClientView
from xsession import CLIENT_HEIGHT, CLIENT_WIDTH, XSession

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
SHOTS = os.environ.get("YUBIKAO_SCREENSHOTS", ".")
SCALES = (1, 1.5, 2)


def scaled_view(session, name, scale):
    os.makedirs(SHOTS, exist_ok=True)
    shot = session.screenshot(os.path.join(SHOTS, f"{name}-scale-{scale}.png"))
    return ClientView(shot, session.client_origin(scale), scale)


class DisplayScalesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        _, _, rows = read_bmp(os.path.join(PICTURES, "I1_4.bmp"))
        cls.front_face_colours = {colour for row in rows for colour in row}
        cls.views = {}
        for scale in SCALES:
            env = {"QT_SCALE_FACTOR": str(scale)}
            with XSession(PROGRAM, env=env, screen="2048x1600x24") as session:
                _, _, width, height = session.geometry()
                start = scaled_view(session, "start", scale)
                for _attempt in range(20):
                    session.keys("key Escape", "sleep 0.15", "keydown Left", "sleep 0.2",
                                 "keyup Left", "sleep 0.1")
                    played = scaled_view(session, "round", scale)
                    if any(played.shows_picture_box(box) for box in HAND_BOXES.values()):
                        break  # a hand is on the board: the round had a turn, not a tie
                cls.views[scale] = (width, height, start, played)

    def test_window_and_client_area_scale(self):
        for scale, (width, height, _start, _played) in self.views.items():
            with self.subTest(scale=scale):
                self.assertEqual(width, round(CLIENT_WIDTH * scale))
                self.assertGreater(height, round(CLIENT_HEIGHT * scale))

    def test_face_box_stands_scaled_and_crisp(self):
        for scale, (_w, _h, start, _played) in self.views.items():
            with self.subTest(scale=scale):
                for x, y in ((160, 144), (239.9, 144), (160, 213.9), (239.9, 213.9)):
                    self.assertEqual(start.pixel(x, y), GREY)
                self.assertNotEqual(start.pixel(159, 150), GREY)
                self.assertNotEqual(start.pixel(240.5, 150), GREY)
                box = [start.pixel(160 + x / scale, 144 + y / scale)
                       for y in range(int(70 * scale)) for x in range(int(80 * scale))]
                self.assertLessEqual(set(box), self.front_face_colours)

    def test_captions_are_whole_and_scale_with_the_display(self):
        widths = {}
        for scale, (_w, _h, start, played) in self.views.items():
            with self.subTest(scale=scale):
                button = start.ink((18, 394, 77, 29))  # inside the button's frame
                self.assertIsNotNone(button)
                call = played.ink((0, 336, CLIENT_WIDTH, 55))
                self.assertIsNotNone(call, "no call on the screen after a round")
                left, top, right, bottom, width, height = call
                # The call stands clear of the client area's edges and of its own line.
                self.assertGreater(left, 0)
                self.assertLess(right, width - 1)
                self.assertGreaterEqual(top, 0)
                self.assertLess(bottom, height)
                widths[scale] = (button[2] - button[0] + 1, right - left + 1)
        for scale in SCALES[1:]:
            for index, what in enumerate(("button caption", "call")):
                ratio = widths[scale][index] / widths[1][index]
                with self.subTest(scale=scale, caption=what):
                    self.assertAlmostEqual(ratio, scale, delta=0.15 * scale)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
