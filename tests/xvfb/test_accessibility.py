"""The real program read through AT-SPI, the accessibility bus a screen reader such as Orca uses.

Run inside its own D-Bus session (dbus-run-session), so the accessibility bus is private too.
"""

import os
import sys
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from xsession import MOST_TIES, XSession, wait_until  # noqa: E402

PROGRAM = os.environ["YUBIKAO_PROGRAM"]

FACES = {"顔：右向き", "顔：左向き", "顔：下向き", "顔：上向き", "顔：正面"}
HANDS = {"手：左を指す", "手：上を指す", "手：右を指す", "手：下を指す"}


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
    """What a screen reader can find in the game's window."""

    def __init__(self, application):
        self.all = list(nodes(application))

    def named(self, role, name):
        found = [node for node in self.all if node.get_role_name() == role and
                 node.get_name() == name]
        return found[0] if found else None

    def text_of(self, name):
        box = self.named("text", name)
        return Atspi.Text.get_text(box, 0, -1) if box else None

    def labels(self):
        """Each label by what it is, with its caption."""
        return {node.get_name(): node.get_description() for node in self.all
                if node.get_role_name() == "label" and showing(node)}

    def pictures_seen(self):
        return set(self.whose_pictures())

    def whose_pictures(self):
        """What each picture seen shows, with whose it is."""
        return {node.get_name(): node.get_description() for node in self.all
                if node.get_role_name() == "image" and showing(node)}

    def start_button_enabled(self):
        button = self.named("push button", "勝負！")
        return button.get_state_set().contains(Atspi.StateType.ENABLED)


def find_application(name):
    def found():
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            if application and application.get_name() == name:
                return application
        return None
    return wait_until(found, 15, f"an application named {name} on the accessibility bus")


def wait_for_screen(application, condition, what):
    """Reads the window until condition holds for what a screen reader finds there."""
    def seen():
        screen = Screen(application)
        return screen if condition(screen) else None
    return wait_until(seen, 15, what)


class AccessibilityTest(unittest.TestCase):
    def test_a_round_can_be_followed_without_seeing_the_screen(self):
        Atspi.init()
        turn_accessibility_on()
        with XSession(PROGRAM) as session:
            application = find_application("ユビカオ")
            start = Screen(application)
            self.assertIsNotNone(start.named("frame", "Form1"))
            self.assertEqual(start.text_of("あなたの数字"), "")
            self.assertEqual(start.text_of("コンピューターの数字"), "")
            self.assertTrue(start.start_button_enabled())
            self.assertEqual(start.pictures_seen(), {"顔：正面"})
            self.assertEqual(start.labels(), {"掛け声": "", "あなたの役": ""})
            every_picture = {node.get_name() for node in start.all
                             if node.get_role_name() == "image"}
            self.assertEqual(every_picture, FACES | HANDS)

            # Escape until a round is not a tie; a tie shows two equal digits, the button back.
            for _round in range(MOST_TIES):
                session.keys("key Escape")
                waiting = wait_for_screen(
                    application, lambda screen: not screen.start_button_enabled() or (
                        screen.text_of("あなたの数字") and
                        screen.text_of("あなたの数字") == screen.text_of("コンピューターの数字")),
                    "a turn waiting for an arrow key, or a tie, after Escape")
                if not waiting.start_button_enabled():
                    break
            else:
                self.fail(f"{MOST_TIES} ties in a row: no round left a turn to play")
            self.assertEqual(waiting.labels().get("掛け声"), "あっちむいて")
            session.keys("keydown Left")
            ended = wait_for_screen(
                application, lambda screen: screen.start_button_enabled() and
                screen.labels().get("掛け声") == "ホイ!",
                "the call ホイ! and the start button back after Left")
            session.keys("keyup Left")
            player, computer = ended.text_of("あなたの数字"), ended.text_of("コンピューターの数字")
            labels, seen = ended.labels(), ended.pictures_seen()
            whose = ended.whose_pictures()

        self.assertRegex(player, r"^[0-9]$")
        self.assertRegex(computer, r"^[0-9]$")
        self.assertNotEqual(player, computer)
        self.assertEqual(labels.get("掛け声"), "ホイ!")
        role = labels.get("あなたの役")
        self.assertEqual(role, "指" if player > computer else "顔")
        if role == "指":  # the player's hand points left, the computer turned a face
            self.assertIn("手：左を指す", seen)
            self.assertEqual(len(seen & FACES), 1)
            self.assertEqual(whose["手：左を指す"], "あなた")
            self.assertEqual(whose[(seen & FACES).pop()], "コンピューター")
            self.assertNotIn("顔：正面", seen)
            self.assertEqual(len(seen), 2)
        else:  # the player's face turned left, the computer points one hand
            self.assertIn("顔：左向き", seen)
            self.assertEqual(len(seen & HANDS), 1)
            self.assertEqual(whose["顔：左向き"], "あなた")
            self.assertEqual(whose[(seen & HANDS).pop()], "コンピューター")
            self.assertEqual(len(seen), 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
