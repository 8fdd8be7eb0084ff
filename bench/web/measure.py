"""The game's web page beside a bare Qt window's page built the same way, in one run of Debian's
Chromium, headless: what a player downloads (as served, and as a static host sends it with brotli
or with gzip), the time from opening the page to the first frame on a first visit and on a second
(the game's from what its service worker kept, the bare window's from the browser's cache), where
a first visit's time goes, key to screen, and what a waiting page costs. Prints one table.

usage: measure.py GAME_PAGE BARE_PAGE [RUNS] [KEYS]
"""

import contextlib
import os
import statistics
import subprocess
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


# What the page's own precompressed copies leave as they are (packaging/web/FinishPage.cmake).
LEAST_COMPRESSED_BYTES = 1024


def compressed_size(path, suffix, command):
    """The bytes a static host sends for the file: its precompressed copy beside it, or what
    Debian's tool makes of it where the page's own copies would be made, or the file itself
    (pictures, and files of less than a kilobyte)."""
    if os.path.isfile(path + suffix):
        return os.path.getsize(path + suffix)
    if path.endswith(".png") or os.path.getsize(path) < LEAST_COMPRESSED_BYTES:
        return os.path.getsize(path)
    return len(subprocess.run(command + [path], check=True, capture_output=True).stdout)


def weights(folder, asked):
    """Each file the page downloaded: its bytes as served, with brotli and with gzip."""
    parts = {}
    for name in dict.fromkeys(asked):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            parts[name] = (os.path.getsize(path),
                           compressed_size(path, ".br", ["brotli", "--quality=11", "--stdout"]),
                           compressed_size(path, ".gz", ["gzip", "-9", "--no-name", "--stdout"]))
    return parts


# In the page, before its own scripts: when the WebAssembly's compilation and instantiation
# start and end (whichever of the four ways the page takes).
MARK_WEBASSEMBLY = """(() => {
    const marks = window.benchMarks = {};
    for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            marks[name + " start"] ??= performance.now();
            return original.apply(this, args).then(result => {
                marks[name + " end"] ??= performance.now();
                return result;
            });
        };
    }
})()"""

# In the page: when each of its files finished downloading, and the WebAssembly's marks.
TIMES = """(() => {
    const times = Object.assign({}, window.benchMarks);
    for (const entry of performance.getEntriesByType("resource"))
        times[new URL(entry.name).pathname.slice(1)] = entry.responseEnd;
    return times;
})()"""


def visits(browser, url, kept):
    """A first visit and a second one: the first frame of each, in milliseconds from the
    navigation, and the first visit's times. kept: the page keeps itself for offline."""
    browser.open(url, init=MARK_WEBASSEMBLY)
    first = browser.first_frame()
    times = dict(browser.evaluate(TIMES), **{"first frame": first})
    if kept:
        browser.kept_for_offline()
    browser.reload()
    return first, browser.first_frame(), times


def idle_busy(browser, url, kept):
    browser.open(url)
    browser.first_frame()
    if kept:
        browser.kept_for_offline()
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
            if name == "yubikao":
                browser.kept_for_offline()
            figures[name]["parts"] = weights(folder, handler.asked)
        # Turn about, so that a busy moment of the machine falls on both.
        for _ in range(runs):
            for name in pages:
                first, second, times = visits(browser, urls[name], name == "yubikao")
                figures[name].setdefault("first visit", []).append(first)
                figures[name].setdefault("second visit", []).append(second)
                figures[name].setdefault("times", []).append(times)
        for name in pages:
            figures[name]["idle"] = idle_busy(browser, urls[name], name == "yubikao")
        figures["yubikao"]["key"] = game_key_to_screen(browser, urls["yubikao"], keys)
        figures["bare window"]["key"] = bare_key_to_screen(browser, urls["bare window"], keys)

    print(f"Chromium, headless; {runs} page openings and {keys} keys each, turn about\n")
    print(f"{'':34}{'yubikao':>14}{'bare window':>14}{'ratio':>8}")

    def row(label, game, bare, unit="", ratio=True):
        text = f"{label:34}{game:>12.1f}{unit:2}{bare:>12.1f}{unit:2}"
        if ratio and bare:
            text += f"{game / bare:>8.2f}"
        print(text)

    totals = {name: [sum(v[i] for v in figures[name]["parts"].values()) for i in (0, 1, 2)]
              for name in pages}
    for index, label in enumerate(("as served", "with brotli", "with gzip")):
        row(f"first visit's bytes, {label} (kB)", totals["yubikao"][index] / 1000,
            totals["bare window"][index] / 1000)
    for visit in ("first visit", "second visit"):
        for label, key in (("median", median), ("best", min)):
            row(f"first frame, {visit}, {label} (ms)", key(figures["yubikao"][visit]),
                key(figures["bare window"][visit]))
    print(f"{'second visit / first visit':34}"
          f"{median(figures['yubikao']['second visit']) / median(figures['yubikao']['first visit']):>14.2f}"
          f"{median(figures['bare window']['second visit']) / median(figures['bare window']['first visit']):>14.2f}")
    row("key to screen, median (ms)", median(figures["yubikao"]["key"]),
        median(figures["bare window"]["key"]))
    row(f"busy while waiting {IDLE_SECONDS} s (ms)", figures["yubikao"]["idle"],
        figures["bare window"]["idle"], ratio=False)

    print("\nWhere a first visit's time goes, median ms from the navigation:")
    marks = {name: {} for name in pages}
    for name in pages:
        for times in figures[name]["times"]:
            for mark, at in times.items():
                marks[name].setdefault(mark, []).append(at)
    steps = (("the WebAssembly downloaded", ["yubikao.wasm", "bare-window.wasm"]),
             ("the faces downloaded", ["fonts/yubikao-pgothic.ttf", "fonts/yubikao-mincho.ttf"]),
             ("the WebAssembly compiled", ["compileStreaming end", "compile end"]),
             ("Qt's instance made (the program starts)", ["instantiate end",
                                                          "instantiateStreaming end"]),
             ("the first frame", ["first frame"]))
    for label, keys_of in steps:
        cells = []
        for name in pages:
            found = [median(marks[name][key]) for key in keys_of if key in marks[name]]
            cells.append(f"{max(found):>14.1f}" if found else f"{'-':>14}")
        print(f"  {label:44}{''.join(cells)}")

    for name in pages:
        print(f"\nWhat {name}'s page downloads on a first visit (bytes):")
        print(f"  {'file':32}{'served':>12}{'brotli':>12}{'gzip -9':>12}")
        for part, (served_bytes, brotli, packed) in sorted(figures[name]["parts"].items(),
                                                           key=lambda item: -item[1][0]):
            print(f"  {part:32}{served_bytes:>12,}{brotli:>12,}{packed:>12,}")
        print(f"  {'in all':32}{totals[name][0]:>12,}{totals[name][1]:>12,}{totals[name][2]:>12,}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
