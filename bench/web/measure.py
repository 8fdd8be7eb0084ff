"""The game's web page beside a bare Qt window's page built the same way, in one run of Debian's
Chromium, headless: what a player downloads, the time from opening the page to the first frame,
key to screen, and what a waiting page costs. Prints one table.

usage: measure.py GAME_PAGE BARE_PAGE [RUNS] [KEYS]
"""

import contextlib
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))

from browser import PageSession, QuietHandler, browser_for, served  # noqa: E402

IDLE_SECONDS = 5


def counting_handler():
    """A handler that serves the folder and notes each file a page asked for."""
    class CountingHandler(QuietHandler):
        asked = []

        def do_GET(self):
            self.asked.append(self.path.split("?")[0].lstrip("/") or "index.html")
            super().do_GET()
    return CountingHandler


def weights(folder, asked):
    """Each file the page downloaded: its bytes as served, and gzip-compressed (level 9)."""
    parts = {}
    for name in dict.fromkeys(asked):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as file:
                data = file.read()
            parts[name] = (len(data), len(gzip.compress(data, 9, mtime=0)))
    return parts


def first_frames(browser, url, runs):
    times = []
    for _ in range(runs):
        browser.open(url)
        times.append(browser.first_frame())
    return times


def idle_busy(browser, url):
    browser.open(url)
    browser.first_frame()
    browser.evaluate("new Promise(done => setTimeout(done, 1000))")
    before = browser.busy()
    browser.evaluate(f"new Promise(done => setTimeout(done, {IDLE_SECONDS * 1000}))")
    return browser.busy() - before


def game_key_to_screen(browser, url, keys):
    """An arrow in a waiting turn, until the board shows it."""
    times = []
    with PageSession(browser, url) as page:
        for _ in range(keys):
            page.start_a_turn("bench-web-turn")
            times.append(browser.key_to_screen("ArrowLeft"))
            # The turn's end is on the screen; the next Escape counts once the start button
            # is back (a tick later, which a busy machine may make a frame later).
            page.wait_for_view("bench-web-turn", lambda view: view.start_button_enabled(),
                               "the start button back after the turn")
    return times


def bare_key_to_screen(browser, url, keys):
    """An arrow repaints the bare window's square."""
    browser.open(url)
    browser.first_frame()
    return [browser.key_to_screen("ArrowLeft") for _ in range(keys)]


def median(values):
    return statistics.median(values) if values else float("nan")


def main(arguments):
    if not 2 <= len(arguments) <= 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    game_folder, bare_folder = arguments[:2]
    runs = int(arguments[2]) if len(arguments) > 2 else 9
    keys = int(arguments[3]) if len(arguments) > 3 else 15
    pages = {"yubikao": game_folder, "bare window": bare_folder}
    figures = {name: {} for name in pages}
    with browser_for("chromium") as browser, contextlib.ExitStack() as stack:
        urls = {}
        for name, folder in pages.items():
            handler = counting_handler()
            urls[name] = url = stack.enter_context(served(folder, handler))
            if name == "bare window":
                # The bare window opens at the size of the game's window in its page.
                urls[name] = url = f"{url}?size={size['width']:.0f}x{size['height']:.0f}"
            browser.open(url)
            browser.first_frame()
            size = browser.window()
            figures[name]["parts"] = weights(folder, handler.asked)
        # Turn about, so that a busy moment of the machine falls on both.
        frames = {name: [] for name in pages}
        for _ in range(runs):
            for name in pages:
                frames[name] += first_frames(browser, urls[name], 1)
        for name in pages:
            figures[name]["first frame"] = frames[name]
            figures[name]["idle"] = idle_busy(browser, urls[name])
        figures["yubikao"]["key"] = game_key_to_screen(browser, urls["yubikao"], keys)
        figures["bare window"]["key"] = bare_key_to_screen(browser, urls["bare window"], keys)

    print(f"Chromium, headless; {runs} page openings and {keys} keys each, turn about\n")
    print(f"{'':28}{'yubikao':>14}{'bare window':>14}{'ratio':>8}")

    def row(label, game, bare, unit="", ratio=True):
        text = f"{label:28}{game:>12.1f}{unit:2}{bare:>12.1f}{unit:2}"
        if ratio and bare:
            text += f"{game / bare:>8.2f}"
        print(text)

    totals = {name: [sum(v[i] for v in figures[name]["parts"].values()) for i in (0, 1)]
              for name in pages}
    row("downloaded, served (kB)", totals["yubikao"][0] / 1000, totals["bare window"][0] / 1000)
    row("downloaded, gzip -9 (kB)", totals["yubikao"][1] / 1000, totals["bare window"][1] / 1000)
    for label, key in (("first frame, median (ms)", median), ("first frame, best (ms)", min)):
        row(label, key(figures["yubikao"]["first frame"]),
            key(figures["bare window"]["first frame"]))
    row("key to screen, median (ms)", median(figures["yubikao"]["key"]),
        median(figures["bare window"]["key"]))
    row(f"busy while waiting {IDLE_SECONDS} s (ms)", figures["yubikao"]["idle"],
        figures["bare window"]["idle"], ratio=False)
    for name in pages:
        print(f"\nWhat {name}'s page downloads (bytes):")
        print(f"  {'file':32}{'served':>12}{'gzip -9':>12}")
        for part, (served_bytes, packed) in sorted(figures[name]["parts"].items(),
                                                   key=lambda item: -item[1][0]):
            print(f"  {part:32}{served_bytes:>12,}{packed:>12,}")
        print(f"  {'in all':32}{totals[name][0]:>12,}{totals[name][1]:>12,}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
