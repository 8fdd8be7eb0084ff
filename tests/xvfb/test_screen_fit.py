"""The window on the screen: at its own place where that fits, else moved just enough to be seen
whole, title bar and frame included, under a real window manager; and then where the player puts
it."""

import os
import re
import sys
import unittest

from Xlib import X, Xatom, Xutil, display, error

from client_view import COMPUTER_DIGIT, START_BUTTON
from xsession import PATIENCE, XSession, wait_until

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PLACE = (89, 125)  # the window's own place, in pixels at scale 1
PANEL_HEIGHT = 200  # a panel along the screen's top, over the window's own place


class TopPanel:
    """A dock along the top of the screen, as a desktop's panel is: the window manager leaves the
    strip it claims out of the area where windows go."""

    def __init__(self, session):
        self.connection = display.Display(session.tool_env["DISPLAY"])
        screen = self.connection.screen()
        width = screen.width_in_pixels
        self.window = screen.root.create_window(0, 0, width, PANEL_HEIGHT, 0, screen.root_depth,
                                                background_pixel=screen.black_pixel)
        # At the place it asks for, not where the window manager would put a window.
        self.window.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=0, y=0,
                                        width=width, height=PANEL_HEIGHT)
        atom = self.connection.intern_atom
        self.window.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                                    [atom("_NET_WM_WINDOW_TYPE_DOCK")])
        # left, right, top, bottom, then the start and end of each strip along its edge
        self.window.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                                    [0, 0, PANEL_HEIGHT, 0, 0, 0, 0, 0, 0, width - 1, 0, 0])
        self.window.map()
        self.connection.sync()
        workarea = atom("_NET_WORKAREA")

        def work_area():
            found = screen.root.get_full_property(workarea, X.AnyPropertyType)
            return list(found.value) if found else None

        def strip_left_out():
            area = work_area()
            return area and area[1] == PANEL_HEIGHT
        wait_until(strip_left_out, PATIENCE,
                   "the window manager to leave the panel's strip out of the work area",
                   seen=lambda: f"the work area (x, y, width, height) was {work_area()}, and "
                   "the panel " + ("was shown" if self.window.get_attributes().map_state ==
                                   X.IsViewable else "stood unmapped"))

    def close(self):
        try:
            self.connection.close()
        except error.ConnectionClosedError:
            pass  # the session's X server has gone first


class ScreenFitTest(unittest.TestCase):
    def framed_window(self, session):
        """The window's frame on the screen: left, top, right and bottom edges (exclusive)."""
        x, y, width, height = session.geometry()
        extents = session.xprop("-id", session.window, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = map(int, re.findall(r"\d+", extents.split("=")[1]))
        return x - left, y - top, x + width + right, y + height + bottom

    def wait_for_place(self, session, wrongs, what):
        """Waits until wrongs(frame) finds nothing wrong with where the window's frame stands,
        and returns the frame: the game places its window once more when the window manager's
        frame is first known, which may be after the window is drawn."""
        frames = [None]  # the last one seen

        def placed():
            frames[-1] = self.framed_window(session)
            return frames[-1] if not wrongs(frames[-1]) else None
        return wait_until(placed, PATIENCE, what, seen=lambda: (
            f"the frame's left, top, right and bottom edges stood at {frames[-1]}: " +
            "; ".join(wrongs(frames[-1]))))

    def test_the_window_is_seen_whole_and_moves_no_further_than_it_must(self):
        for scale, screen, fits in ((1, "1024x768x24", True), (1.5, "1024x768x24", False),
                                    (2, "1920x1080x24", False)):
            screen_width, screen_height = map(int, screen.split("x")[:2])
            place_x, place_y = (round(value * scale) for value in PLACE)

            def wrongs(frame):
                left, top, right, bottom = frame
                found = []
                if left < 0 or top < 0 or right > screen_width or bottom > screen_height:
                    found.append("it is not seen whole")
                # Across it fits: it keeps its place (within the device pixel that a frame of
                # a fractional logical width can cost).
                if abs(left - place_x) > 1:
                    found.append(f"across it is not at its own place, {place_x}")
                if fits and (left, top) != (place_x, place_y):
                    found.append(f"it is not at its own place, {(place_x, place_y)}")
                # Too low: raised just enough that its frame meets the screen's bottom.
                if not fits and screen_height - bottom > 1:
                    found.append("it is raised further than its frame's meeting the screen's "
                                 "bottom needs")
                return found

            with self.subTest(scale=scale, screen=screen), \
                    XSession(PROGRAM, scale=scale, screen=screen,
                             window_manager="openbox") as session:
                session.view(f"scale-{scale}")
                self.wait_for_place(session, wrongs, "the window seen whole, moved no further "
                                    "than it must")

    def test_the_window_stands_clear_of_a_panel(self):
        panels = []
        try:
            with XSession(PROGRAM, window_manager="openbox",
                          before_game=lambda session: panels.append(TopPanel(session))) as session:
                left, top, _right, _bottom = self.framed_window(session)
                # Its own place lies under the panel: it moves down just enough to clear it.
                self.assertEqual((left, top), (PLACE[0], PANEL_HEIGHT))
        finally:
            for panel in panels:
                panel.close()

    def test_the_window_stays_where_the_player_drags_it(self):
        with XSession(PROGRAM, window_manager="openbox") as session:
            left, top, right, _bottom = self.wait_for_place(
                session, lambda frame: [] if frame[:2] == PLACE else ["not at its own place"],
                f"the window at its own place, {PLACE}")
            _x, y, _width, _height = session.geometry()
            # The title bar's middle, dragged 150 pixels right and 100 down, as a player does.
            grab_x, grab_y = (left + right) // 2, (top + y) // 2
            session.xdotool("mousemove", "--sync", str(grab_x), str(grab_y), "mousedown", "1")
            for step in range(1, 11):
                session.xdotool("mousemove", "--sync", str(grab_x + 15 * step),
                                str(grab_y + 10 * step))
            session.xdotool("mouseup", "1")
            moved = (left + 150, top + 100)
            self.wait_for_place(
                session, lambda frame: [] if frame[:2] == moved else ["not where it was dragged"],
                f"the window dragged to {moved}")
            # A round played since: the game has long seen the move, and has not undone it.
            session.start_a_turn("dragged-waiting")
            session.answer("Left", "dragged-hoi")
            self.assertEqual(self.framed_window(session)[:2], moved,
                             "the window went back from where the player dragged it")

    def test_a_window_taller_than_the_screen_keeps_the_digits_and_the_button_on_it(self):
        # At scale 2 the framed window is some 940 pixels high, on a screen of 768: the start
        # button's bottom edge meets the screen's, the digits and all above them up to the
        # screen's top are seen, and the title bar is off the top, no further than that needs.
        scale, screen_width, screen_height = 2, 1024, 768
        with XSession(PROGRAM, scale=scale, screen=f"{screen_width}x{screen_height}x24",
                      window_manager="openbox") as session:
            def wrongs(frame):
                left, top, right, _bottom = frame
                _client_x, client_y = session.client_origin()
                _x, button_y, _width, button_height = START_BUTTON
                found = []
                if top >= 0:
                    found.append("its top is on the screen")
                if client_y + COMPUTER_DIGIT[1] * scale < 0:
                    found.append("the digits are off the top")
                if abs(screen_height - (client_y + (button_y + button_height) * scale)) > 1:
                    found.append("the start button's bottom edge does not meet the screen's")
                # Across it fits once moved left just enough.
                if left < 0 or abs(screen_width - right) > 1:
                    found.append("across it is not moved left just enough to fit")
                return found

            self.wait_for_place(session, wrongs, "the digits and the start button on the screen, "
                                "the button's bottom edge on the screen's")
            # It plays there: the digits, the call and the pictures are all seen.
            session.start_a_turn("taller-waiting")
            session.answer("Left", "taller-hoi")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
