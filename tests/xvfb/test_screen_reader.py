"""Orca, the screen reader of Linux desktops, follows rounds of the real program by ear.

Run inside its own D-Bus session (dbus-run-session), so the accessibility bus is this test's
alone. Orca starts before the game, as on a player's desktop, with its default settings: its home
and XDG folders are new and empty, so nothing of this machine's settings reaches it. Braille is
off (-d braille). Speech is on, as a player has it, but with no speech server to speak through:
with no sound card one can stall Orca after the first words, and Orca logs every utterance all
the same, as a "SPEECH OUTPUT" line of its debug log. (Speech turned off, -d speech, Orca 48
presents nothing at all.) That log goes to a terminal of the test's own: Orca writes a terminal
line by line, and a file only as its buffer fills. It is kept as orca-debug.log beside the
screenshots.

The same test runs against Orca 43 (Debian 12) and Orca 48 (Debian 13).
"""

import codecs
import itertools
from collections import Counter
import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import tty
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from xsession import (MOST_ROUNDS, MOST_TIES, PATIENCE, SHOTS, XSession,  # noqa: E402
                      last_lines, output_file, wait_until)

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
LOG = os.path.join(SHOTS, "orca-debug.log")

# The game speaks through a few notifications in turn, 16, and then says new things through the
# same ones again: a round or two past that shows that a notification is heard anew each time.
ANNOUNCEMENTS_HEARD = 20

# The player's picture for each arrow, by the player's role; the computer shows one of the
# other role's pictures.
PICTURES = {
    "指": {"Left": "手：左を指す", "Up": "手：上を指す", "Right": "手：右を指す", "Down": "手：下を指す"},
    "顔": {"Left": "顔：左向き", "Up": "顔：上向き", "Right": "顔：右向き", "Down": "顔：下向き"},
}
OTHER_ROLE = {"指": "顔", "顔": "指"}
# A push button's role as Orca speaks it in English: AT-SPI's name for it, "push button" in
# Debian 12's at-spi2-core, "button" in Debian 13's.
PUSH_BUTTON = Atspi.role_get_name(Atspi.Role.PUSH_BUTTON)

ROUND_START = re.compile(r"あなたの数字 (\d)、コンピューターの数字 (\d)、(.+)")
TURN_END = re.compile(r"ホイ!、コンピューター (\S+)、あなた (\S+)")
# Orca 43 logs the voice after the utterance; Orca 48 without a speech server logs None.
SPEECH_OUTPUT = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?\{.*| None)?$")
# What Orca was told of the game, as its event manager logs it: the game joining the
# accessibility bus, its window becoming active, a control taking the focus.
TOLD = {"the game joined": re.compile(r"EVENT MANAGER: object:children-changed:add for .*"
                                      r"\[application \| ユビカオ\]"),
        "its window became active": re.compile(r"EVENT MANAGER: window:activate for "),
        "a control took the focus": re.compile(r"EVENT MANAGER: focus: for ")}


class Orca:
    """Orca as a player runs it, heard through its debug log as it writes it."""

    def __init__(self):
        self.utterances = []
        self.told = []
        self.log_lines = []
        self.process = self.output = None
        self._terminal = self._writer = None
        self._reader = None

    def start(self, session):
        if not shutil.which("orca"):
            raise RuntimeError("orca is missing: install the Debian package orca")
        home = os.path.join(session.dir, "orca-home")
        env = dict(session.tool_env, HOME=home, GSETTINGS_BACKEND="memory", LANG="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_STATE_HOME=os.path.join(home, ".local", "state"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   # Speech Dispatcher at a place where none listens, and none to be started.
                   SPEECHD_ADDRESS="unix_socket:" + os.path.join(session.dir, "no-speech.sock"),
                   SPEECHD_CMD="/bin/false")
        for variable in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            env.pop(variable, None)
        self._terminal, self._writer = pty.openpty()
        tty.setraw(self._writer)
        # What Orca prints itself, such as why it ended at once.
        self.output = output_file(os.path.join(session.dir, "orca-output.log"))
        self.process = subprocess.Popen(
            ["orca", "-d", "braille", "--debug-file", os.ttyname(self._writer)],
            env=env, stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT)
        session.helpers.append(self.process)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        session_bus = Gio.bus_get_sync(Gio.BusType.SESSION)

        def call(bus, name, path, method, arguments=None):
            return bus.call_sync(name, path, method.rpartition(".")[0],
                                 method.rpartition(".")[2], arguments, None,
                                 Gio.DBusCallFlags.NONE, 5000, None).unpack()

        # Orca listens once it has asked the accessibility bus's registry for the events it
        # follows: from then on they are sent to it, whether or not it reads them yet.
        def listening():
            if self.process.poll() is not None:
                self.output.seek(0)
                raise AssertionError(f"Orca ended with status {self.process.returncode}, and "
                                     f"printed:\n{last_lines(self.output.read())}\n(see {LOG})")
            try:
                address = call(session_bus, "org.a11y.Bus", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress")[0]
                bus = Gio.DBusConnection.new_for_address_sync(
                    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
                try:
                    events = call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                  "org.a11y.atspi.Registry.GetRegisteredEvents")[0]
                finally:
                    bus.close_sync(None)
            except GLib.Error:
                return False  # the bus or its registry is still starting
            # As D-Bus spells them: "Window:Activate:".
            return any(event.lower().rstrip(":") == "window:activate"
                       for _listener, event in events)
        wait_until(listening, 90, "Orca to listen on the accessibility bus", interval=0.5)

        # Qt 6.4 asks once, as the game starts, whether a screen reader runs (the accessibility
        # bus's status), and never again: a game started before Orca has said so would stay
        # silent. A desktop says so when its screen reader is turned on, long before a game.
        def enabled():
            return call(session_bus, "org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Get",
                        GLib.Variant("(ss)", ("org.a11y.Status", "IsEnabled")))[0]
        wait_until(enabled, PATIENCE, "the accessibility bus to say that a screen reader runs")

    def close(self):
        """Once Orca has ended: keeps its log for a person to read."""
        if self._writer is not None:
            os.close(self._writer)
            self._reader.join(10)
            os.close(self._terminal)
        if self.output:
            self.output.close()
        os.makedirs(SHOTS, exist_ok=True)
        with open(LOG, "w", encoding="utf-8") as log:
            log.writelines(line + "\n" for line in self.log_lines)

    def _read(self):
        decoder = codecs.getincrementaldecoder("utf-8")("replace")
        pending = ""
        while True:
            try:
                data = os.read(self._terminal, 65536)
            except OSError:  # the last writer has closed the terminal
                break
            if not data:
                break
            *lines, pending = (pending + decoder.decode(data)).split("\n")
            for line in lines:
                self._take(line.rstrip("\r"))

    def _take(self, line):
        self.log_lines.append(line)
        self.told.extend(event for event, pattern in TOLD.items()
                         if event not in self.told and pattern.search(line))
        said = SPEECH_OUTPUT.search(line)
        if said:
            # Orca ends an utterance with a full stop where it pauses.
            self.utterances.append(said.group(1).strip().removesuffix("."))

    def heard(self):
        return len(self.utterances)

    def wait_for(self, since, condition, what):
        """The index and text of the first utterance from index since on that condition holds
        for; fails with what Orca said meanwhile."""
        def found():
            for index in range(since, len(self.utterances)):
                if condition(self.utterances[index]):
                    return index, self.utterances[index]
            return None
        return wait_until(found, PATIENCE, what, seen=lambda: (
            f"Orca said {self.utterances[since:]}; of the game it was told that "
            f"{', '.join(self.told) or 'nothing'} (see {LOG})"))


class ScreenReaderTest(unittest.TestCase):
    def test_orca_speaks_each_round_away_from_the_focus(self):
        orca = Orca()
        try:
            with XSession(PROGRAM, window_manager="openbox", before_game=orca.start) as session:
                self.play(session, orca)
        finally:
            orca.close()

    def play(self, session, orca):
        # Orca follows the game: it speaks the box that has the focus when the window opens. A
        # key pressed before that would only move its focus silently.
        opened, _ = orca.wait_for(0, lambda text: "あなたの数字" in text,
                                  "Orca to speak the focused number box of the new window: the "
                                  "screen reader does not follow the game at all")
        # Everything Orca is to say from here on, in order.
        said = []

        # Before the first round Tab goes to the computer's box, still empty, and Orca speaks its
        # name; then to the start button.
        self.tab_to(session, orca, said, "コンピューターの数字 read only text")
        self.tab_to(session, orca, said, f"勝負！ {PUSH_BUTTON}")

        # Rounds started with Space on the focused button, and an arrow once the digits are
        # heard. Orca echoes the space (with its default settings it echoes Space and Tab, not
        # Escape nor the arrows), then speaks what the game announces and nothing else: the
        # focus leaves with the button and comes back with it, unspoken.
        announced, seen = [], set()
        arrows = itertools.cycle(["Left", "Up", "Right", "Down"])
        for rounds in itertools.count():
            if seen == {"指", "顔", "tie"} and len(announced) >= ANNOUNCEMENTS_HEARD:
                break
            if rounds == MOST_ROUNDS:
                self.fail(f"{MOST_ROUNDS} rounds and only {sorted(seen)} among finger turns, "
                          "face turns and ties")
            mark = orca.heard()
            role = self.start(session, orca, mark, said, announced)
            seen.add(role or "tie")
            if role:
                arrow = next(arrows)
                mark = orca.heard()
                session.keys(f"keydown {arrow}")
                try:
                    self.heard_end(orca, mark, said, announced, role, arrow)
                finally:
                    session.keys(f"keyup {arrow}")

        # A quick player holds an arrow while starting the round: the turn ends at its first
        # tick, and Orca still speaks the digits before the call.
        session.keys("keydown Down")
        try:
            for _round in range(MOST_TIES):
                mark = orca.heard()
                role = self.start(session, orca, mark, said, announced)
                if role:
                    self.heard_end(orca, mark, said, announced, role, "Down")
                    break
            else:
                self.fail(f"{MOST_TIES} ties in a row: no round left a turn to play")
        finally:
            session.keys("keyup Down")

        # The control: Tab goes on from the button to the player's box, and Orca speaks it with
        # its digit. It also closes what is heard: nothing was said but the keys, the controls
        # Tab reached and the news, once each, neither on the ticks between nor after the last.
        # (In the order the waits above saw them, but for the echo of Space, which Orca may speak
        # just after the news of the round the key started.)
        self.tab_to_the_players_box(session, orca, said)
        self.assertEqual(Counter(orca.utterances[opened + 1:opened + 1 + len(said)]),
                         Counter(said))

    def tab_to_the_players_box(self, session, orca, said):
        """Presses Tab on the button, and checks that Orca echoes it and speaks the player's box:
        its name, and its digit, which the box selects as it takes the focus. Orca 43 says the
        digit and "selected", then the name and "selected" again; Orca 48 the name, then the
        digit and "selected" at once."""
        mark = orca.heard()
        session.keys("key Tab")
        name = "あなたの数字 read only text"
        named, _ = orca.wait_for(mark, lambda text: text == name,
                                 "Orca to speak the player's box after Tab")
        digit, _ = orca.wait_for(mark, re.compile(r"\d( selected)?").fullmatch,
                                 "Orca to speak the player's digit after Tab")
        spoken = orca.utterances[mark:max(named, digit) + 1]
        self.assertEqual(spoken[0], "tab", f"after Tab Orca said {spoken}")
        for text in spoken[1:]:
            self.assertRegex(text, rf"^(?:{name}|\d|\d selected|selected)$",
                             f"after Tab Orca said {spoken}")
        said.extend(spoken)

    def tab_to(self, session, orca, said, heard):
        """Presses Tab, and checks that Orca echoes it and then says heard."""
        mark = orca.heard()
        session.keys("key Tab")
        orca.wait_for(mark + 1, lambda text: True, "Orca to say 2 things after Tab")
        spoken = orca.utterances[mark:mark + 2]
        self.assertEqual(spoken, ["tab", heard], f"after Tab Orca said {spoken}")
        said.extend(spoken)

    def start(self, session, orca, since, said, announced):
        """Starts a round with Space, which Orca echoes, and returns what heard_start() does.
        The echo may come after the round's news: Qt lets the game see the key once Orca has
        let it pass, and Orca may speak the news before it echoes the key."""
        session.keys("key space")
        said.append("space")
        return self.heard_start(orca, since, said, announced)

    def heard_start(self, orca, since, said, announced):
        """Waits for the start's news: both digits, then the player's role and the call, or a
        tie. Returns the role, or None for a tie."""
        _, start = orca.wait_for(since, ROUND_START.fullmatch,
                                 "Orca to speak both digits once the round starts")
        said.append(start)
        announced.append(start)
        player, computer, outcome = ROUND_START.fullmatch(start).groups()
        if player == computer:
            self.assertEqual(outcome, "引き分け", start)
            return None
        role = "指" if player > computer else "顔"
        self.assertEqual(outcome, f"あなたの役 {role}、あっちむいて", start)
        return role

    def heard_end(self, orca, since, said, announced, role, arrow):
        """Waits for the turn's end: the call, then the computer's picture and the player's."""
        _, end = orca.wait_for(since, lambda text: text.startswith("ホイ!"),
                               f"Orca to speak the call after {arrow}")
        said.append(end)
        announced.append(end)
        pictures = TURN_END.fullmatch(end)
        self.assertIsNotNone(pictures, end)
        computer_picture, player_picture = pictures.groups()
        self.assertIn(computer_picture, PICTURES[OTHER_ROLE[role]].values(), end)
        self.assertEqual(player_picture, PICTURES[role][arrow], end)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
