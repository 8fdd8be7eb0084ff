"""The real program at display scales 1, 1.5 and 2: the same layout, scaled, nothing clipped."""

import os
import sys
import unittest

from client_view import CALL_AREA, CLIENT_HEIGHT, CLIENT_WIDTH, FACE_BOX, GREY
from xsession import Picture, XSession

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
SCALES = (1, 1.5, 2)


class DisplayScalesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.front_face = Picture(os.path.join(PICTURES, "I1_4.bmp"))
        cls.views = {}
        for scale in SCALES:
            with XSession(PROGRAM, scale=scale, screen="2048x1600x24") as session:
                _, _, width, height = session.geometry()
                start = session.view(f"start-scale-{scale}")
                session.start_a_turn(f"waiting-scale-{scale}")
                played = session.answer("Left", f"round-scale-{scale}")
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
                self.assertTrue(start.shows_picture(FACE_BOX, self.front_face),
                                "the front face is not drawn pixel for pixel")

    def test_captions_are_whole_and_scale_with_the_display(self):
        widths = {}
        for scale, (_w, _h, start, played) in self.views.items():
            with self.subTest(scale=scale):
                button = start.ink((18, 394, 77, 29))  # inside the button's frame
                self.assertIsNotNone(button)
                call = played.ink(CALL_AREA)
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
