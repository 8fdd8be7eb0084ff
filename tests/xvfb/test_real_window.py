"""The real program under a private X server: what a player sees and does."""

import os
import sys
import unittest

from client_view import (CALL_AREA, CLIENT_HEIGHT, CLIENT_WIDTH, COMPUTER_DIGIT, FACE_BOX,
                         HAND_BOXES, PLAYER_DIGIT, ROLE_LABEL, START_BUTTON,
                         drawn_pixel_for_pixel, inside)
from xsession import MOST_ROUNDS, PATIENCE, Picture, XSession, screenshot, wait_until

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PICTURES = os.environ["YUBIKAO_PICTURES"]


def picture(name):
    return Picture(os.path.join(PICTURES, name + ".bmp"))


# The faces turn right, left, down and up, then look ahead; each hand points from its box.
DIRECTION_FACES = [picture(f"I1_{index}") for index in range(4)]
FRONT_FACE = picture("I1_4")
HANDS = {f"I2({index})": picture(f"I2_{index}") for index in range(4)}
# Each arrow, with the player's picture it shows: the hand in a finger turn, the face (by its
# index among DIRECTION_FACES) in a face turn.
ARROWS = (("Left", "I2(0)", 1), ("Up", "I2(1)", 3), ("Right", "I2(2)", 0), ("Down", "I2(3)", 2))
# An empty part of the board, above the right hand's box, where the mouse's slides begin.
SLIDE_FROM = (380, 80)


def turns_told_apart(rounds):
    """Whether the rounds so far show both kinds of turn. The role label (「指」 or 「顔」) looks
    the same in every round of one kind, so the rounds fall into two groups by its pixels; a
    board can fit both kinds (the computer drew what the player chose), but a group must hold
    a round that fits one kind alone, and then every round in it must fit that kind."""
    groups = {}
    for role, finger, face in rounds:
        groups.setdefault(role, []).append((finger, face))
    assert len(groups) <= 2, f"the role label looked {len(groups)} ways"
    kinds = []
    for fits in groups.values():
        all_finger, all_face = all(f for f, _ in fits), all(g for _, g in fits)
        assert all_finger or all_face, "rounds with the same role fit no one kind of turn"
        if all_finger != all_face:
            kinds.append("finger" if all_finger else "face")
    assert len(set(kinds)) == len(kinds), "both roles fit the same kind of turn"
    return len(kinds) == 2


class RealWindowTest(unittest.TestCase):
    def test_opens_with_the_button_and_the_front_face_alone(self):
        with XSession(PROGRAM) as session:
            self.assertEqual(session.title(), "Form1")
            _x, _y, width, height = session.geometry()
            self.assertEqual(width, CLIENT_WIDTH)
            self.assertGreater(height, CLIENT_HEIGHT)  # the menu bar sits above the client area
            view = session.view("start")

        face_x, face_y, face_w, face_h = FACE_BOX
        background = view.background()
        self.assertEqual(view.pixel(face_x - 1, face_y + 10), background)
        self.assertEqual(view.pixel(face_x + face_w, face_y + 10), background)
        self.assertEqual(view.pixel(face_x + 10, face_y + face_h), background)

        # The front face, stretched pixel for pixel: no smoothing, no shift.
        self.assertTrue(view.shows_picture(FACE_BOX, FRONT_FACE),
                        "the face box does not hold the front face drawn pixel for pixel")
        # The same check turns down the face a pixel off, or blended with its neighbours.
        seen = view.rows(FACE_BOX)
        faults = {
            "shifted a pixel left": [row[1:] + row[-1:] for row in seen],
            "shifted a pixel down": seen[:1] + seen[:-1],
            "smoothed": [[tuple((a + b) // 2 for a, b in zip(row[x], row[min(x + 1, face_w - 1)]))
                          for x in range(face_w)] for row in seen],
        }
        for fault, rows in faults.items():
            with self.subTest(fault=fault):
                self.assertFalse(drawn_pixel_for_pixel(rows, FRONT_FACE.rows()))

        for name, box in HAND_BOXES.items():
            self.assertTrue(view.is_blank(box), name + " is shown at start")

        # The start button's frame stands where the layout puts it.
        button_x, button_y, button_w, button_h = START_BUTTON
        middle = button_y + button_h // 2
        self.assertEqual(view.pixel(button_x - 2, middle), background)
        self.assertNotEqual(view.pixel(button_x, middle), background)
        self.assertNotEqual(view.pixel(button_x + button_w - 1, middle), background)
        self.assertEqual(view.pixel(button_x + button_w + 1, middle), background)
        self.assertTrue(view.start_button_enabled())
        self.assertTrue(view.is_blank(CALL_AREA))

    def test_rounds_played_with_the_keyboard_alone(self):
        """Round after round, with another arrow each time, until a finger turn and a face turn
        have each been checked."""
        with XSession(PROGRAM) as session:
            self.plays_both_kinds_of_turn(
                session, "round",
                lambda number, arrow: (session.start_a_turn(f"round-{number}-waiting"),
                                       session.answer(arrow, f"round-{number}-hoi")))

    def plays_both_kinds_of_turn(self, session, name, play):
        """Plays round after round, each with play(number, arrow), which starts it and answers
        it with the arrow and returns the views of its waiting turn and of its end, until a
        finger turn and a face turn have each been checked."""
        start = session.view(f"{name}-0-start")
        rounds = []
        for number in range(1, MOST_ROUNDS + 1):
            arrow, hand, face = ARROWS[number % len(ARROWS)]
            waiting, ended = play(number, arrow)
            try:
                rounds.append(self.check_turn(start, waiting, ended, arrow, hand, face))
            except AssertionError as error:
                raise AssertionError(f"round {number}, {arrow}: {error}") from None
            if turns_told_apart(rounds):
                return
        self.fail(f"{MOST_ROUNDS} rounds did not show both a finger and a face turn")

    def check_turn(self, start, waiting, ended, arrow, hand, face):
        """Checks one turn, from waiting to its end, and returns what tells its kind: the role
        label's pixels, and whether the board fits a finger turn and whether a face turn."""
        self.assertFalse(waiting.is_blank(CALL_AREA))  # "あっちむいて"
        self.assertTrue(waiting.shows_picture(FACE_BOX, FRONT_FACE))
        for name, box in HAND_BOXES.items():
            self.assertTrue(waiting.is_blank(box), name + " is shown before any key")

        self.assertNotEqual(ended.region(CALL_AREA), waiting.region(CALL_AREA))  # "ホイ!"
        self.assertEqual(ended.region(START_BUTTON), start.region(START_BUTTON),
                         "the start button did not come back as it was")
        hands = [name for name, box in HAND_BOXES.items() if not ended.is_blank(box)]
        for name in hands:
            self.assertTrue(ended.shows_picture(HAND_BOXES[name], HANDS[name]), name)
        faces = [index for index, picture in enumerate(DIRECTION_FACES)
                 if ended.shows_picture(FACE_BOX, picture)]
        # A finger turn: the player's hand where the arrow points, and the computer's face. A
        # face turn: the player's face turned as the arrow says, and the computer's hand.
        finger = hands == [hand] and len(faces) == 1
        face_turn = len(hands) == 1 and faces == [face]
        self.assertTrue(finger or face_turn,
                        f"after {arrow} the board shows hands {hands} and faces {faces}")
        return tuple(ended.region(ROLE_LABEL)), finger, face_turn

    def test_rounds_played_with_the_mouse_alone(self):
        """A click on 「勝負！」 starts each round and a slide across the board with the button
        held answers it, another way each time, until a finger turn and a face turn have each
        been checked. Every other slide is quick: down, across and up in one go, which the
        game may take from the X server all at once, before any tick; it counts all the same."""
        with XSession(PROGRAM) as session:
            self.plays_both_kinds_of_turn(
                session, "mouse",
                lambda number, arrow: (
                    self.click_until_a_turn_waits(session, f"mouse-{number}-waiting"),
                    self.slide(session, arrow, quick=number % 2 == 0,
                               name=f"mouse-{number}-hoi")))

    def test_a_slide_from_the_start_button_does_not_press_it(self):
        with XSession(PROGRAM) as session:
            x, y = self.on_screen(session, (START_BUTTON[0] + 20, START_BUTTON[1] + 16))
            session.xdotool("mousemove", "--sync", str(x), str(y), "mousedown", "1",
                            "mousemove", "--sync", str(x + 30), str(y), "mouseup", "1")
            # A click would have shown both digits at once.
            session.xdotool("mousemove", "--sync", str(x + 200), str(y))
            self.assertIsNone(session.view("slide-from-button").ink(inside(PLAYER_DIGIT, 3)),
                              "the slide pressed the start button")
            self.click_until_a_turn_waits(session, "slide-from-button-then-click")

    @staticmethod
    def on_screen(session, point):
        """Where a point of the client area lies on the screen."""
        left, top = session.client_origin()
        return left + point[0], top + point[1]

    def click_until_a_turn_waits(self, session, name):
        """Clicks 「勝負！」 until a round is not a tie, and returns the view of its waiting turn."""
        x, y = self.on_screen(session, (START_BUTTON[0] + 40, START_BUTTON[1] + 16))
        return session.start_a_turn_by(
            name, lambda: session.xdotool("mousemove", "--sync", str(x), str(y), "click", "1"),
            "a click on the start button")

    def slide(self, session, arrow, quick, name):
        """Slides 40 pixels the arrow's way across an empty part of the board with the button
        held, until the call 「ホイ!」 and the start button come back, then lets go; quick, it lets
        go at once. Returns the view of the round's end."""
        dx, dy = {"Left": (-40, 0), "Right": (40, 0), "Up": (0, -40), "Down": (0, 40)}[arrow]
        x, y = self.on_screen(session, SLIDE_FROM)
        lift = ("mouseup", "1")
        return session.answer_by(
            name, lambda: session.xdotool("mousemove", "--sync", str(x), str(y), "mousedown", "1",
                                          "mousemove", str(x + dx), str(y + dy),
                                          *(lift if quick else ())),
            lambda: None if quick else session.xdotool(*lift),
            f"a{' quick' if quick else ''} slide {arrow}")

    def test_rounds_started_from_the_focused_button(self):
        """Tab twice puts the focus on the start button, and Space starts round after round; no
        digit shows selected while a turn waits."""
        with XSession(PROGRAM) as session:
            session.keys("key Tab", "key Tab")
            for number, arrow in enumerate(("Left", "Right")):
                waiting = session.start_a_turn(f"button-{number}-waiting", key="space")
                for box in (PLAYER_DIGIT, COMPUTER_DIGIT):
                    self.assertFalse(waiting.shows_a_selection(box),
                                     f"round {number}: a digit shows selected")
                session.answer(arrow, f"button-{number}-hoi")

    def test_the_command_line_changes_nothing(self):
        """The game takes no command line, so what Qt would read from one (a mirrored layout, a
        style of its own) changes nothing: the window is drawn as without it."""
        drawn = {}
        for arguments in ((), ("-reverse", "-style", "windows")):
            try:
                with XSession(PROGRAM, arguments=arguments) as session:
                    name = "-".join(("arguments",) + arguments)
                    drawn[arguments] = (session.geometry()[2:], session.window_pixels(name))
            except AssertionError as error:
                self.fail(f"with the arguments {arguments}: {error}")
        plain, given = drawn.values()
        self.assertEqual(given[0], plain[0], "the window's size changed")
        self.assertTrue(given[1] == plain[1], "the window is drawn otherwise with arguments")

    def test_a_key_released_in_another_window_is_not_held_for_good(self):
        with XSession(PROGRAM) as session:
            # A second window of the game, moved aside, to take the keyboard away.
            other = session.open_another()
            session.xdotool("windowmove", "--sync", other, "580", "0")
            session.xdotool("windowfocus", "--sync", session.window)
            session.wait_until_ready("elsewhere-0-active")

            # Left goes down here, the keyboard moves to the other window, Left comes up there:
            # this window never hears of the release, only that it is no longer active.
            session.keys("keydown Left", f"windowfocus --sync {other}")
            session.wait_for_view("elsewhere-1-inactive", lambda view: not view.window_active(),
                                  "the game window to go inactive")
            session.keys("keyup Left", f"windowfocus --sync {session.window}")
            session.wait_until_ready("elsewhere-2-active-again")
            try:
                view = session.start_a_turn("elsewhere-3-round")
            except AssertionError as error:
                self.fail(f"{error}: the arrow released elsewhere still counts as held")
        self.assertTrue(view.shows_picture(FACE_BOX, FRONT_FACE))
        for name, box in HAND_BOXES.items():
            self.assertTrue(view.is_blank(box), name + " is shown before any key")

    def test_a_lone_alt_shows_where_the_keyboard_went(self):
        # Alt pressed and let go alone gives the menu bar the keyboard, and its one title,
        # 「説明」, shows it; Escape gives the keyboard back to the window.
        with XSession(PROGRAM) as session:
            x, y, width, height = session.geometry()
            menu_bar = (x, y, width, height - CLIENT_HEIGHT)

            def menu_bar_pixels(name):
                return screenshot(session.tool_env["DISPLAY"], name).region(*menu_bar)

            resting = menu_bar_pixels("alt-0-resting")
            session.keys("key alt")
            wait_until(lambda: menu_bar_pixels("alt-1-menu-bar") != resting, PATIENCE,
                       "the title 「説明」 to show that the menu bar has the keyboard")
            session.keys("key Escape")
            wait_until(lambda: menu_bar_pixels("alt-2-back") == resting, PATIENCE,
                       "the menu bar to look as before once Escape gave the keyboard back")
            self.assertIsNone(session.view("alt-2-back").ink(inside(PLAYER_DIGIT, 3)),
                              "Escape started a round instead of leaving the menu bar")

    def test_a_window_manager_offers_no_maximise(self):
        # The window keeps its size, so the window manager is told not to offer to maximise it.
        # (Openbox still draws its maximise button; the button does nothing.)
        with XSession(PROGRAM, window_manager="openbox") as session:
            actions = wait_until(lambda: session.xprop("-id", session.window,
                                                       "_NET_WM_ALLOWED_ACTIONS").split("=")[1:],
                                 PATIENCE, "the window manager's list of allowed actions")[0]
            session.start_a_turn("openbox-round")
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_HORZ", actions)
        self.assertNotIn("_NET_WM_ACTION_MAXIMIZE_VERT", actions)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
