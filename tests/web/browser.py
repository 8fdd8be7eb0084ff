"""The web page in a browser engine, headless, served on 127.0.0.1 by a server of the test's own:
keys through the browser's keyboard, screenshots seen from the game window's client area, as the
X tests see the desktop program (tests/xvfb).

One driver interface, Browser, with a back-end for each engine:

- Chromium (Debian's chromium) and Firefox (Debian's firefox-esr) are driven by browser.js beside
  this file (npm's playwright-core and puppeteer-core), through a pipe: one JSON command a line,
  one JSON answer a line; headless, or headed in a window of their own on an X display;
- WebKit (Debian's WebKitGTK) is WebKitWebDriver with its MiniBrowser in a private Xvfb, driven
  from here by Debian's python3-selenium.

Every program a back-end starts is ended when the browser is closed, and by the kernel when the
test's process ends otherwise (setpriv's parent-death signal), so none outlives a test that fails
or is killed.
"""

import contextlib
import functools
import http.server
import json
import math
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb"))

from client_view import CLIENT_HEIGHT, CLIENT_WIDTH, START_BUTTON, ClientView  # noqa: E402
from xsession import (  # noqa: E402
    PATIENCE, SHOTS, GameScreen, Picture, ends_with_this_process, start_xvfb, stop, wait_until)

ENGINES = ("chromium", "firefox", "webkit")
DRIVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "browser.js")
# xdotool's names of the keys the tests press, as the web names them.
KEY_NAMES = {"Left": "ArrowLeft", "Up": "ArrowUp", "Right": "ArrowRight", "Down": "ArrowDown",
             "Return": "Enter", "space": " ", "shift": "Shift", "alt": "Alt", "ctrl": "Control"}
# Where a finger's (or the mouse's) slides begin: an empty part of the board, above the right
# hand's box; each slide goes 40 window pixels the arrow's way, far past the threshold (12).
SLIDE_FROM = (380, 80)
SLIDES = {"Left": (-40, 0), "Right": (40, 0), "Up": (0, -40), "Down": (0, 40)}
START_BUTTON_MIDDLE = (START_BUTTON[0] + START_BUTTON[2] / 2, START_BUTTON[1] + START_BUTTON[3] / 2)
# The longest wait for the page's first frame: the game's WebAssembly compiles on a loaded
# machine's one core in a few seconds, and a browser's first start takes a few more.
FIRST_FRAME_SECONDS = 120


# In the page: every line that the round's news region ever held, in order, as
# window.yubikaoAllNews (the region itself keeps the last few). The region comes with the first
# news, which no page has before a key; so this may run before the page's own script or once it
# has loaded.
KEEP_ALL_NEWS = """(() => {
    window.yubikaoAllNews = [];
    const kept = new WeakSet();
    const keepNew = () => document.querySelectorAll("#yubikao-round-news > p").forEach(line => {
        if (!kept.has(line)) {
            kept.add(line);
            window.yubikaoAllNews.push(line.textContent);
        }
    });
    const watch = () => {
        keepNew();
        new MutationObserver(keepNew).observe(document.body, { childList: true, subtree: true });
    };
    if (document.readyState === "loading")
        addEventListener("DOMContentLoaded", watch);
    else
        watch();
    return true;
})()"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageHandler(QuietHandler):
    """Serves the page, and under /without-webassembly/ the same page in a browser that has no
    WebAssembly: the page's own script finds none there, as in an old browser."""

    WITHOUT_WEBASSEMBLY = "/without-webassembly/"

    def send_head(self):
        if not self.path.startswith(self.WITHOUT_WEBASSEMBLY):
            return super().send_head()
        self.path = "/" + self.path[len(self.WITHOUT_WEBASSEMBLY):]
        if self.path.split("?")[0] not in ("/", "/index.html"):
            return super().send_head()
        with open(os.path.join(self.directory, "index.html"), "rb") as page:
            body = page.read().replace(b"<head>",
                                       b"<head><script>delete window.WebAssembly</script>", 1)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)


class PrecompressedHandler(PageHandler):
    """Serves the page as a static host does with its precompressed files: FILE.br (or FILE.gz)
    in place of FILE, with its Content-Encoding, to a browser that accepts it. A file named in
    failing answers 500 instead. Each subclass made by handler_with_records notes what it sent:
    (path, encoding or None, status)."""

    failing = set()
    sent = []

    def send_head(self):
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        if name in self.failing:
            self.sent.append((name, None, 500))
            self.send_error(500, "failing on purpose")
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = {part.split(";")[0].strip()
                    for part in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                body = open(path + suffix, "rb")  # closed by the server once copied out
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Vary", "Accept-Encoding")
                self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
                self.end_headers()
                self.sent.append((name, encoding, 200))
                return body
        self.sent.append((name, None, 200))
        return super().send_head()


def handler_with_records(handler_class):
    """A subclass of handler_class whose own lists of what it failed and sent start empty."""
    return type(handler_class.__name__, (handler_class,), {"failing": set(), "sent": []})


class _Body:
    """What send_head hands to SimpleHTTPRequestHandler to copy out, and close."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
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
def served_page(zip_path, handler_class=QuietHandler):
    """The page as a player gets it: the zip, unpacked into a folder of its own and served (see
    served); yields the page's address and its folder, which both go when the block ends."""
    with tempfile.TemporaryDirectory(prefix="yubikao-web-") as unpacked:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(unpacked)
        folder = os.path.join(unpacked, os.path.basename(zip_path)[:-len(".zip")])
        with served(folder, handler_class) as url:
            yield url, folder


# In the page: the canvas of the window that has the most of it (the main window, not a menu).
MAIN_WINDOW_CANVAS = """(() => {
    const screen = document.getElementById("game").firstElementChild;
    const root = screen && screen.shadowRoot;
    const canvases = root ? Array.from(root.querySelectorAll("canvas")) : [];
    const area = canvas => canvas.width * canvas.height;
    return canvases.sort((a, b) => area(b) - area(a))[0] || null;
})()"""

# In the page: a canvas's pixels, read through a copy made for reading, so that the page's own
# canvas is left as the game drew it (and the browser warns of nothing).
PIXELS_OF = """(canvas => {
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext("2d", { willReadFrequently: true });
    context.drawImage(canvas, 0, 0);
    return context.getImageData(0, 0, copy.width, copy.height).data;
})"""


# In the page: its service worker's workers by their states, whether the worker controls the
# page, and the names of the caches it keeps.
OFFLINE_STATE = """(async () => {
    const workers = navigator.serviceWorker;
    const registration = workers && await workers.getRegistration();
    const state = worker => worker ? worker.state : null;
    return {
        active: state(registration && registration.active),
        waiting: state(registration && registration.waiting),
        installing: state(registration && registration.installing),
        controlled: Boolean(workers && workers.controller),
        caches: await caches.keys(),
    };
})()"""

# In the page: the service worker asked to look for a new release at once (as the browser does
# at each visit), which its script on the server is; once the new worker has kept the release's
# files or failed to, its state: "installed" or "redundant". The registration tells the page of
# the new worker and of each of its states in order, whenever the worker reaches them.
NEW_RELEASE = f"""(async () => {{
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise(done => registration.addEventListener(
        "updatefound", () => done(registration.installing), {{ once: true }}));
    registration.update();
    const worker = await Promise.race([found, new Promise((_, fail) => setTimeout(
        () => fail(new Error("no new release found in {PATIENCE} s")), {PATIENCE * 1000}))]);
    if (worker.state === "installing")
        await new Promise(done => worker.addEventListener("statechange", () => {{
            if (worker.state !== "installing")
                done();
        }}));
    return worker.state;
}})()"""


class Browser:
    """A browser engine driven for the page's tests. A back-end answers open, evaluate,
    screenshot, key, click and close; the rest is built here on those. What a back-end cannot
    do it names in cannot, with the reason, and the tests that need it skip in that engine."""

    engine = None
    # A command the engine's driver lacks, mapped to why.
    cannot = {}
    # The narrowest page the engine's window takes, in CSS pixels, and why.
    narrowest_page = (0, "")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def refuses(self, scale):
        """Why the engine cannot open a page at that device pixel ratio, or None."""
        return None

    # What each back-end answers.

    def open(self, url, scale=1, width=800, height=700, init=None, touch=False):
        """A new page of that size in CSS pixels, at that device pixel ratio, which runs the
        JavaScript init (if given) before the page's own, on a touch screen's device (a phone's
        or a tablet's) where touch is true; returns when it has loaded. In a browser with a
        window, the first page opened gives the window its size, and the browser's zoom gives
        the page its ratio."""
        raise NotImplementedError

    def reload(self):
        """Loads the page again, as the browser keeps it (at its zoom); returns when it has
        loaded."""
        raise NotImplementedError

    def resize(self, width, height):
        """The page's new size in CSS pixels, as when the browser's window is resized."""
        raise NotImplementedError

    def rescale(self, scale):
        """The page's new device pixel ratio, its size in CSS pixels kept, as when the browser's
        window moves to a screen of another scale."""
        raise NotImplementedError

    def evaluate(self, expression):
        """A JavaScript expression's value in the page (a promise's, once it settles)."""
        raise NotImplementedError

    def screenshot(self, path):
        """The page's screenshot, one pixel a device pixel, as a PNG at path."""
        raise NotImplementedError

    def key(self, action, key):
        """One key going "down" or "up", named as the web names it ("ArrowLeft", "Shift")."""
        raise NotImplementedError

    def click(self, x, y):
        """A mouse click at a place of the page, in CSS pixels."""
        raise NotImplementedError

    def pointer(self, kind, action, x, y, finger=0):
        """The mouse's left button ("mouse"), or a finger of a touch screen ("touch"), going
        "down" at a place of the page, in CSS pixels, "move"-ing there, or lifted ("up")
        there."""
        raise NotImplementedError

    def console(self):
        """What the page printed on its console, and its errors: a list of lines."""
        raise NotImplementedError

    def accessibility(self):
        """The page's accessibility tree as the browser gives it to a screen reader:
        [{role, name, properties}]."""
        raise NotImplementedError

    def busy(self):
        """The page's main thread's busy time so far, in milliseconds."""
        raise NotImplementedError

    def paints(self, milliseconds):
        """Waits that long; returns how often the page painted meanwhile."""
        raise NotImplementedError

    def manifest(self):
        """The page's web app manifest as the browser read it, and why it could not install the
        page as an app: {url, errors, manifest, installability}."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    # Built on those.

    def offline_state(self):
        """The page's service worker: {active, waiting, installing} (each a worker's state, or
        None), controlled (whether it answers the page) and caches (the names it keeps)."""
        return self.evaluate(OFFLINE_STATE)

    def kept_for_offline(self):
        """Waits until the page's service worker is active, with the page's files kept; returns
        offline_state()."""
        def kept():
            state = self.offline_state()
            return state if state["active"] == "activated" and state["caches"] else None
        return wait_until(kept, PATIENCE, "the page's service worker active, its files kept",
                          seen=lambda: f"saw {self.offline_state()}")

    def new_release(self):
        """Has the service worker look for a new release at once, whose script has changed on
        the server; returns the new worker's state once it has kept its files ("installed") or
        failed to ("redundant")."""
        return self.evaluate(NEW_RELEASE)

    def press(self, keys):
        """A key, or a combination such as "Shift+Tab" or "Alt+ArrowLeft": the modifiers go
        down first and up last."""
        *held, key = keys.split("+")
        for modifier in held:
            self.key("down", modifier)
        self.key("down", key)
        self.key("up", key)
        for modifier in reversed(held):
            self.key("up", modifier)

    def tap(self, kind, x, y):
        """A finger's tap, or the mouse's click, at a place of the page."""
        self.pointer(kind, "down", x, y)
        self.pointer(kind, "up", x, y)

    def first_frame(self):
        """Waits until a window of the page's Qt has drawn; returns the milliseconds from the
        start of the page's navigation."""
        return round(self.evaluate(f"""new Promise((resolve, reject) => {{
            const given = performance.now() + {FIRST_FRAME_SECONDS * 1000};
            const look = () => {{
                const canvas = {MAIN_WINDOW_CANVAS};
                if (canvas && canvas.width > 0) {{
                    const data = {PIXELS_OF}(canvas);
                    for (let i = 3; i < data.length; i += 4 * 97)
                        if (data[i] !== 0)
                            return resolve(performance.now());
                }}
                if (performance.now() > given)
                    return reject(new Error("waited {FIRST_FRAME_SECONDS} s for the game's " +
                                            "first frame, and saw " +
                                            (canvas ? "only an empty canvas" : "no canvas")));
                requestAnimationFrame(look);
            }};
            look();
        }})"""))

    def window(self):
        """The main window's canvas, in CSS pixels of the page: {x, y, width, height}."""
        return self._box_of("canvas")

    def window_frame(self):
        """The main window with its title bar and border (not its shadow), in CSS pixels of the
        page: {x, y, width, height}."""
        return self._box_of('canvas && canvas.closest(".qt-window")')

    def _box_of(self, element):
        """Where an element found from the main window's canvas stands in the page."""
        return self.evaluate(f"""(() => {{
            const canvas = {MAIN_WINDOW_CANVAS};
            const element = {element};
            if (!element)
                return null;
            const box = element.getBoundingClientRect();
            return {{ x: box.x, y: box.y, width: box.width, height: box.height }};
        }})()""")

    def page_size(self):
        """The page's own size in CSS pixels: [width, height]."""
        return self.evaluate("[document.documentElement.clientWidth, "
                             "document.documentElement.clientHeight]")

    def key_to_screen(self, key):
        """Presses and lets go of a key; returns the milliseconds from the key's arrival in the
        page to the first frame that shows a change in the main window. The page notes when the
        key arrives, then looks at every frame until the picture differs from the one before."""
        self.evaluate(f"""(() => {{
            const canvas = {MAIN_WINDOW_CANVAS};
            const picture = () => {PIXELS_OF}(canvas);
            const before = picture();
            const differs = () => {{
                const now = picture();
                for (let i = 0; i < now.length; ++i)
                    if (now[i] !== before[i])
                        return true;
                return false;
            }};
            window.yubikaoKeyToScreen = new Promise(resolve => {{
                document.addEventListener("keydown", event => {{
                    const arrived = performance.now();
                    const look = () => differs() ? resolve(performance.now() - arrived)
                                                 : requestAnimationFrame(look);
                    requestAnimationFrame(look);
                }}, {{ capture: true, once: true }});
            }});
            return true;
        }})()""")
        self.key("down", key)
        milliseconds = self.evaluate("window.yubikaoKeyToScreen")
        self.key("up", key)
        return round(milliseconds * 10) / 10


class NodeBrowser(Browser):
    """Chromium or Firefox through browser.js: headless, or given an X display, in a window of
    its own there."""

    def __init__(self, engine, display=None):
        self.engine = engine
        self.cannot = {
            "rescale": "the Chrome DevTools Protocol changes the page's device pixel ratio "
                       "without a word to the page (no media query for the ratio changes)",
        } if engine == "chromium" else {
            "accessibility": "puppeteer reads the accessibility tree through the Chrome DevTools "
                             "Protocol alone, and WebDriver BiDi finds no accessible node inside "
                             "the shadow root that holds Qt's windows",
            "busy": "the page's main thread's busy time comes from the Chrome DevTools Protocol "
                    "alone",
            "paints": "the page's paints are counted in Chromium's trace alone",
            "manifest": "the web app manifest the browser read comes from the Chrome DevTools "
                        "Protocol alone",
            "the new release once the page left": "Firefox keeps a new release's service "
                                                   "worker waiting when its tab leaves the page "
                                                   "and opens it again, and the driver opens "
                                                   "no second tab in the page's context",
            "a finger as the main pointer": "Firefox's touch emulation over WebDriver BiDi "
                                            "leaves its main pointer fine (no (pointer: coarse))",
        }
        command, environment = ["node", DRIVER, engine], None
        if display:
            command.append("headed")
            environment = dict(os.environ, DISPLAY=display)
        self.driver = subprocess.Popen(ends_with_this_process(command), stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True, env=environment)

    def close(self):
        if self.driver.poll() is not None:
            return
        try:
            self.call("close")
        finally:
            self.driver.stdin.close()
            try:
                self.driver.wait(timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                self.driver.kill()
                self.driver.wait()

    def call(self, command, **arguments):
        self.driver.stdin.write(json.dumps({"do": command, **arguments}) + "\n")
        self.driver.stdin.flush()
        line = self.driver.stdout.readline()
        if not line:
            raise AssertionError(f"{self.engine}'s driver ended during {command}")
        answer = json.loads(line)
        if "error" in answer:
            raise AssertionError(f"{command} failed in {self.engine}: {answer['error']}")
        return answer["ok"]

    def open(self, url, scale=1, width=800, height=700, init=None, touch=False):
        return self.call("open", url=url, scale=scale, width=width, height=height, init=init,
                         touch=touch)

    def reload(self):
        return self.call("reload")

    def resize(self, width, height):
        return self.call("resize", width=width, height=height)

    def rescale(self, scale):
        return self.call("rescale", scale=scale)

    def evaluate(self, expression):
        return self.call("evaluate", expression=expression)

    def screenshot(self, path):
        return self.call("screenshot", path=path)

    def key(self, action, key):
        return self.call("key", action=action, key=key)

    def click(self, x, y):
        return self.call("click", x=x, y=y)

    def pointer(self, kind, action, x, y, finger=0):
        return self.call("pointer", kind=kind, action=action, id=finger, x=x, y=y)

    def console(self):
        return self.call("console")

    def accessibility(self):
        return self.call("accessibility")

    def busy(self):
        return self.call("busy")

    def paints(self, milliseconds):
        return self.call("paints", ms=milliseconds)

    def manifest(self):
        return self.call("manifest")


class WebKitBrowser(Browser):
    """WebKitGTK's MiniBrowser, started by WebKitWebDriver in a private Xvfb, driven through
    Debian's python3-selenium. Each page opens in a session of its own, at its device pixel
    ratio."""

    engine = "webkit"
    MINIBROWSER = "/usr/lib/{}/webkit2gtk-4.1/MiniBrowser"
    # Room for a window of 800×700 CSS pixels, or a phone's page on its side (844×390), with its
    # title bar and toolbar, at a ratio of 3. (A phone's upright page is narrower than the
    # browser's window can be: narrowest_page.)
    SCREEN = "2800x2600x24"
    cannot = {
        "console": "WebDriver without BiDi reads no console, and WebKitWebDriver has no BiDi",
        "accessibility": "WebKitWebDriver answers no element's computed role or label",
        "busy": "WebKitWebDriver measures no main thread",
        "paints": "WebKitWebDriver counts no paints",
        "rescale": "GTK gives a window its scale (GDK_SCALE) once, as it starts",
        "manifest": "WebKitWebDriver reads no web app manifest",
        "touch": "WebKitWebDriver performs a touch action as the mouse (the page sees pointer "
                 "events of the mouse, and no touch events)",
        "a finger as the main pointer": "WebKitGTK's MiniBrowser emulates no touch screen",
    }
    narrowest_page = (447, "MiniBrowser's window is no narrower than its toolbar, 447 CSS "
                           "pixels")
    # The web's names of keys, as WebDriver sends them.
    KEYS = {"ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
            "ArrowDown": "\ue015", "Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c",
            " ": "\ue00d", "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a",
            "Home": "\ue011", "End": "\ue010", "F10": "\ue03a"}

    def __init__(self):
        # Debian's python3-selenium, which only this engine needs.
        from selenium import webdriver
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.webkitgtk.options import Options
        self.Remote, self.ActionChains, self.ActionBuilder = (webdriver.Remote, ActionChains,
                                                              ActionBuilder)
        self.options = Options()
        # Selenium 4.8's defaults for WebKitGTK still carry two capabilities of the protocol's
        # first version, which it warns of at every session.
        for old in ("platform", "version"):
            self.options.capabilities.pop(old, None)
        architecture = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"],
                                      capture_output=True, text=True).stdout.strip()
        self.options.binary_location = self.MINIBROWSER.format(architecture)
        self.options.add_argument("--automation")
        self.runtime = tempfile.mkdtemp(prefix="yubikao-webkit-")
        self.xvfb, self.display = start_xvfb(self.SCREEN)
        self.driver = self.session = self.init = None

    def refuses(self, scale):
        if scale != int(scale):
            return "GTK scales an X11 window by whole factors alone (GDK_SCALE)"
        return None

    def _new_session(self, scale):
        """WebKitWebDriver, and through it a MiniBrowser, at that ratio."""
        self._end_session()
        environment = dict(os.environ, DISPLAY=self.display, GDK_SCALE=str(int(scale)),
                           XDG_RUNTIME_DIR=self.runtime)
        for name in ("WAYLAND_DISPLAY", "GDK_BACKEND", "GDK_DPI_SCALE"):
            environment.pop(name, None)
        with socket.socket() as spare:
            spare.bind(("127.0.0.1", 0))
            port = spare.getsockname()[1]
        self.driver = subprocess.Popen(
            ends_with_this_process(["WebKitWebDriver", f"--port={port}"]), env=environment,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listening():
            if self.driver.poll() is not None:
                raise AssertionError(f"WebKitWebDriver ended with status {self.driver.returncode}")
            with socket.socket() as probe:
                return probe.connect_ex(("127.0.0.1", port)) == 0
        wait_until(listening, PATIENCE, "WebKitWebDriver to listen")
        self.session = self.Remote(f"http://127.0.0.1:{port}", options=self.options)
        self.session.set_script_timeout(FIRST_FRAME_SECONDS + 30)
        # The browser's window has the keyboard, as a player's has: there is no window manager
        # in the private X server to give it.
        tools = dict(os.environ, DISPLAY=self.display)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class",
                                 "MiniBrowser"], env=tools, check=True, capture_output=True,
                                text=True, timeout=PATIENCE).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=tools, check=True,
                       timeout=PATIENCE)

    def _end_session(self):
        try:
            if self.session:
                self.session.quit()
        finally:
            self.session = None
            if self.driver:
                stop([self.driver])
                self.driver = None

    def open(self, url, scale=1, width=800, height=700, init=None, touch=False):
        if touch:
            raise AssertionError(f"webkit cannot open a touch screen's page: "
                                 f"{self.cannot['a finger as the main pointer']}")
        if self.refuses(scale):
            raise AssertionError(f"webkit cannot open a page at ratio {scale}: "
                                 f"{self.refuses(scale)}")
        self._new_session(scale)
        self.resize(width, height)
        # WebDriver without BiDi runs no script before the page's own: init runs as soon as
        # the page has loaded.
        self.init = init
        self.session.get(url)
        self._run_init()
        return True

    def reload(self):
        self.session.refresh()
        self._run_init()
        return True

    def _run_init(self):
        if self.init:
            self.evaluate(self.init)

    def resize(self, width, height):
        # The window's size that leaves the page its size, below the browser's own bars.
        window = self.session.get_window_size()
        inner_width, inner_height = self.session.execute_script("return [innerWidth, innerHeight]")
        self.session.set_window_size(window["width"] + width - inner_width,
                                     window["height"] + height - inner_height)
        return True

    def evaluate(self, expression):
        return self.session.execute_script(f"return ({expression});")

    def screenshot(self, path):
        if not self.session.get_screenshot_as_file(path):
            raise AssertionError(f"webkit took no screenshot into {path}")
        return path

    def key(self, action, key):
        actions = self.ActionChains(self.session)
        (actions.key_down if action == "down" else actions.key_up)(self.KEYS.get(key, key))
        actions.perform()
        return True

    def click(self, x, y):
        actions = self.ActionBuilder(self.session)
        actions.pointer_action.move_to_location(round(x), round(y))
        actions.pointer_action.click()
        actions.perform()
        return True

    def pointer(self, kind, action, x, y, finger=0):
        if kind != "mouse":
            raise AssertionError(f"webkit cannot touch: {self.cannot['touch']}")
        # The mouse stays down from one action to the next, until it is lifted.
        actions = self.ActionBuilder(self.session)
        actions.pointer_action.move_to_location(round(x), round(y))
        if action == "down":
            actions.pointer_action.pointer_down()
        elif action == "up":
            actions.pointer_action.pointer_up()
        actions.perform()
        return True

    def close(self):
        try:
            self._end_session()
        finally:
            stop([self.xvfb])
            shutil.rmtree(self.runtime, ignore_errors=True)


def browser_for(engine, display=None):
    """A new Browser of the engine named: headless, or with a display (Chromium and Firefox) in
    a window of its own on that X display. WebKit's always has a window, in an X server of its
    own."""
    if engine == "webkit":
        return WebKitBrowser()
    if engine in ENGINES:
        return NodeBrowser(engine, display)
    raise ValueError(f"no such engine: {engine} (one of {', '.join(ENGINES)})")


class EngineTestCase(unittest.TestCase):
    """A test of the page in one engine, its browser set up by the subclass: every line of the
    report, and every failure, names the engine, and a test that needs what the engine's driver
    cannot do skips there, saying why."""

    engine = None
    browser = None

    def __str__(self):
        return f"{self._testMethodName} in {self.engine}"

    def needs(self, command):
        """Skips the test where the engine's driver cannot do what it needs."""
        if command in self.browser.cannot:
            self.skipTest(f"{self.engine}: {self.browser.cannot[command]}")


class PageView(ClientView):
    """A view of the page, which also knows the last line of the round's news."""

    def __init__(self, shot, origin, scale, last_news):
        super().__init__(shot, origin, scale)
        self.last_news = last_news

    def turn_waits(self):
        # A tie shows its digits before the round's first tick gives the start button back; its
        # news has said so already.
        return super().turn_waits() and not self.last_news.endswith("引き分け")


class PageSession(GameScreen):
    """The game in a page of the browser, at a device pixel ratio, on a touch screen's device
    where touch is true: what GameScreen asks of a desktop session, answered from the page.

    A page too small for the window scales it down (by an eighth of a device pixel per window
    pixel at a time): views are taken at the ratio it draws at, and need the height of the
    menu bar in window pixels (which a page at the window's own size shows) to find the client
    area below it."""

    def __init__(self, browser, url, scale=1, width=800, height=700, touch=False,
                 menu_bar_height=None):
        self.browser, self.url, self.scale = browser, url, scale
        self.width, self.height, self.touch = width, height, touch
        self.menu_bar_height = menu_bar_height

    def __enter__(self):
        self.browser.open(self.url, scale=self.scale, width=self.width, height=self.height,
                          init=KEEP_ALL_NEWS, touch=self.touch)
        self.first_frame = self.browser.first_frame()
        self.wait_until_ready("web-opened" + self.suffix())
        return self

    def __exit__(self, *exc):
        pass

    def suffix(self):
        size = "" if (self.width, self.height) == (800, 700) else f"-{self.width}x{self.height}"
        return size + ("" if self.scale == 1 else f"-scale-{self.scale}")

    def keys(self, *steps):
        """xdotool's steps ("key Escape", "keydown Left", "key shift+Tab")."""
        for step in steps:
            action, keys = step.split()
            keys = "+".join(KEY_NAMES.get(key, key) for key in keys.split("+"))
            if action == "key":
                self.browser.press(keys)
            else:
                self.browser.key({"keydown": "down", "keyup": "up"}[action], keys)

    def screenshot(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        return Picture(self.browser.screenshot(os.path.join(SHOTS, name + ".png")))

    def view(self, name):
        shot = self.screenshot(name)
        origin = self.client_origin(shot)
        if not origin:
            return None
        news = self.evaluate("(document.getElementById('yubikao-round-news') || "
                             "{lastElementChild: null}).lastElementChild?.textContent || ''")
        return PageView(shot, origin, self.ratio(), news)

    def ratio(self):
        """The device pixels per window pixel that the window is drawn at: the device pixel
        ratio, times the scale that fitted it to the page."""
        pixels = self.evaluate(f"({MAIN_WINDOW_CANVAS} || {{width: 0}}).width")
        return round(pixels / CLIENT_WIDTH * 8) / 8

    def fitted(self):
        """The scale that fitted the window to the page: 1 where it stands at its own size."""
        return self.ratio() / self.scale

    def client_origin(self, shot=None):
        """The client area lies below the menu bar, which ends the window's canvas at its own
        size (a window scaled down may end a device pixel further or sooner)."""
        window = self.browser.window()
        if not window:
            return None
        ratio = self.ratio()
        left = round(window["x"] * self.scale)
        if ratio == self.scale:
            return (left, round((window["y"] + window["height"]) * self.scale) -
                    round(CLIENT_HEIGHT * self.scale))
        if self.menu_bar_height is None:
            raise AssertionError("a window scaled to fit the page is seen only knowing the "
                                 "menu bar's height")
        # Qt draws what starts half way down a device pixel from the pixel below.
        return (left, round(window["y"] * self.scale) +
                math.floor(self.menu_bar_height * ratio + 0.5))

    def place(self, point):
        """Where a point of the client area, in window pixels, stands in the page."""
        window = self.browser.window()
        fitted = self.fitted()
        bottom = window["y"] + window["height"]
        top = (bottom - CLIENT_HEIGHT * fitted if self.menu_bar_height is None else
               window["y"] + self.menu_bar_height * fitted)
        return window["x"] + point[0] * fitted, top + point[1] * fitted

    def start_a_turn_by_tapping(self, name, kind):
        """Taps 「勝負！」 with a finger (kind "touch") or clicks it ("mouse") until a round is not
        a tie, and returns the view of its waiting turn."""
        return self.start_a_turn_by(
            name, lambda: self.browser.tap(kind, *self.place(START_BUTTON_MIDDLE)),
            f"a {kind} tap on the start button")

    def answer_by_sliding(self, arrow, name, kind):
        """Slides a finger (or the mouse with its button held) the arrow's way across an empty
        part of the board until the call 「ホイ!」 ends the turn and the start button is back,
        then lifts it; returns the view of the round's end."""
        x, y = self.place(SLIDE_FROM)
        dx, dy = SLIDES[arrow]
        fitted = self.fitted()

        def slide():
            self.browser.pointer(kind, "down", x, y)
            # In a few steps, as a finger moves: the threshold lies between them.
            for step in (1, 2, 3):
                self.browser.pointer(kind, "move", x + dx * fitted * step / 3,
                                     y + dy * fitted * step / 3)
        return self.answer_by(
            name, slide, lambda: self.browser.pointer(kind, "up", x + dx * fitted, y + dy * fitted),
            f"a {kind} slide {arrow}")

    def game_processes(self):
        return []

    def check_running(self):
        """The page shows its notice only when the game cannot run or has stopped."""
        notice = self.evaluate("document.getElementById('notice').hidden ? '' : "
                               "document.getElementById('notice').innerText")
        if notice:
            raise AssertionError(f"the page says in {self.browser.engine}: {notice}\n" +
                                 self.console())

    def console(self):
        if "console" in self.browser.cannot:
            return ""
        return "\n".join(self.browser.console())

    def program_output(self):
        return self.console()

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def accessibility(self):
        return self.browser.accessibility()

    def wait_for(self, expression, what, timeout=PATIENCE, seen=None):
        return wait_until(lambda: self.evaluate(expression), timeout, what, seen=seen)

    def next_frames(self):
        """Waits for two of the page's frames: what the game changed before is drawn then."""
        self.evaluate("new Promise(drawn => requestAnimationFrame(() => "
                      "requestAnimationFrame(drawn)))")

    def all_news(self):
        """Every line of the round's news so far, in order."""
        return self.evaluate("window.yubikaoAllNews")
