"""Every caption of the page's window drawn whole and solid, in every state of a round and at
every device pixel ratio, as the desktop program draws it at the same display scale, in a browser
engine (test_captions.py chromium|firefox|webkit; WebKit at whole ratios alone).

A caption's ink is what its box holds beside the box's background: each row's pixels' distance
from the row's first pixel, summed over the colour channels, so that grey text on a button's
gradient, white text on a menu's highlight and red text count alike. The same faces, drawn by
the same FreeType, give the same ink: exactly where neither side hints, within a few percent
at ratio 1, where the desktop hints and the page does not. A glyph drawn light takes a share of
the whole away; a glyph left out takes all of its strip, the columns it stands in.

The digits differ from round to round: the page says its own in its live region, and the
desktop program hands its over when asked to copy them, as a player would (Ctrl+C in a number
box). Run with --figures (after the engine) to print every figure instead of testing.
"""

import os
import re
import shutil
import subprocess
import sys
import unittest

from Xlib import X, display

from browser import ENGINES, PageSession, browser_for, served_page
from client_view import (CALL_AREA, CLIENT_HEIGHT, CLIENT_WIDTH, COMPUTER_DIGIT, PLAYER_DIGIT,
                         inside)
from xsession import MOST_ROUNDS, PATIENCE, SHOTS, XSession, wait_until

ENGINE = sys.argv[1] if len(sys.argv) > 1 else "chromium"
RATIOS = (0.5, 0.75, 1, 1.25, 1.5, 2, 3)
# Below display scale 1 the desktop program's Qt 6.4 (Debian 12's) draws nothing inside its
# window but the menu bar; Qt 6.8 (Debian 13's) draws it whole.
QT_VERSION = tuple(int(part) for part in
                   os.environ.get("YUBIKAO_DESKTOP_QT_VERSION", "6.8").split(".")[:2])


def desktop_draws_at(ratio):
    return ratio >= 1 or QT_VERSION >= (6, 8)


# Each caption's box, in the layout's pixels from the client area's top left; each row's first
# pixel is background.
CAPTIONS = {
    "説明": (8, -17, 28, 16),  # the menu bar's title, inside its highlight while the menu is open
    # Inside the number boxes' frames, and the focus frame, at every ratio.
    "computer's digit": inside(COMPUTER_DIGIT, 4),
    "player's digit": inside(PLAYER_DIGIT, 4),
    "指 or 顔": (52, 261, 26, 22),  # the small red role label
    "call": CALL_AREA,
    "勝負！": (20, 396, 73, 25),  # inside the start button's frame
}
DIGITS = {"computer's digit": 1, "player's digit": 0}  # where each stands in (player, computer)
# The rules menu drops over the top of the board; each of its items is a caption of its own.
RULES_BOX = (10, 2, 220, 100)
RULES = 5
STATES = ("opened", "waiting as finger", "waiting as face", "played as finger",
          "played as face", "tie", "rules menu open")
# How far a caption's ink in the page may lie from the desktop's, whole: a share of the
# desktop's (a light drawing), and a floor for the captions with (nearly) none.
MOST_INK_DIFFERENCE = 0.08
INK_FLOOR = 1.0  # in fully inked pixels, at the ratio's scale
# A row or column of pixels with less ink than this is blank: the rules menu is cut into lines at
# the desktop's blank rows, a caption into upright strips (a glyph, or a stroke of one) at its
# blank columns.
BLANK_INK = 0.5
# Each strip with this much ink or more on the desktop may differ by this share, or the floor:
# a glyph left out takes all of its strip, down to the 「。」 of a rule at ratio 0.5.
STRIP_INK = 0.8
MOST_STRIP_DIFFERENCE = 0.3
STRIP_FLOOR = 0.5


def ink_of_rows(rows):
    total = 0
    for row in rows:
        background = row[0]
        total += sum(abs(value - base) for colour in row
                     for value, base in zip(colour, background))
    return total / (3 * 255)


def ink(view, box):
    return ink_of_rows(view.rows(box))


def text_lines(view, box, count):
    """The bands of rows of box that hold ink, count lines of text: in screen pixels, from the
    client area's top left."""
    left, top, width, height = view.screen_box(box)
    rows = view.shot.rows(left, top, width, height)
    inked = [ink_of_rows([row]) > BLANK_INK for row in rows]
    bands, start = [], None
    for y, has_ink in enumerate(inked + [False]):
        if has_ink and start is None:
            start = y
        elif not has_ink and start is not None:
            bands.append((left, top + start, width, y - start))
            start = None
    if len(bands) != count:
        raise AssertionError(f"{len(bands)} lines of text in the rules menu, not {count}: "
                             f"{view.shot.path}")
    # Each band with the blank row on either side of it, which a lighter or heavier drawing may
    # reach into.
    return [(x - view.left, y - 1 - view.top, w, h + 2) for x, y, w, h in bands]


def screen_rows(view, band):
    """The rows of a band given from the client area's top left, in screen pixels."""
    x, y, width, height = band
    return view.shot.rows(view.left + x, view.top + y, width, height)


def menu_shown(view):
    """The rules menu's white lies over the board's grey."""
    return view.pixel(10, 50) == (255, 255, 255)


class Clipboard:
    """The X server's clipboard, read as a program that pastes does."""

    def __init__(self, display_name):
        self.connection = display.Display(display_name)
        self.window = self.connection.screen().root.create_window(0, 0, 1, 1, 0,
                                                                  X.CopyFromParent)
        self.selection = self.connection.intern_atom("CLIPBOARD")
        self.text = self.connection.intern_atom("UTF8_STRING")
        self.into = self.connection.intern_atom("YUBIKAO_PASTED")

    def close(self):
        self.connection.close()

    def copied(self, copy):
        """What copy() has the game put on the clipboard: the clipboard is taken first, so the
        text read is only ever the game's new copy."""
        self.window.set_selection_owner(self.selection, X.CurrentTime)
        self.connection.sync()
        copy()
        wait_until(lambda: self.connection.get_selection_owner(self.selection) != self.window,
                   PATIENCE, "the game to take the clipboard after Ctrl+C")
        self.window.convert_selection(self.selection, self.text, self.into, X.CurrentTime)
        self.connection.flush()

        def answer():
            while self.connection.pending_events():
                event = self.connection.next_event()
                if event.type == X.SelectionNotify:
                    return event
            return None

        event = wait_until(answer, PATIENCE, "the game to hand over the copied text")
        if event.property == X.NONE:
            raise AssertionError("the game handed over no text from the clipboard")
        return self.window.get_full_property(self.into, self.text).value.decode()


class Scenes:
    """A game (the page or the desktop program) taken through every state of a round: a view of
    each, with the digits (player's, computer's) it shows."""

    def __init__(self, screen, prefix):
        self.screen, self.prefix = screen, prefix
        self.views, self.digits, self.roles = {}, {}, {}
        # Each digit as first seen, (view, caption), and its ink every time it was seen.
        self.digit_views, self.digit_inks = {}, {}
        self.last_role = None

    def shoot(self, state):
        return self.screen.wait_for_view(f"{self.prefix}-{state.replace(' ', '-')}",
                                         lambda view: True, "the game window on the screen")

    def opened(self):
        self.views["opened"] = self.shoot("opened")

    def play(self, wanted=("waiting as finger", "waiting as face", "played as finger",
                           "played as face", "tie"), more_digits=()):
        """Plays rounds until every state wanted has been seen, and every digit of more_digits
        in a number box. Each round's digits are read first, then the board that shows them:
        a turn waits with the start button disabled, which no earlier round shows; a tie looks
        the same as a tie before it with the same digit, and is looked at only after a round
        that was none."""
        last_was_a_tie, last_seen = False, self.views["opened"]
        for _round in range(MOST_ROUNDS):
            missing = [state for state in wanted if state not in self.views]
            digits_missing = set(more_digits) - set(self.digit_inks)
            if not missing and not digits_missing:
                return
            self.screen.keys("key Escape")
            digits = self.read_digits()
            player, computer = digits
            if player == computer:
                if not last_was_a_tie:
                    # The start button back, and the call (「あっちむいて」) where the round
                    # before left 「ホイ!」, or nothing.
                    tie = self.screen.wait_for_view(
                        f"{self.prefix}-round",
                        lambda view: view.start_button_enabled() and
                        view.region(CALL_AREA) != last_seen.region(CALL_AREA), "the tie shown")
                    self.seen_digits(tie, digits)
                    # A tie leaves the role label as the round before left it.
                    self.keep("tie", tie, digits, self.last_role)
                    last_seen = tie
                else:
                    self.screen.wait_for_view(f"{self.prefix}-round",
                                              lambda view: view.start_button_enabled(),
                                              "the start button back after a tie")
                last_was_a_tie = True
                continue
            last_was_a_tie = False
            waiting = self.screen.wait_for_view(f"{self.prefix}-round",
                                                lambda view: view.turn_waits(),
                                                "a turn waiting for an arrow key")
            played = last_seen = self.screen.answer("Left", f"{self.prefix}-round-played")
            role = "finger" if player > computer else "face"
            for view in (waiting, played):
                self.seen_digits(view, digits)
            self.keep(f"waiting as {role}", waiting, digits, role)
            self.keep(f"played as {role}", played, digits, role)
            self.last_role = role
        raise AssertionError(f"{MOST_ROUNDS} rounds and still not seen: "
                             f"{missing + sorted(digits_missing)}")

    def seen_digits(self, view, digits):
        for name, place in DIGITS.items():
            self.digit_views.setdefault(digits[place], (view, name))
            self.digit_inks.setdefault(digits[place], []).append(ink(view, CAPTIONS[name]))

    def keep(self, state, view, digits, role):
        if state not in self.views:
            kept = os.path.join(SHOTS, f"{self.prefix}-{state.replace(' ', '-')}.png")
            if view.shot.path != kept:
                shutil.copyfile(view.shot.path, kept)
                view.shot.path = kept
            self.views[state], self.digits[state], self.roles[state] = view, digits, role

    def rules_menu(self):
        """The rules menu opened with F10, then closed again."""
        self.screen.keys("key F10")
        # The menu drops at once; the menu bar marks its title as the window is drawn again,
        # which may come a frame later. Seen the same twice, the drawing is whole.
        last = [None]

        def settled(view):
            rows = view.rows((0, -20, CLIENT_WIDTH, 130))
            same, last[0] = rows == last[0], rows
            return menu_shown(view) and same

        self.views["rules menu open"] = self.screen.wait_for_view(
            f"{self.prefix}-rules-menu-open", settled,
            "the rules menu to open on F10, drawn the same twice")
        self.screen.keys("key Escape")
        self.screen.wait_for_view(f"{self.prefix}-rules-menu-closed",
                                  lambda view: not menu_shown(view),
                                  "the rules menu to close on Escape")

    def read_digits(self):
        raise NotImplementedError


class PageScenes(Scenes):
    """The page says each round's digits in its live region."""

    NEWS = r"あなたの数字 (\d)、コンピューターの数字 (\d)"

    def __init__(self, page, prefix):
        super().__init__(page, prefix)
        self.rounds = 0

    def read_digits(self):
        self.rounds += 1
        starts = wait_until(
            lambda: [found for found in
                     (re.search(self.NEWS, line) for line in
                      self.screen.all_news()) if found][
                self.rounds - 1:] or None,
            PATIENCE, f"the news of round {self.rounds} in the page's live region")
        # The news comes as the round starts; the board shows it from the next frame on.
        self.screen.next_frames()
        return int(starts[0].group(1)), int(starts[0].group(2))


class DesktopScenes(Scenes):
    """The desktop program's digits, copied from its number boxes: Ctrl+A and Ctrl+C in the
    player's box, which has the focus; Tab to the computer's, which selects its digit, and
    Ctrl+C; then back, leaving nothing selected."""

    def __init__(self, session, prefix):
        super().__init__(session, prefix)
        self.clipboard = Clipboard(session.tool_env["DISPLAY"])

    def read_digits(self):
        player = self.clipboard.copied(lambda: self.screen.keys("key ctrl+a", "key ctrl+c"))
        computer = self.clipboard.copied(lambda: self.screen.keys("key Tab", "key ctrl+c"))
        self.screen.keys("key shift+Tab", "key End")
        return int(player), int(computer)


# The state whose view shows each role in the role label.
ROLE_SHOWN = {"finger": "waiting as finger", "face": "waiting as face", None: "opened"}


def caption_pairs(page, desktop, state):
    """Each caption of a state, as {caption: (page's rows, desktop's rows)}, in screen pixels.
    Where the page shows what the desktop's same state need not (its digits, or after a tie the
    role of the round before), the desktop's is taken from where it showed the same."""
    page_view = page.views[state]
    if state == "rules menu open":
        desktop_view = desktop.views[state]
        lines = text_lines(desktop_view, RULES_BOX, RULES)
        pairs = {f"rule {number}": (screen_rows(page_view, line), screen_rows(desktop_view, line))
                 for number, line in enumerate(lines, 1)}
        pairs["説明"] = (page_view.rows(CAPTIONS["説明"]), desktop_view.rows(CAPTIONS["説明"]))
        return pairs
    pairs = {}
    for name, box in CAPTIONS.items():
        desktop_view, desktop_box = desktop.views[state], box
        if name in DIGITS and state in page.digits:
            digit = page.digits[state][DIGITS[name]]
            desktop_view, desktop_name = desktop.digit_views[digit]
            desktop_box = CAPTIONS[desktop_name]
            seen = desktop.digit_inks[digit]
            assert max(seen) - min(seen) <= INK_FLOOR, f"the desktop drew {digit} as {seen}"
        elif name == "指 or 顔":
            desktop_view = desktop.views[ROLE_SHOWN[page.roles.get(state)]]
        pairs[name] = (page_view.rows(box), desktop_view.rows(desktop_box))
    return pairs


def strips(rows):
    """The box cut into upright strips, each a run of inked columns (a glyph, or a stroke of
    one) with half the blank columns on either side: [(first column, end column)]."""
    width = len(rows[0])
    inked = [ink_of_rows([[row[0], row[x]] for row in rows]) > BLANK_INK
             for x in range(width)]
    runs, start = [], None
    for x, has_ink in enumerate(inked + [False]):
        if has_ink and start is None:
            start = x
        elif not has_ink and start is not None:
            runs.append([start, x])
            start = None
    for left, right in zip(runs, runs[1:]):
        left[1] = right[0] = (left[1] + right[0]) // 2
    if runs:
        runs[0][0], runs[-1][1] = 0, width
    return [tuple(run) for run in runs]


def strip_inks(rows, cut):
    return [ink_of_rows([[row[0]] + row[first:end] for row in rows]) for first, end in cut]


def judged(page_rows, desktop_rows):
    """The page's and the desktop's ink, whole and strip by strip (the desktop's strips), and
    what is wrong, or None: [(page, desktop)], failure."""
    whole = (ink_of_rows(page_rows), ink_of_rows(desktop_rows))
    cut = strips(desktop_rows)
    parts = list(zip(strip_inks(page_rows, cut), strip_inks(desktop_rows, cut)))
    failure = None
    if abs(whole[0] - whole[1]) > max(INK_FLOOR, MOST_INK_DIFFERENCE * whole[1]):
        failure = f"ink {whole[0]:.1f} in the page, {whole[1]:.1f} on the desktop"
    for (first, end), (seen, wanted) in zip(cut, parts):
        if wanted >= STRIP_INK and abs(seen - wanted) > max(STRIP_FLOOR,
                                                            MOST_STRIP_DIFFERENCE * wanted):
            failure = (f"columns {first} to {end - 1}: ink {seen:.1f} in the page, {wanted:.1f} "
                       f"on the desktop")
    return [whole] + parts, failure


def sheet(ratio, page, desktop):
    """The two side by side, state by state, to look at: the desktop left, the page right."""
    rows = []
    for state in STATES:
        pair = []
        for scenes in (desktop, page):
            view = scenes.views[state]
            top = view.top - round(20 * view.scale)
            size = f"{round(CLIENT_WIDTH * view.scale)}x{round((CLIENT_HEIGHT + 20) * view.scale)}"
            pair.append(f"( {view.shot.path} -crop {size}+{view.left}+{top} +repage )")
        rows.append(f"( {' '.join(pair)} +append )")
    path = os.path.join(SHOTS, f"captions-ratio-{ratio}.png")
    subprocess.run(["convert", *" ".join(rows).split(), "-append", path], check=True)
    return path


class CaptionsTest(unittest.TestCase):
    def __str__(self):
        # Every line of the report, and every failure, names the engine.
        return f"{self._testMethodName} in {ENGINE}"

    @classmethod
    def setUpClass(cls):
        cls.server = served_page(os.environ["YUBIKAO_WEB_ZIP"])
        cls.url, _folder = cls.server.__enter__()
        try:
            cls.browser = browser_for(ENGINE)
        except BaseException:
            cls.server.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            cls.browser.close()
        finally:
            cls.server.__exit__(None, None, None)

    @classmethod
    def figures(cls, ratio):
        """The page's and the desktop's scenes at a ratio."""
        os.makedirs(SHOTS, exist_ok=True)
        with PageSession(cls.browser, cls.url, scale=ratio) as page_session:
            page = PageScenes(page_session, f"captions-{ratio}-page")
            page.opened()
            page.play()
            page.rules_menu()
            console = page_session.console()
        wanted = {digits[place] for digits in page.digits.values() for place in (0, 1)}
        with XSession(os.environ["YUBIKAO_PROGRAM"], scale=ratio,
                      screen="3072x2048x24") as session:
            desktop = DesktopScenes(session, f"captions-{ratio}-desktop")
            try:
                desktop.opened()
                desktop.play(more_digits=wanted)
                desktop.rules_menu()
            finally:
                desktop.clipboard.close()
        return page, desktop, console

    def test_every_caption_is_drawn_as_the_desktop_draws_it(self):
        for ratio in RATIOS:
            with self.subTest(ratio=ratio):
                if not desktop_draws_at(ratio):
                    self.skipTest(f"the desktop program's Qt {'.'.join(map(str, QT_VERSION))} "
                                  f"draws nothing at display scale {ratio}")
                if self.browser.refuses(ratio):
                    self.skipTest(f"{ENGINE}: {self.browser.refuses(ratio)}")
                page, desktop, console = self.figures(ratio)
                drawn = sheet(ratio, page, desktop)
                self.assertEqual(console, "")
                for state in STATES:
                    for name, (seen, wanted) in caption_pairs(page, desktop, state).items():
                        with self.subTest(state=state, caption=name):
                            _inks, failure = judged(seen, wanted)
                            self.assertIsNone(failure, f"{failure} (see {drawn})")


def print_figures(ratios):
    """Every caption's ink, ratio by ratio: the page's / the desktop's, whole, then (in
    brackets) the smallest share of the desktop's any strip of it has in the page."""
    CaptionsTest.setUpClass()
    try:
        for ratio in ratios:
            if not desktop_draws_at(ratio) or CaptionsTest.browser.refuses(ratio):
                continue
            page, desktop, _console = CaptionsTest.figures(ratio)
            print(f"ratio {ratio}: {sheet(ratio, page, desktop)}")
            for state in STATES:
                cells = []
                for name, (seen, wanted) in caption_pairs(page, desktop, state).items():
                    inks, failure = judged(seen, wanted)
                    (whole_seen, whole_wanted), parts = inks[0], inks[1:]
                    shares = [a / b for a, b in parts if b >= STRIP_INK]
                    least = f" [{min(shares):.2f}]" if shares else ""
                    cells.append(f"{name} {whole_seen:.1f}/{whole_wanted:.1f}{least}"
                                 f"{' FAIL' if failure else ''}")
                print(f"  {state}: " + "; ".join(cells), flush=True)
    finally:
        CaptionsTest.tearDownClass()


if __name__ == "__main__":
    if ENGINE not in ENGINES:
        sys.exit(f"usage: test_captions.py [{'|'.join(ENGINES)}] [--figures [RATIO...]]")
    if sys.argv[2:3] == ["--figures"]:
        print_figures([float(ratio) for ratio in sys.argv[3:]] or RATIOS)
    else:
        unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
