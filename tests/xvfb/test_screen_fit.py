"""The window on the screen: at its own place where that fits, else moved just enough to be seen
whole, title bar and frame included, under a real window manager."""

import os
import re
import sys
import unittest

from xsession import XSession

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PLACE = (89, 125)  # the window's own place, in pixels at scale 1


class ScreenFitTest(unittest.TestCase):
    def framed_window(self, session):
        """The window's frame on the screen: left, top, right and bottom edges (exclusive)."""
        x, y, width, height = session.geometry()
        extents = session.xprop("-id", session.window, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = map(int, re.findall(r"\d+", extents.split("=")[1]))
        return x - left, y - top, x + width + right, y + height + bottom

    def test_the_window_is_seen_whole_and_moves_no_further_than_it_must(self):
        for scale, screen, fits in ((1, "1024x768x24", True), (1.5, "1024x768x24", False),
                                    (2, "1920x1080x24", False)):
            screen_width, screen_height = map(int, screen.split("x")[:2])
            with self.subTest(scale=scale, screen=screen), \
                    XSession(PROGRAM, scale=scale, screen=screen,
                             window_manager="openbox") as session:
                session.view(f"scale-{scale}")
                left, top, right, bottom = self.framed_window(session)
                place_x, place_y = (round(value * scale) for value in PLACE)
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(right, screen_width)
                self.assertLessEqual(bottom, screen_height)
                # Across it fits: it keeps its place (within the device pixel that a frame of
                # a fractional logical width can cost).
                self.assertLessEqual(abs(left - place_x), 1)
                if fits:
                    self.assertEqual((left, top), (place_x, place_y))
                else:
                    # Too low: raised just enough that its frame meets the screen's bottom.
                    self.assertLessEqual(screen_height - bottom, 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
