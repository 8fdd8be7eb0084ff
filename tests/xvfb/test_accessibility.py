"""The real program read through AT-SPI, the accessibility bus a screen reader such as Orca uses.

Run inside its own D-Bus session (dbus-run-session), so the accessibility bus is private too.
"""

import os
import sys
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from xsession import MOST_ROUNDS, PATIENCE, XSession, wait_until  # noqa: E402

PROGRAM = os.environ["YUBIKAO_PROGRAM"]

FACES = {"顔：右向き", "顔：左向き", "顔：下向き", "顔：上向き", "顔：正面"}
HANDS = {"手：左を指す", "手：上を指す", "手：右を指す", "手：下を指す"}
# Each arrow, with the player's picture it shows: a hand in a finger turn, a face in a face turn.
ARROWS = (("Left", "手：左を指す", "顔：左向き"), ("Up", "手：上を指す", "顔：上向き"),
          ("Right", "手：右を指す", "顔：右向き"), ("Down", "手：下を指す", "顔：下向き"))


def turn_accessibility_on():
    """What a desktop does when a screen reader starts: tell every toolkit to take part."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def nodes(node):
    yield node
    for index in range(node.get_child_count()):
        yield from nodes(node.get_child_at_index(index))


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


class Screen:
    """What a screen reader can find in the game's window. Controls are told apart by their
    roles, not by the roles' names, which AT-SPI changes between releases (a push button's is
    "push button" in Debian 12's at-spi2-core, "button" in Debian 13's)."""

    def __init__(self, application):
        self.all = list(nodes(application))

    def named(self, role, name):
        found = [node for node in self.all if node.get_role() == role and
                 node.get_name() == name]
        return found[0] if found else None

    def text_of(self, name):
        box = self.named(Atspi.Role.TEXT, name)
        return Atspi.Text.get_text(box, 0, -1) if box else None

    def labels(self):
        """Each label by what it is, with its caption."""
        return {node.get_name(): node.get_description() for node in self.all
                if node.get_role() == Atspi.Role.LABEL and showing(node)}

    def pictures_seen(self):
        return set(self.whose_pictures())

    def whose_pictures(self):
        """What each picture seen shows, with whose it is."""
        return {node.get_name(): node.get_description() for node in self.all
                if node.get_role() == Atspi.Role.IMAGE and showing(node)}

    def start_button_enabled(self):
        button = self.named(Atspi.Role.PUSH_BUTTON, "勝負！")
        return button.get_state_set().contains(Atspi.StateType.ENABLED)


def find_application(name):
    def found():
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application and application.get_name() == name:
                return application
        return None
    def names():
        desktop = Atspi.get_desktop(0)
        return "the applications on the bus were " + repr(
            [desktop.get_child_at_index(index).get_name()
             for index in range(desktop.get_child_count())])
    return wait_until(found, PATIENCE, f"an application named {name} on the accessibility bus",
                      seen=names)


def wait_for_screen(application, condition, what):
    """Reads the window until condition holds for what a screen reader finds there."""
    screens = [None]  # the last one read

    def shows_it():
        screens[-1] = Screen(application)
        return screens[-1] if condition(screens[-1]) else None

    def seen():
        screen = screens[-1]
        return (f"a screen reader found the labels {screen.labels()}, the pictures "
                f"{screen.whose_pictures()}, the digits {screen.text_of('あなたの数字')!r} and "
                f"{screen.text_of('コンピューターの数字')!r}, and the start button "
                f"{'enabled' if screen.start_button_enabled() else 'disabled'}")
    return wait_until(shows_it, PATIENCE, what, seen=seen)


def is_tie(screen):
    player = screen.text_of("あなたの数字")
    return screen.start_button_enabled() and player and player == screen.text_of("コンピューターの数字")


class AccessibilityTest(unittest.TestCase):
    def test_rounds_can_be_followed_without_seeing_the_screen(self):
        """Round after round, with another arrow each time, until a finger turn, a face turn and
        a tie have each been heard."""
        Atspi.init()
        turn_accessibility_on()
        with XSession(PROGRAM) as session:
            application = find_application("ユビカオ")
            start = Screen(application)
            self.assertIsNotNone(start.named(Atspi.Role.FRAME, "Form1"))
            self.assertEqual(start.text_of("あなたの数字"), "")
            self.assertEqual(start.text_of("コンピューターの数字"), "")
            self.assertTrue(start.start_button_enabled())
            self.assertEqual(start.pictures_seen(), {"顔：正面"})
            self.assertEqual(start.labels(), {"掛け声": "", "あなたの役": ""})
            every_picture = {node.get_name() for node in start.all
                             if node.get_role() == Atspi.Role.IMAGE}
            self.assertEqual(every_picture, FACES | HANDS)

            heard, role = set(), ""
            for number in range(MOST_ROUNDS):
                # A tie shows two equal digits and the button back. (Escape pressed again on a
                # tie still on the screen is harmless: it lands on a turn that waits, or starts
                # the round it was meant to.)
                session.keys("key Escape")
                screen = wait_for_screen(
                    application, lambda screen: not screen.start_button_enabled() or is_tie(screen),
                    "a turn waiting for an arrow key, or a tie, after Escape")
                if screen.start_button_enabled():
                    self.assertEqual(screen.labels(), {"掛け声": "あっちむいて", "あなたの役": role},
                                     f"round {number}, a tie")
                    self.assertEqual(screen.pictures_seen(), {"顔：正面"}, f"round {number}, a tie")
                    heard.add("tie")
                else:
                    role = self.play_turn(session, application, screen, number)
                    heard.add(role)
                if heard == {"指", "顔", "tie"}:
                    break
            else:
                self.fail(f"{MOST_ROUNDS} rounds, and only these were heard: {sorted(heard)}")

    def play_turn(self, session, application, waiting, number):
        """Answers a waiting turn with this round's arrow and checks what is heard at its end;
        returns the role."""
        self.assertEqual(waiting.labels().get("掛け声"), "あっちむいて")
        self.assertEqual(waiting.pictures_seen(), {"顔：正面"})
        arrow, hand, face = ARROWS[number % len(ARROWS)]
        session.keys(f"keydown {arrow}")
        ended = wait_for_screen(
            application, lambda screen: screen.start_button_enabled() and
            screen.labels().get("掛け声") == "ホイ!",
            f"the call ホイ! and the start button back after {arrow}")
        session.keys(f"keyup {arrow}")
        try:
            return self.check_turn(ended, hand, face)
        except AssertionError as error:
            raise AssertionError(f"round {number}, {arrow}: {error}") from None

    def check_turn(self, ended, hand, face):
        """What a screen reader hears after the turn: both digits, the role they give, the call,
        and two pictures, each saying whose it is. Returns the role."""
        player, computer = ended.text_of("あなたの数字"), ended.text_of("コンピューターの数字")
        self.assertRegex(player, r"^[0-9]$")
        self.assertRegex(computer, r"^[0-9]$")
        self.assertNotEqual(player, computer)
        labels, whose = ended.labels(), ended.whose_pictures()
        self.assertEqual(labels.get("掛け声"), "ホイ!")
        role = labels.get("あなたの役")
        self.assertEqual(role, "指" if player > computer else "顔")
        # The player's hand points, and the computer turned a face; or the player turned the
        # face, and the computer points a hand.
        players, computers = (hand, FACES - {"顔：正面"}) if role == "指" else (face, HANDS)
        self.assertEqual(len(whose), 2, f"pictures seen: {whose}")
        self.assertEqual(whose.pop(players, None), "あなた", f"pictures seen: {whose}")
        ((computer_picture, said),) = whose.items()
        self.assertIn(computer_picture, computers)
        self.assertEqual(said, "コンピューター")
        return role


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
