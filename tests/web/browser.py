"""The web page in Debian's Chromium, headless, served on 127.0.0.1 by a server of the test's
own: keys through the browser's keyboard, screenshots seen from the game window's client area,
as the X tests see the desktop program (tests/xvfb).

Chromium is driven by browser.js (npm's playwright-core) beside this file, through a pipe: one
JSON command a line, one JSON answer a line.
"""

import contextlib
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb"))

from client_view import CLIENT_HEIGHT, ClientView  # noqa: E402
from xsession import SHOTS, GameScreen, Picture, wait_until  # noqa: E402

DRIVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "browser.js")
# xdotool's names of the keys the tests press, as the browser's keyboard names them.
KEY_NAMES = {"Left": "ArrowLeft", "Up": "ArrowUp", "Right": "ArrowRight", "Down": "ArrowDown",
             "Return": "Enter", "space": " ", "shift+Tab": "Shift+Tab"}


# In the page: every line that the round's news region ever held, in order, as
# window.yubikaoAllNews (the region itself keeps the last few). The region comes with the first
# news.
KEEP_ALL_NEWS = """(() => {
    window.yubikaoAllNews = [];
    const kept = new WeakSet();
    const keepNew = () => document.querySelectorAll("#yubikao-round-news > p").forEach(line => {
        if (!kept.has(line)) {
            kept.add(line);
            window.yubikaoAllNews.push(line.textContent);
        }
    });
    addEventListener("DOMContentLoaded", () => {
        keepNew();
        new MutationObserver(keepNew).observe(document.body, { childList: true, subtree: true });
    });
})()"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(folder, handler_class=QuietHandler):
    """The folder served on 127.0.0.1, on a port the system picks; yields the page's address.
    The server stops when the block ends."""
    handler = functools.partial(handler_class, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


@contextlib.contextmanager
def served_page(zip_path):
    """The page as a player gets it: the zip, unpacked into a folder of its own and served (see
    served); yields the page's address and its folder, which both go when the block ends."""
    with tempfile.TemporaryDirectory(prefix="yubikao-web-") as unpacked:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(unpacked)
        folder = os.path.join(unpacked, os.path.basename(zip_path)[:-len(".zip")])
        with served(folder) as url:
            yield url, folder


class Browser:
    """Chromium through browser.js; call(command, **arguments) answers what the command gives.
    env, when given, is the driver's environment (DISPLAY, for a headed browser)."""

    def __init__(self, env=None):
        self.env = env

    def __enter__(self):
        self.driver = subprocess.Popen(["node", DRIVER], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True, env=self.env)
        return self

    def __exit__(self, *exc):
        try:
            self.call("close")
        finally:
            self.driver.stdin.close()
            try:
                self.driver.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.driver.kill()
                self.driver.wait()

    def call(self, command, **arguments):
        self.driver.stdin.write(json.dumps({"do": command, **arguments}) + "\n")
        self.driver.stdin.flush()
        line = self.driver.stdout.readline()
        if not line:
            raise AssertionError(f"the browser driver ended during {command}")
        answer = json.loads(line)
        if "error" in answer:
            raise AssertionError(f"{command} failed in the browser: {answer['error']}")
        return answer["ok"]


class PageView(ClientView):
    """A view of the page, which also knows the last line of the round's news."""

    def __init__(self, shot, origin, scale, last_news):
        super().__init__(shot, origin, scale)
        self.last_news = last_news

    def tie_shown(self):
        # The focused number box may draw its digit a few pixels off (see docs/DEVELOPING.md),
        # so a tie is also known by its news.
        return super().tie_shown() or (self.start_button_enabled() and
                                       self.last_news.endswith("引き分け"))


class PageSession(GameScreen):
    """The game in a page of the browser, at a device pixel ratio: what GameScreen asks of a
    desktop session, answered from the page."""

    def __init__(self, browser, url, scale=1, width=800, height=700):
        self.browser, self.url, self.scale = browser, url, scale
        self.width, self.height = width, height

    def __enter__(self):
        self.browser.call("open", url=self.url, scale=self.scale, width=self.width,
                          height=self.height, init=KEEP_ALL_NEWS)
        self.first_frame = self.browser.call("first-frame")
        self.wait_until_ready("web-opened" + self.suffix())
        return self

    def __exit__(self, *exc):
        pass

    def suffix(self):
        return "" if self.scale == 1 else f"-scale-{self.scale}"

    def keys(self, *steps):
        for step in steps:
            action, key = step.split()
            key = KEY_NAMES.get(key, key)
            self.browser.call("key", action={"key": "press", "keydown": "down",
                                             "keyup": "up"}[action], key=key)

    def screenshot(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        path = self.browser.call("screenshot", path=os.path.join(SHOTS, name + ".png"))
        return Picture(path)

    def view(self, name):
        shot = self.screenshot(name)
        origin = self.client_origin(shot)
        if not origin:
            return None
        news = self.evaluate("(document.getElementById('yubikao-round-news') || "
                             "{lastElementChild: null}).lastElementChild?.textContent || ''")
        return PageView(shot, origin, self.scale, news)

    def client_origin(self, shot=None):
        """The client area lies at the bottom of the window's canvas, below the menu bar."""
        window = self.browser.call("window")
        if not window:
            return None
        return (round(window["x"] * self.scale),
                round((window["y"] + window["height"]) * self.scale) -
                round(CLIENT_HEIGHT * self.scale))

    def game_processes(self):
        return []

    def check_running(self):
        """The page shows its notice only when the game cannot run or has stopped."""
        notice = self.browser.call(
            "evaluate", expression="document.getElementById('notice').hidden ? '' : "
                                   "document.getElementById('notice').innerText")
        if notice:
            raise AssertionError("the page says: " + notice + "\n" + self.console())

    def console(self):
        return "\n".join(self.browser.call("console"))

    def evaluate(self, expression):
        return self.browser.call("evaluate", expression=expression)

    def accessibility(self):
        return self.browser.call("accessibility")

    def wait_for(self, expression, what, timeout=15):
        return wait_until(lambda: self.evaluate(expression), timeout, what)

    def next_frames(self):
        """Waits for two of the page's frames: what the game changed before is drawn then."""
        self.evaluate("new Promise(drawn => requestAnimationFrame(() => "
                      "requestAnimationFrame(drawn)))")

    def all_news(self):
        """Every line of the round's news so far, in order."""
        return self.evaluate("window.yubikaoAllNews")
