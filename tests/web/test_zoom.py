"""The page zoomed while the game runs, as a player zooms it (test_zoom.py chromium|firefox):
Debian's Chromium or Firefox ESR in a window of its own, in a private X server, zoomed with
Ctrl+minus, Ctrl+plus and Ctrl+0. The game's window is drawn anew, whole, at the new device pixel
ratio at once: its canvas then holds what a page loaded at that ratio in the same engine shows,
but for the round's own digits, role and pictures, and the browser shows it pixel for pixel.
The same when the ratio alone changes, the page's size kept, as when the browser's window moves
to a screen of another scale (a zoom also resizes the page, which places the window again).
(WebKitGTK is left out: GTK scales its window by whole factors alone, so no page could be
loaded there at the ratio a zoom gives, to compare the zoomed page with.)
"""

import base64
import os
import subprocess
import sys
import unittest

from browser import KEEP_ALL_NEWS, PageSession, browser_for, served_page
from client_view import CLIENT_HEIGHT, COMPUTER_DIGIT, FACE_BOX, HAND_BOXES, PLAYER_DIGIT, inside
from xsession import MOST_TIES, PATIENCE, SHOTS, Picture, start_xvfb, stop, wait_until

# The engines whose zoom a player changes with the keys, and how xdotool finds each one's
# window (its class).
WINDOW_CLASSES = {"chromium": "chromium", "firefox": "firefox"}
ENGINE = sys.argv[1] if len(sys.argv) > 1 else "chromium"
WINDOW = (1000, 800)  # the browser's window on the X screen
# What differs from round to round: the digits, the role label and the pictures.
ROUND_BOXES = [inside(COMPUTER_DIGIT, 2), inside(PLAYER_DIGIT, 2), (52, 261, 26, 22), FACE_BOX,
               *HAND_BOXES.values()]
# Zoomed before the page loads, then while a turn waits (from 100 %: 80 %, and 125 % in Chromium,
# 120 % in Firefox).
CASES = (
    ("zoomed out while a turn waits", (), ("ctrl+minus", "ctrl+minus")),
    ("zoomed in while a turn waits", (), ("ctrl+plus", "ctrl+plus")),
    ("back to 100 % after loading zoomed in", ("ctrl+plus", "ctrl+plus"), ("ctrl+0",)),
)

# In the page: the game's main window's canvas, as a PNG, with its size and the size it is
# shown at.
MAIN_CANVAS = """(() => {
    const root = document.getElementById("game").firstElementChild.shadowRoot;
    const canvas = Array.from(root.querySelectorAll("canvas"))
        .sort((a, b) => b.width * b.height - a.width * a.height)[0];
    const shown = canvas.getBoundingClientRect();
    return { png: canvas.toDataURL("image/png"), width: canvas.width, height: canvas.height,
             shownWidth: shown.width, shownHeight: shown.height, ratio: devicePixelRatio };
})()"""


def canvas_picture(page, name):
    """The main window's canvas, kept as name.png: (Picture, what MAIN_CANVAS answered)."""
    canvas = page.evaluate(MAIN_CANVAS)
    os.makedirs(SHOTS, exist_ok=True)
    path = os.path.join(SHOTS, name + ".png")
    with open(path, "wb") as file:
        file.write(base64.b64decode(canvas["png"].split(",", 1)[1]))
    return Picture(path), canvas


def differing_pixels(seen, wanted, ratio):
    """How many pixels of the two canvases differ, outside the round's own boxes."""
    if (seen.width, seen.height) != (wanted.width, wanted.height):
        return seen.width * seen.height
    client_top = wanted.height - round(CLIENT_HEIGHT * ratio)
    masked = [(int(x * ratio) - 1, client_top + int(y * ratio) - 1,
               int((x + width) * ratio) + 2, client_top + int((y + height) * ratio) + 2)
              for x, y, width, height in ROUND_BOXES]
    count = 0
    for y in range(wanted.height):
        if seen.row_bytes(y) == wanted.row_bytes(y):
            continue
        for x in range(wanted.width):
            if seen.pixel(x, y) != wanted.pixel(x, y) and not any(
                    left <= x < right and top <= y < bottom
                    for left, top, right, bottom in masked):
                count += 1
    return count


def opened(browser, url, **arguments):
    """A page, opened, drawn and with the keyboard, with the round's news kept."""
    page = PageSession(browser, url)
    browser.open(url, init=KEEP_ALL_NEWS, **arguments)
    wait_until_ready(page)
    return page


# In the page: whether the game's window is active, at the page's ratio: the player's number box
# wears the focus frame only then, and its left frame then differs from the computer's box's.
WINDOW_ACTIVE = f"""(() => {{
    const root = document.getElementById("game").firstElementChild.shadowRoot;
    const canvas = Array.from(root.querySelectorAll("canvas"))
        .sort((a, b) => b.width * b.height - a.width * a.height)[0];
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext("2d", {{ willReadFrequently: true }});
    context.drawImage(canvas, 0, 0);
    const ratio = devicePixelRatio, top = canvas.height - Math.round({CLIENT_HEIGHT} * ratio);
    // The box's left frame, three pixels of the layout wide, at any ratio.
    const edge = y => Array.from(context.getImageData(
        Math.floor({PLAYER_DIGIT[0]} * ratio), top + Math.floor((y + 4) * ratio),
        Math.ceil(3 * ratio), Math.max(1, Math.floor(28 * ratio))).data).join();
    return edge({PLAYER_DIGIT[1]}) !== edge({COMPUTER_DIGIT[1]});
}})()"""


def wait_until_ready(page):
    """Drawn, with the keyboard, and active: a key pressed then is the game's."""
    page.browser.first_frame()
    page.wait_for("document.getElementById('game').contains(document.activeElement) && "
                  + WINDOW_ACTIVE, "the game's window drawn, with the keyboard and active")


def news_count(page, pattern):
    return sum(1 for line in page.all_news() if pattern in line)


def start_a_turn(page, which):
    """Escape until a round is no tie, known from the page's news."""
    for _round in range(MOST_TIES):
        before = page.all_news()
        page.browser.press("Escape")
        try:
            news = wait_until(lambda: page.all_news()[len(before):], PATIENCE,
                              f"the news of a round after Escape in {which}")
        except AssertionError as error:
            raise AssertionError(f"{error}; the page " + page.evaluate(
                "(document.hasFocus() ? 'had' : 'lacked') + ' the focus, on ' + "
                "(document.activeElement && document.activeElement.tagName) + ', the window was "
                "' + (" + WINDOW_ACTIVE + " ? 'active' : 'inactive')") + f", its news {before}"
                ) from None
        if not news[0].endswith("引き分け"):
            return
        # The news of a tie comes as the round starts; the start button is back at the game's
        # next tick, before the page's next frames.
        page.next_frames()
    raise AssertionError(f"{MOST_TIES} ties in a row: no round left a turn to play")


def answer(page, which):
    """Left held until the page says 「ホイ!」."""
    calls = news_count(page, "ホイ!")
    page.browser.key("down", "ArrowLeft")
    try:
        wait_until(lambda: news_count(page, "ホイ!") > calls, PATIENCE,
                   f"the call 「ホイ!」 after Left in {which}")
    finally:
        page.browser.key("up", "ArrowLeft")


class ZoomTest(unittest.TestCase):
    def __str__(self):
        # Every line of the report, and every failure, names the engine.
        return f"{self._testMethodName} in {ENGINE}"

    @classmethod
    def setUpClass(cls):
        cls.loaded = cls.zoomed = cls.xvfb = None
        cls.server = served_page(os.environ["YUBIKAO_WEB_ZIP"])
        cls.url, _folder = cls.server.__enter__()
        try:
            cls.xvfb, display_name = start_xvfb("1280x1024x24")
            cls.env = dict(os.environ, DISPLAY=display_name)
            # The page loaded at each ratio, in a browser of its own without a window.
            cls.loaded = browser_for(ENGINE)
            cls.zoomed = browser_for(ENGINE, display_name)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            for browser in (cls.zoomed, cls.loaded):
                if browser:
                    browser.close()
        finally:
            if cls.xvfb:
                stop([cls.xvfb])
            cls.server.__exit__(None, None, None)

    def zoom(self, *keys):
        """Keys to the browser's window itself, as a player presses them; the window has the
        keyboard from then on, as there is no window manager in the private X server to give
        it."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class",
                                WINDOW_CLASSES[ENGINE]], env=self.env, capture_output=True,
                               text=True, timeout=PATIENCE).stdout.split()
        self.assertEqual(len(found), 1, f"not one window of the browser on the X screen: {found}")
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0], *(
            part for key in keys for part in ("key", key))], env=self.env, check=True,
            timeout=PATIENCE)

    def played_at(self, ratio, name):
        """A round played to its end in a page loaded at the ratio: its canvas."""
        page = opened(self.loaded, self.url, scale=ratio)
        which = f"the page loaded at ratio {ratio}"
        start_a_turn(page, which)
        answer(page, which)
        page.next_frames()
        return canvas_picture(page, f"{name}-loaded")

    def drawn_as_loaded(self, page, wanted, ratio, name, what):
        """Waits until the page's canvas holds what wanted holds; returns what MAIN_CANVAS
        answered."""
        def same():
            seen, canvas = canvas_picture(page, f"{name}-zoomed")
            return differing_pixels(seen, wanted, ratio) == 0 and canvas

        try:
            return wait_until(same, PATIENCE, f"the game's window after {what} drawn as in a page "
                                              f"loaded at ratio {ratio}")
        except AssertionError as error:
            seen, canvas = canvas_picture(page, f"{name}-zoomed")
            raise AssertionError(
                f"{error}: {differing_pixels(seen, wanted, ratio)} pixels differ, the canvas "
                f"{canvas['width']}x{canvas['height']} beside {wanted.width}x{wanted.height} "
                f"({seen.path}, {wanted.path})") from None

    def test_the_window_is_drawn_anew_when_the_ratio_alone_changes(self):
        # The browser's window moved to a screen of another scale: the page keeps its size in
        # CSS pixels, and the game's window its place in it, so only the ratio tells of it.
        if "rescale" in self.loaded.cannot:
            self.skipTest(f"{ENGINE}: {self.loaded.cannot['rescale']}")
        for ratio in (1.5, 0.75):
            with self.subTest(ratio=ratio):
                name = f"rescaled-to-{ratio}"
                wanted, _ = self.played_at(ratio, name)
                page = opened(self.loaded, self.url)
                start_a_turn(page, "the page at ratio 1")
                self.loaded.rescale(ratio)
                page.wait_for(f"devicePixelRatio == {ratio}",
                              f"the page's device pixel ratio to become {ratio}")
                answer(page, f"the page rescaled to {ratio}")
                self.drawn_as_loaded(page, wanted, ratio, name, f"the ratio became {ratio}")

    def test_the_window_is_drawn_anew_at_each_new_ratio(self):
        # One page in one window of the browser, loaded again for each case, once the window
        # has the keyboard: it keeps it throughout.
        page = PageSession(self.zoomed, self.url)
        self.zoomed.open(self.url, init=KEEP_ALL_NEWS, width=WINDOW[0], height=WINDOW[1])
        for case, before, during in CASES:
            with self.subTest(case=case):
                name = "zoom-" + case.replace(" ", "-").replace("%", "percent")
                self.zoom("ctrl+0", *before)
                self.zoomed.reload()
                wait_until_ready(page)
                start_a_turn(page, "the zoomed page")
                was = page.evaluate("devicePixelRatio")
                self.zoom(*during)
                ratio = page.wait_for(f"devicePixelRatio != {was} && devicePixelRatio",
                                      f"the page's device pixel ratio to change from {was}")
                wanted, _ = self.played_at(ratio, name)
                answer(page, "the zoomed page")
                canvas = self.drawn_as_loaded(page, wanted, ratio, name, " ".join(during))
                # Shown pixel for pixel: the canvas covers as many of the screen's pixels as it
                # has.
                self.assertAlmostEqual(canvas["shownWidth"] * ratio, canvas["width"], delta=0.5)
                self.assertAlmostEqual(canvas["shownHeight"] * ratio, canvas["height"], delta=0.5)
                self.assertEqual(page.console(), "")


if __name__ == "__main__":
    if ENGINE not in WINDOW_CLASSES:
        sys.exit(f"usage: test_zoom.py [{'|'.join(WINDOW_CLASSES)}]")
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
