"""The web page played in a browser engine, headless (test_page.py chromium|firefox|webkit): the
same game as the desktop program, seen on the same pixels, keys and accessibility tree, and a page
that says why when it cannot play. A test that needs what the engine's driver cannot do skips
there, saying why.

Screenshots are kept in YUBIKAO_SCREENSHOTS, the page's beside the desktop program's.
"""

import os
import re
import shutil
import sys
import tempfile
import unittest
import zipfile

from browser import ENGINES, EngineTestCase, PageHandler, PageSession, browser_for, served
from client_view import (CALL_AREA, CLIENT_HEIGHT, CLIENT_WIDTH, COMPUTER_DIGIT, FACE_BOX,
                         HAND_BOXES, PLAYER_DIGIT, START_BUTTON, inside)
from xsession import MOST_ROUNDS, PATIENCE, Picture, XSession, wait_until

ENGINE = sys.argv[1] if len(sys.argv) > 1 else "chromium"
WEB_ZIP = os.environ["YUBIKAO_WEB_ZIP"]
PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
SCALES = (1, 1.5, 2)
# How much of the client area may differ from the desktop program's: the same faces drawn by
# the same FreeType, but with the browser's own antialiasing of the window's edges and text.
MOST_DIFFERENT_PIXELS = 0.02
# A page that waits for the player runs nothing; a few milliseconds of the browser's own house-
# keeping over the seconds measured is all it may take.
MOST_IDLE_BUSY_MS = 20
IDLE_SECONDS = 3
# What the game's WebAssembly, Qt in it, may weigh: built for size (-Oz, and Qt's browser platform
# without the faces it carries) it weighs 5,544,213 bytes; this leaves the game 1 % to grow before
# the figure is looked at again.
MOST_WASM_BYTES = 5_600_000
# A column of the player's number box's left edge, where its focus frame is drawn.
PLAYER_BOX_EDGE = (16, 252, 1, 28)
# Touch screens' pages as the browser emulates them, in CSS pixels at a device pixel ratio: a
# tablet's, where the window fits at its own size, and phones', where it is scaled to fit (to
# 2.5, 2.25 and 1.5 device pixels per window pixel, the last as on a 360-pixel-wide phone).
DEVICES = {"tablet": (1024, 768, 2), "phone": (390, 844, 3), "phone on its side": (844, 390, 3),
           "small phone": (360, 740, 2)}
# An engine that cannot take a device's ratio takes this one instead.
FALLBACK_RATIO = 2
# Each arrow, with the player's picture it shows: the hand in a finger turn, the face in a face
# turn.
ANSWERS = {"Left": ("I2(0)", "I2_0", "I1_1"), "Up": ("I2(1)", "I2_1", "I1_3"),
           "Right": ("I2(2)", "I2_2", "I1_0"), "Down": ("I2(3)", "I2_3", "I1_2")}


def picture(name):
    return Picture(os.path.join(PICTURES, name + ".bmp"))


FRONT_FACE = picture("I1_4")


def differing_share(page_view, desktop_view):
    box = (0, 0, CLIENT_WIDTH, CLIENT_HEIGHT)
    seen, wanted = page_view.region(box), desktop_view.region(box)
    return sum(1 for a, b in zip(seen, wanted) if a != b) / len(wanted)


def call_width(view, ratio):
    """How wide the call is drawn, in window pixels, or None where none is."""
    call = view.ink(CALL_AREA)
    return None if call is None else (call[2] - call[0] + 1) / ratio


def digits_in(news):
    """The player's digit and the computer's, from the news of a round's start."""
    shown = re.search(r"あなたの数字 (\d)、コンピューターの数字 (\d)", news)
    assert shown, f"no digits in the round's news: {news}"
    return shown.group(1), shown.group(2)


def settled(page, view, box, name):
    """Views from view on until two in a row show box alike, that box being drawn and still;
    returns the last."""
    views = [view]

    def still():
        views.append(page.view(name))
        return views[-1].region(box) == views[-2].region(box)

    wait_until(still, PATIENCE, f"{name}: the box at {box} drawn and still")
    return views[-1]


def watch_keys(page):
    """From now on the page notes each key that comes down from the keyboard, and whether the
    page kept it from the browser (once every listener has had it)."""
    page.evaluate("""(() => {
        window.keysSeen = [];
        window.addEventListener("keydown", event => {
            const on = event.composedPath()[0].tagName;
            if (event.isTrusted)
                setTimeout(() => window.keysSeen.push(
                    {key: event.key, kept: event.defaultPrevented, on}));
        }, true);
        return true;
    })()""")


def keys_seen(page):
    return page.evaluate("window.keysSeen")


def keyboard_at(page):
    """Where the page's keyboard is: the element's tag, and its id if it has one."""
    return "the keyboard on " + page.evaluate(
        "document.activeElement ? document.activeElement.tagName + "
        "(document.activeElement.id ? '#' + document.activeElement.id : '') : 'nothing'")


class PageTest(EngineTestCase):
    engine = ENGINE

    def needs_a_page_as_narrow_as(self, width):
        narrowest, why = self.browser.narrowest_page
        if width < narrowest:
            self.skipTest(f"{ENGINE}: a page {width} CSS pixels wide: {why}")

    @classmethod
    def setUpClass(cls):
        cls.browser = cls.server = cls.unpacked = None
        try:
            cls.start()
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def start(cls):
        cls.desktop, cls.desktop_height = {}, {}
        for scale in SCALES:
            with XSession(PROGRAM, scale=scale, screen="2048x1600x24") as session:
                cls.desktop[scale] = session.view(f"desktop-opened-scale-{scale}")
                cls.desktop_height[scale] = session.geometry()[3]  # menu bar and client area
        # The page as a player gets it: the zip, unpacked.
        cls.unpacked = tempfile.mkdtemp(prefix="yubikao-web-")
        with zipfile.ZipFile(WEB_ZIP) as archive:
            archive.extractall(cls.unpacked)
        cls.page = os.path.join(cls.unpacked, os.path.basename(WEB_ZIP)[:-len(".zip")])
        cls.server = served(cls.page, PageHandler)
        cls.url = cls.server.__enter__()
        cls.browser = browser_for(ENGINE)
        # The menu bar's height in window pixels, which finds the client area of a window
        # scaled down: the page shows it at the window's own size.
        cls.browser.open(cls.url)
        cls.browser.first_frame()
        cls.menu_bar_height = round(cls.browser.window()["height"]) - CLIENT_HEIGHT

    @classmethod
    def tearDownClass(cls):
        try:
            if cls.browser:
                cls.browser.close()
        finally:
            if cls.server:
                cls.server.__exit__(None, None, None)
            if cls.unpacked:
                shutil.rmtree(cls.unpacked, ignore_errors=True)

    def session(self, scale=1, width=800, height=700, touch=False):
        return PageSession(self.browser, self.url, scale=scale, width=width, height=height,
                           touch=touch, menu_bar_height=self.menu_bar_height)

    @classmethod
    def desktop_at(cls, ratio):
        """The desktop program's client area at a display scale, as it opens."""
        if ratio not in cls.desktop:
            with XSession(PROGRAM, scale=ratio, screen="2048x1600x24") as session:
                cls.desktop[ratio] = session.view(f"desktop-opened-scale-{ratio}")
        return cls.desktop[ratio]

    def test_opens_the_window_as_the_desktop_draws_it(self):
        for scale in SCALES:
            with self.subTest(scale=scale):
                if self.browser.refuses(scale):
                    self.skipTest(f"{ENGINE}: {self.browser.refuses(scale)}")
                self.opens_as_the_desktop_draws_it(scale)

    def opens_as_the_desktop_draws_it(self, scale):
        with self.session(scale) as page:
            self.assertEqual(page.evaluate("document.title"), "ユビカオ")
            view = page.view(f"web-opened-scale-{scale}")
            self.assertTrue(view.shows_picture(FACE_BOX, FRONT_FACE),
                            "the front face is not drawn pixel for pixel")
            self.assertLessEqual(differing_share(view, self.desktop[scale]),
                                 MOST_DIFFERENT_PIXELS)
            # The menu bar as high as the desktop's, in a desktop's font.
            height = round(page.browser.window()["height"] * scale)
            self.assertEqual(height, self.desktop_height[scale],
                             "the window is not as high as the desktop's")
            if "console" not in self.browser.cannot:
                self.assertEqual(page.console(), "")

    def test_the_zips_entries_stand_in_the_order_of_their_names(self):
        with zipfile.ZipFile(WEB_ZIP) as archive:
            names = archive.namelist()
        self.assertEqual(names, sorted(names))

    def test_the_game_downloads_no_more_than_it_weighs_built_for_size(self):
        size = os.path.getsize(os.path.join(self.page, "yubikao.wasm"))
        self.assertLessEqual(size, MOST_WASM_BYTES, "yubikao.wasm has grown past its weight")

    def test_a_round_starts_with_escape_and_ends_with_an_arrow(self):
        with self.session() as page:
            waiting = page.start_a_turn("web-waiting")
            self.assertIsNotNone(waiting.ink(CALL_AREA), "no call while the turn waits")
            played = page.answer("Left", "web-played")
            finger_turn = played.shows_picture(HAND_BOXES["I2(0)"], picture("I2_0"))
            face_turn = played.shows_picture(FACE_BOX, picture("I1_1"))
            self.assertTrue(finger_turn or face_turn,
                            "the player's picture for Left is not on the board")
            self.assertIsNotNone(played.ink(PLAYER_DIGIT))
            self.assertIsNotNone(played.ink(COMPUTER_DIGIT))
            news = page.evaluate("document.getElementById('yubikao-round-news').innerText")
            self.assertIn("ホイ!", news)
            self.assertIn("あなたの数字", news)

    def test_the_focused_box_shows_its_digit_whole(self):
        # A round's digit has Qt repaint a part of the focused box, the caret's place; where the
        # digit was the one the box already held, the page drew that part without the digit's
        # pixels (2, 5 and 8 were seen cut). The player's box has the focus and the computer's has
        # not, and both show each digit alike, inside their frames, pixel for pixel. (Not the
        # desktop's pixels: the page draws its digits a little unlike the desktop's FreeType.)
        kept, again = {}, []  # the computer's box by digit; the player's, given its digit again
        with self.session() as page:
            for number in range(MOST_ROUNDS):
                # A turn that waits is this round's: the round before gave the button back.
                view = settled(page, page.start_a_turn(f"web-digits-{number}"), PLAYER_DIGIT,
                               f"web-digits-{number}")
                news = page.evaluate("Array.from(document.getElementById('yubikao-round-news')"
                                     ".children, line => line.textContent)")
                player, computer = digits_in(news[-1])
                kept.setdefault(computer, view.region(inside(COMPUTER_DIGIT, 3)))
                # The round before ended in a turn (no tie came between) and gave the same digit.
                if len(news) >= 3 and news[-2].startswith("ホイ!") and \
                        digits_in(news[-3])[0] == player:
                    again.append((player, view.region(inside(PLAYER_DIGIT, 3))))
                page.answer("Left", f"web-digits-{number}-played")
                if any(digit in kept for digit, _ in again):
                    break
            else:
                self.fail(f"{MOST_ROUNDS} rounds, and none gave the player's box its digit again "
                          "while the computer's had shown it")
        for digit, region in again:
            if digit in kept:
                differing = sum(1 for seen, wanted in zip(region, kept[digit]) if seen != wanted)
                self.assertEqual(differing, 0, f"the focused box, given {digit} again, draws it "
                                               f"unlike the other box in {differing} pixels")

    def test_the_rules_menu_opens_by_mouse_and_by_keyboard(self):
        with self.session() as page:
            closed = page.view("web-menu-closed")
            window = page.browser.window()
            # The menu bar's one title stands at its left end, in the canvas's top row.
            page.browser.click(window["x"] + 16, window["y"] + 10)
            opened = wait_until(lambda: self.menu_shown(page, closed, "web-menu-by-mouse"),
                                PATIENCE, "the rules menu to open on a click")
            self.assertTrue(opened)
            page.keys("key Escape")
            wait_until(lambda: not self.menu_shown(page, closed, "web-menu-closed-again"),
                       PATIENCE, "the rules menu to close on Escape")
            page.keys("key F10")
            wait_until(lambda: self.menu_shown(page, closed, "web-menu-by-f10"),
                       PATIENCE, "the rules menu to open on F10")
            page.keys("key Escape")

    @staticmethod
    def menu_shown(page, closed, name):
        """The menu drops below the menu bar, over the top of the board (closed: the board's
        view while it is closed)."""
        below_menu_bar = (2, 2, 150, 30)
        return page.view(name).region(below_menu_bar) != closed.region(below_menu_bar)

    def test_tab_and_the_arrows_stay_in_the_game(self):
        with self.session() as page:
            watch_keys(page)
            opened = page.view("web-focus-in-player-box")
            player_box_edge = opened.region(PLAYER_BOX_EDGE)
            page.keys("key Tab")
            page.wait_for_view("web-focus-after-tab",
                               lambda view: view.region(PLAYER_BOX_EDGE) != player_box_edge,
                               "the focus frame to leave the player's box after Tab")
            page.keys("key shift+Tab")
            page.wait_for_view("web-focus-after-shift-tab",
                               lambda view: view.region(PLAYER_BOX_EDGE) == player_box_edge,
                               "the focus frame back on the player's box after Shift+Tab")
            page.keys("key Left", "key F10", "key Escape", "key Tab", "key shift+Tab",
                      "key alt", "key Escape")
            # Shift alone means nothing to the browser.
            self.assertEqual([key for key in keys_seen(page)
                              if not key["kept"] and key["key"] != "Shift"], [])
            self.assertTrue(page.evaluate(
                "document.getElementById('game').contains(document.activeElement)"))

    def test_the_browser_keeps_its_own_shortcuts(self):
        # The browser's back and forward, its search and its home page. Headless, no engine
        # acts on a key its driver sends it (not even on a page of text): what is seen is that
        # the page leaves each to the browser, and that the game plays on.
        shortcuts = ("Alt+ArrowLeft", "Alt+ArrowRight", "Control+f", "Alt+Home")
        with self.session() as page:
            watch_keys(page)
            for shortcut in shortcuts:
                page.browser.press(shortcut)

            def shortcut_keys():
                keys = [key for key in keys_seen(page) if key["key"] not in ("Alt", "Control")]
                return keys if len(keys) >= len(shortcuts) else None
            seen = wait_until(shortcut_keys, PATIENCE, "the shortcuts' keys to reach the page")
            self.assertEqual([(key["key"], key["kept"]) for key in seen],
                             [(shortcut.split("+")[1], False) for shortcut in shortcuts])
            # Alt pressed alone is the game's (it moves the keyboard to the menu bar), and the
            # shortcuts leave the menu bar alone: Escape starts a round.
            self.assertEqual([key for key in keys_seen(page)
                              if key["key"] == "Alt" and not key["kept"]], [])
            page.start_a_turn("web-waiting-after-shortcuts")

    # What takes the keyboard from the game, and what gives it back: the menu's ways in and out,
    # a click on the empty board or on the title bar.
    MENU_SEQUENCES = {
        # Escape closes the rules that F10 opened, and a second leaves the menu bar, as on a
        # desktop; so do Down and Escape after Alt.
        "click, Escape, F10, Escape, Escape": ("click menu", "Escape", "F10", "Escape",
                                               "Escape"),
        "F10, Escape, Escape": ("F10", "Escape", "Escape"),
        "Alt, Down, Escape, Escape": ("Alt", "ArrowDown", "Escape", "Escape"),
        "click, click": ("click menu", "click menu"),
        "click, click on the board": ("click menu", "click board"),
    }

    def test_the_keyboard_stays_with_the_game_after_the_menu(self):
        for name, steps in self.MENU_SEQUENCES.items():
            with self.subTest(steps=name), self.session() as page:
                for step in steps:
                    self.act(page, step)
                self.plays_by_keyboard(page, f"after {name}")

    def test_a_click_on_the_game_gives_it_the_keyboard_back(self):
        losses = {
            # The player clicks into another part of the page.
            "to another element": """(() => {
                const elsewhere = document.createElement("input");
                document.body.appendChild(elsewhere);
                elsewhere.focus();
            })()""",
            # The element that has it leaves the page: Firefox and WebKit then drop the
            # keyboard to the page's body without a word (as for a menu that closes).
            "to nowhere": """(() => {
                const holder = document.activeElement;
                const parent = holder.parentNode, next = holder.nextSibling;
                parent.removeChild(holder);
                parent.insertBefore(holder, next);
            })()""",
        }
        for loss, expression in losses.items():
            for place in ("click board", "click title bar"):
                with self.subTest(loss=loss, click=place), self.session() as page:
                    page.evaluate(expression)
                    page.wait_for("!document.getElementById('game')"
                                  ".contains(document.activeElement)",
                                  "the keyboard to leave the game",
                                  seen=lambda: keyboard_at(page))
                    self.act(page, place)
                    self.plays_by_keyboard(page, f"after a {place} with the keyboard {loss}")

    @staticmethod
    def act(page, step):
        """A key, or a click on the menu bar's title, on the empty board or on the title bar."""
        window = page.browser.window()
        clicks = {"click menu": (16, 10), "click board": (300, window["height"] - 20),
                  "click title bar": (window["width"] / 2, -11)}
        if step in clicks:
            x, y = clicks[step]
            page.browser.click(window["x"] + x, window["y"] + y)
        else:
            page.browser.press(step)

    def plays_by_keyboard(self, page, when):
        """The game has the keyboard: Escape starts a round, an arrow answers the call."""
        page.wait_for("document.getElementById('game').contains(document.activeElement)",
                      f"the keyboard back in the game {when}", seen=lambda: keyboard_at(page))
        page.start_a_turn(f"web-waiting-{when.replace(' ', '-')}")
        page.answer("Down", f"web-played-{when.replace(' ', '-')}")

    def test_the_window_stands_whole_in_the_middle_of_the_page(self):
        with self.session() as page:
            for width, height in ((800, 700), (1920, 1080), (600, 560), (1280, 800)):
                with self.subTest(page=f"{width}×{height}"):
                    if page.browser.page_size() != [width, height]:
                        page.browser.resize(width, height)
                        wait_until(lambda: page.browser.page_size() == [width, height], PATIENCE,
                                   f"the page to take {width}×{height}")
                    frame = wait_until(lambda: self.centred_frame(page, width, height), PATIENCE,
                                       f"the window in the middle of a {width}×{height} page",
                                       seen=lambda: f"its frame at {page.browser.window_frame()}")
                    self.assertGreaterEqual(frame["x"], 0)
                    self.assertGreaterEqual(frame["y"], 0)
                    self.assertLessEqual(frame["x"] + frame["width"], width)
                    self.assertLessEqual(frame["y"] + frame["height"], height)
            page.start_a_turn("web-waiting-after-resizes")

    def test_a_window_scaled_to_fit_a_small_page_takes_the_mouse_where_it_is_seen(self):
        """A desktop browser's small window, on a screen of a ratio of 2 and of 1 (where the
        window is drawn below one device pixel per window pixel): the window stands whole and
        centred, plays by the mouse and by the keyboard, and draws the call whole, as wide in
        window pixels as at its own size."""
        with self.session() as page:
            page.start_a_turn("web-waiting-at-its-own-size")
            own = call_width(page.answer("Left", "web-played-at-its-own-size"), page.ratio())
        for scale in (2, 1):
            with self.subTest(scale=scale), self.session(scale, 460, 400) as page:
                wait_until(lambda: self.whole_in_the_game_area(page), PATIENCE,
                           "the window whole and centred on a 460×400 page",
                           seen=lambda: f"its frame at {page.browser.window_frame()}")
                self.assertLess(page.fitted(), 1)
                page.start_a_turn_by_tapping(f"web-waiting-scaled-at-{scale}-by-mouse", "mouse")
                played = page.answer_by_sliding("Up", f"web-played-scaled-at-{scale}-by-mouse",
                                                "mouse")
                width = call_width(played, page.ratio())
                self.assertIsNotNone(width, f"no call 「ホイ!」 is drawn at {page.ratio()}")
                self.assertLessEqual(abs(width - own), 3,
                                     f"the call 「ホイ!」 is {width} window pixels wide at "
                                     f"{page.ratio()}, {own} at the window's own size")
                page.start_a_turn(f"web-waiting-scaled-at-{scale}-by-keyboard")
                page.answer("Left", f"web-played-scaled-at-{scale}-by-keyboard")

    def test_a_phone_or_a_tablet_plays_by_touch_alone(self):
        """On each device the window stands whole in the page, fitted to it where it must be,
        drawn pixel for pixel at the ratio it is fitted to, as the desktop program draws it at
        that display scale; and round after round plays by taps on 「勝負！」 and slides alone,
        each arrow once. (Where the driver cannot touch, by the mouse; where it cannot take a
        device's ratio, at another.)"""
        kind = "mouse" if "touch" in self.browser.cannot else "touch"
        for device, (width, height, ratio) in DEVICES.items():
            if self.browser.refuses(ratio):
                ratio = FALLBACK_RATIO
            with self.subTest(device=device, ratio=ratio):
                self.needs_a_page_as_narrow_as(width)
                self.plays_by_touch_on(device, width, height, ratio, kind)

    def plays_by_touch_on(self, device, width, height, ratio, kind):
        with self.session(ratio, width, height, touch=kind == "touch") as page:
            name = f"web-{device.replace(' ', '-')}"
            frame = wait_until(lambda: self.whole_in_the_game_area(page), PATIENCE,
                               f"the window whole and centred on the {device}'s page",
                               seen=lambda: f"its frame at {page.browser.window_frame()}")
            # A tablet's page holds the window at its own size, never larger; a phone's
            # cannot.
            self.assertEqual(page.fitted() < 1, device != "tablet",
                             f"the window fitted at {page.fitted()}, its frame at {frame}")
            view = page.view(f"{name}-opened")
            self.assertTrue(view.shows_picture(FACE_BOX, FRONT_FACE),
                            f"the front face is not drawn pixel for pixel at {page.ratio()}")
            self.assertLessEqual(differing_share(view, self.desktop_at(page.ratio())),
                                 MOST_DIFFERENT_PIXELS)
            for number, arrow in enumerate(ANSWERS):
                waiting = page.start_a_turn_by_tapping(f"{name}-{number}-waiting", kind)
                # The last round's pictures, hidden, left nothing behind, not even at their
                # edges.
                for box in HAND_BOXES.values():
                    self.assertTrue(waiting.is_blank(inside(box, -1)),
                                    f"round {number} waits with something left at {box}")
                played = page.answer_by_sliding(arrow, f"{name}-{number}-played", kind)
                box, hand, face = ANSWERS[arrow]
                self.assertTrue(played.shows_picture(HAND_BOXES[box], picture(hand)) or
                                played.shows_picture(FACE_BOX, picture(face)),
                                f"after a slide {arrow} the player's picture is not on the "
                                "board")
                self.assertIn("ホイ!", played.last_news)
                # The call is drawn whole, as wide in window pixels as at the window's own
                # size (the tablet's, which plays first).
                width = call_width(played, page.ratio())
                self.assertIsNotNone(width, f"after round {number} no call 「ホイ!」 is drawn")
                if page.fitted() == 1:
                    self.call_width = width
                self.assertLessEqual(abs(width - self.call_width), 3,
                                     f"the call 「ホイ!」 is {width} window pixels wide, "
                                     f"{self.call_width} at the window's own size")
                # The call's longer caption left nothing behind beside the shorter one.
                for beside in ((0, CALL_AREA[1], 120, CALL_AREA[3]),
                               (330, CALL_AREA[1], CLIENT_WIDTH - 330, CALL_AREA[3])):
                    self.assertTrue(played.is_blank(beside),
                                    f"after round {number} something is left at {beside}")

    def test_turning_the_phone_fits_the_window_anew(self):
        kind = "mouse" if "touch" in self.browser.cannot else "touch"
        width, height, ratio = DEVICES["phone"]
        ratio = FALLBACK_RATIO if self.browser.refuses(ratio) else ratio
        self.needs_a_page_as_narrow_as(width)
        with self.session(ratio, width, height, touch=kind == "touch") as page:
            for turn, (width, height) in enumerate(((height, width), (width, height))):
                page.browser.resize(width, height)
                wait_until(lambda: page.browser.page_size() == [width, height],
                           PATIENCE,
                           f"the page to take {width}×{height}")
                wait_until(lambda: self.whole_in_the_game_area(page), PATIENCE,
                           f"the window whole and centred on the {width}×{height} page",
                           seen=lambda: f"its frame at {page.browser.window_frame()}")
                page.start_a_turn_by_tapping(f"web-turned-{turn}-waiting", kind)
                page.answer_by_sliding("Right", f"web-turned-{turn}-played", kind)

    def test_a_new_device_pixel_ratio_fits_the_window_anew(self):
        """The fit is counted in device pixels: a phone's page given another ratio, its size
        kept (as when the browser's window moves to a screen of another scale), has the window
        fitted anew in the new ratio's steps, whole and centred, drawn pixel for pixel as the
        desktop program at that display scale, and playing on."""
        self.needs("rescale")
        width, height, ratio = DEVICES["small phone"]
        with self.session(ratio, width, height) as page:
            before = page.ratio()
            page.browser.rescale(3)
            page.scale = 3
            page.wait_for("devicePixelRatio == 3", "the page's device pixel ratio to become 3")
            # 1.5 device pixels per window pixel at a ratio of 2; 2.25 at 3.
            wait_until(lambda: page.ratio() != before and self.whole_in_the_game_area(page),
                       PATIENCE, "the window fitted anew, whole and centred, at a ratio of 3",
                       seen=lambda: f"it drawn at {page.ratio()}, its frame at "
                                    f"{page.browser.window_frame()}")
            self.assertLess(page.fitted(), 1)
            view = page.view("web-phone-at-a-new-ratio")
            self.assertTrue(view.shows_picture(FACE_BOX, FRONT_FACE),
                            f"the front face is not drawn pixel for pixel at {page.ratio()}")
            self.assertLessEqual(differing_share(view, self.desktop_at(page.ratio())),
                                 MOST_DIFFERENT_PIXELS)
            page.start_a_turn("web-phone-waiting-at-a-new-ratio")
            page.answer("Left", "web-phone-played-at-a-new-ratio")

    def test_the_page_says_how_to_play_by_touch_where_a_finger_is_the_main_pointer(self):
        self.needs("a finger as the main pointer")
        notice = ("(() => { const notice = document.getElementById('touch-notice');"
                  " if (notice.hidden) return null; const box = notice.getBoundingClientRect();"
                  " return {text: notice.innerText, x: box.x, y: box.y, width: box.width,"
                  " height: box.height}; })()")
        for device in ("phone", "phone on its side"):
            width, height, ratio = DEVICES[device]
            with self.subTest(device=device), \
                    self.session(ratio, width, height, touch=True) as page:
                said = page.wait_for(notice, "the notice of how to play by touch")
                self.assertRegex(said["text"], "タップ")
                self.assertRegex(said["text"], "[Tt]ap .* slide a finger")
                frame = page.browser.window_frame()
                apart = (said["y"] >= frame["y"] + frame["height"] or
                         said["x"] + said["width"] <= frame["x"])
                self.assertTrue(apart, f"the notice {said} lies over the window {frame}")
        with self.session() as page:
            self.assertIsNone(page.evaluate(notice), "a page with a mouse tells of touch")

    def test_a_drag_of_the_title_bar_leaves_the_window_in_place(self):
        with self.session() as page:
            before = page.browser.window_frame()
            x, y = before["x"] + before["width"] / 2, before["y"] + 11
            page.browser.pointer("mouse", "down", x, y)
            for step in range(1, 6):
                page.browser.pointer("mouse", "move", x - 40 * step, y + 30 * step)
            page.browser.pointer("mouse", "up", x - 200, y + 150)
            # Two of the page's frames later, a move would have been drawn.
            page.evaluate("new Promise(done => requestAnimationFrame(() => "
                          "requestAnimationFrame(done)))")
            self.assertEqual(page.browser.window_frame(), before)
            self.plays_by_keyboard(page, "after a drag of the title bar")

    @staticmethod
    def whole_in_the_game_area(page):
        """The window's frame, when it stands whole in the page's area for the game (the
        page less the notice of how to play by touch) and in its middle."""
        frame = page.browser.window_frame()
        area = page.evaluate("(() => { const box = document.getElementById('game')"
                             ".getBoundingClientRect(); return {x: box.x, y: box.y,"
                             " width: box.width, height: box.height}; })()")
        if not frame:
            return None
        inside = (frame["x"] >= area["x"] and frame["y"] >= area["y"] and
                  frame["x"] + frame["width"] <= area["x"] + area["width"] and
                  frame["y"] + frame["height"] <= area["y"] + area["height"])
        centred = (abs(frame["x"] + frame["width"] / 2 - (area["x"] + area["width"] / 2)) <= 1 and
                   abs(frame["y"] + frame["height"] / 2 - (area["y"] + area["height"] / 2)) <= 1)
        return frame if inside and centred else None

    @staticmethod
    def centred_frame(page, width, height):
        frame = page.browser.window_frame()
        centred = (frame and abs(frame["x"] + frame["width"] / 2 - width / 2) <= 1 and
                   abs(frame["y"] + frame["height"] / 2 - height / 2) <= 1)
        return frame if centred else None

    def test_an_arrow_held_while_the_page_loses_the_keyboard_is_let_go(self):
        with self.session() as page:
            page.keys("keydown Left")
            # The keyboard goes to another part of the page, where the arrow is let go.
            page.evaluate("""(() => {
                const elsewhere = document.createElement("input");
                elsewhere.id = "elsewhere";
                document.body.appendChild(elsewhere);
                elsewhere.focus();
            })()""")
            page.keys("keyup Left")
            window = page.browser.window()
            page.browser.click(window["x"] + 300, window["y"] + window["height"] - 20)
            # With the arrow still held the turn would end at its first tick.
            waiting = page.start_a_turn("web-waiting-after-focus-came-back")
            self.assertTrue(waiting.turn_waits())
            page.answer("Up", "web-played-after-focus-came-back")

    def test_the_accessibility_tree_carries_names_and_news(self):
        self.needs("accessibility")
        with self.session() as page:
            before = page.accessibility()
            names = {(node["role"], node["name"]) for node in before}
            self.assertIn(("button", "Enable Screen Reader"), names)
            page.start_a_turn("web-accessibility-turn")
            page.answer("Down", "web-accessibility-played")
            news = [node for node in page.accessibility() if node["role"] == "status"]
            self.assertTrue(news, "no live region")
            self.assertEqual(news[0]["properties"].get("live"), "polite")
            # What a screen-reader user turns on: Qt's mirror of the controls.
            page.evaluate("""document.getElementById('game').firstElementChild.shadowRoot
                             .querySelector('button').click()""")
            names = [set()]  # the last ones read

            def named():
                names[-1] = {(node["role"], node["name"]) for node in page.accessibility()}
                return ("button", "勝負！") in names[-1]
            wait_until(named, PATIENCE, "the start button's name in the accessibility tree",
                       seen=lambda: f"the tree held {sorted(names[-1])}")

    def test_a_screen_reader_finds_the_controls_where_a_phone_shows_them(self):
        """Qt's mirror of the controls for a screen reader, which a reader that explores the
        screen by touch finds by place, stands where the scaled window shows them."""
        width, height, ratio = DEVICES["phone on its side"]
        ratio = FALLBACK_RATIO if self.browser.refuses(ratio) else ratio
        with self.session(ratio, width, height) as page:
            page.evaluate("""document.getElementById('game').firstElementChild.shadowRoot
                             .querySelector('button').click()""")
            mirrored = page.wait_for("""(() => {
                const root = document.getElementById('game').firstElementChild.shadowRoot;
                const button = Array.from(root.querySelectorAll(
                    '.qt-window-a11y-container button')).find(
                    element => element.textContent === '勝負！');
                if (!button) return null;
                const box = button.getBoundingClientRect();
                return [box.x, box.y, box.width, box.height];
            })()""", "the start button's mirror for a screen reader")
            x, y = page.place(START_BUTTON[:2])
            fitted = page.fitted()
            seen = [x, y, START_BUTTON[2] * fitted, START_BUTTON[3] * fitted]
            for got, wanted in zip(mirrored, seen):
                self.assertLessEqual(abs(got - wanted), 1.5,
                                     f"the mirror stands at {mirrored}, the button at {seen}")

    def test_a_tap_opens_the_rules_and_a_tap_elsewhere_closes_them(self):
        kind = "mouse" if "touch" in self.browser.cannot else "touch"
        width, height, ratio = DEVICES["phone on its side"]
        ratio = FALLBACK_RATIO if self.browser.refuses(ratio) else ratio
        with self.session(ratio, width, height, touch=kind == "touch") as page:
            closed = page.view("web-phone-menu-closed")
            # The menu bar's one title stands at its left end, above the client area.
            page.browser.tap(kind, *page.place((16, 10 - self.menu_bar_height)))
            wait_until(lambda: self.menu_shown(page, closed, "web-phone-menu-by-tap"),
                       PATIENCE,
                       f"the rules menu to open on a {kind} tap")
            page.browser.tap(kind, *page.place((300, 420)))
            wait_until(lambda: not self.menu_shown(page, closed, "web-phone-menu-closed-again"),
                       PATIENCE, f"the rules menu to close on a {kind} tap beside it")
            page.start_a_turn_by_tapping("web-phone-after-the-rules", kind)

    def test_a_waiting_page_costs_no_processor_time(self):
        self.needs("busy")
        # At the window's own size, and scaled to fit a phone with a turn waiting for a finger.
        width, height, ratio = DEVICES["phone"]
        for size, touch in (((800, 700, 1), False), ((width, height, ratio), True)):
            with self.subTest(page=size), self.session(size[2], *size[:2], touch=touch) as page:
                if touch:
                    page.start_a_turn_by_tapping("web-idle-phone-waiting", "touch")
                page.view("web-idle")
                before = page.browser.busy()
                page.evaluate(f"new Promise(done => setTimeout(done, {IDLE_SECONDS * 1000}))")
                after = page.browser.busy()
                self.assertLessEqual(after - before, MOST_IDLE_BUSY_MS)
                # Nor does it paint: a caret blinking in a field that could take typing painted
                # the page twice a second.
                paints = page.browser.paints(IDLE_SECONDS * 1000)
                self.assertEqual(paints, 0, f"the waiting page painted {paints} times")

    def test_closing_the_window_leaves_a_page_that_says_so(self):
        with self.session() as page:
            window = page.browser.window()
            # The close button stands at the right end of the title bar, above the canvas.
            page.browser.click(window["x"] + window["width"] - 10, window["y"] - 11)
            notice = page.wait_for(
                "document.getElementById('notice').hidden ? '' : "
                "document.getElementById('notice').innerText", "the page's notice")
            page.screenshot("web-closed")
            self.assertRegex(notice, "閉じました")
            self.assertRegex(notice, "has closed")

    def test_a_page_that_cannot_play_says_why(self):
        with tempfile.TemporaryDirectory() as scratch:
            for name, url in (
                    ("file", "file://" + os.path.join(self.page, "index.html")),
                    ("no-webassembly", self.url + PageHandler.WITHOUT_WEBASSEMBLY[1:])):
                with self.subTest(page=name):
                    self.browser.open(url)
                    notice = self.browser.evaluate("document.getElementById('notice').innerText")
                    self.browser.screenshot(os.path.join(
                        os.environ.get("YUBIKAO_SCREENSHOTS", scratch),
                        f"web-cannot-play-{name}.png"))
                    self.assertRegex(notice, "[ぁ-んァ-ン]")  # Japanese
                    self.assertRegex(notice, "[A-Za-z]{4,} [a-z]+ [a-z]+")  # English


if __name__ == "__main__":
    if ENGINE not in ENGINES:
        sys.exit(f"usage: test_page.py [{'|'.join(ENGINES)}]")
    # What follows the engine names tests to run, as unittest takes them.
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
