"""The real program in a private X server, driven by xdotool and looked at through screenshots.

Every session starts its own Xvfb on a display number the server picks itself, so it never
meets another X server on the machine. Nothing here sleeps for a set time: each step waits for
what it needs to see, up to a deadline, and a wait that times out says what it saw instead.
"""

import os
import re
import shutil
import subprocess
import tempfile

from Xlib import X, display, protocol

from client_view import CALL_AREA, CLIENT_HEIGHT, FACE_BOX, ClientView
# The waits, passed on to the tests that import this.
from waits import PATIENCE, last_lines, run_to_the_end, wait_for_exit, wait_until  # noqa: F401

SHOTS = os.environ.get("YUBIKAO_SCREENSHOTS", ".")
# A round is a tie one time in ten; this many in a row means the game never starts a turn.
MOST_TIES = 30
# Rounds enough to meet a finger turn, a face turn and a tie, each, but for one run in tens of
# thousands (a tie is the rarest, one round in ten); a test that needs all three fails here.
MOST_ROUNDS = 100


class Picture:
    """An RGB picture of any format ImageMagick reads (the game's BMPs, screenshots)."""

    def __init__(self, path):
        self.path = path
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        magic, width, height, _maximum, self._rgb = ppm.split(maxsplit=4)
        assert magic == b"P6", path
        self.width, self.height = int(width), int(height)

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self._rgb[offset:offset + 3])

    def same_pixels(self, other):
        return (self.width, self.height, self._rgb) == (other.width, other.height, other._rgb)

    def row_bytes(self, y):
        return self._rgb[3 * y * self.width:3 * (y + 1) * self.width]

    def rows(self, left=0, top=0, width=None, height=None):
        width = self.width if width is None else width
        height = self.height if height is None else height
        return [[self.pixel(x, y) for x in range(left, left + width)]
                for y in range(top, top + height)]

    def region(self, left, top, width, height):
        return [colour for row in self.rows(left, top, width, height) for colour in row]


def output_file(path=None):
    """A file for a program's output that the test reads while the program writes: opened to
    append, so that the program's writes land at the end wherever the test's reading has moved
    the offset that the two share (else a line written meanwhile overwrites one read before)."""
    return open(path, "a+") if path else tempfile.TemporaryFile(mode="a+")


def ends_with_this_process(command):
    """command, run so that the kernel stops it when this process ends, even killed (setpriv's
    parent-death signal): no server outlives a test that is stopped, also one run outside
    tests/alone."""
    return ["setpriv", "--pdeathsig", "TERM", "--", *command]


def start_xvfb(screen, *options):
    """A private Xvfb, with these options too; returns the process and its display name."""
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("import", "imagemagick"),
                          ("xprop", "x11-utils")):
        if not shutil.which(tool):
            raise RuntimeError(f"{tool} is missing: install the Debian package {package}")
    read_end, write_end = os.pipe()
    said = output_file()
    server = subprocess.Popen(
        # -noreset: an X server resets when its last client leaves, and an xdotool call that
        # ends before the game has connected would drop the game's connection half made.
        ends_with_this_process(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                "-nolisten", "tcp", "-noreset", *options]),
        pass_fds=(write_end,), stderr=said)
    os.close(write_end)
    # Xvfb writes its display's number once it listens, or closes the pipe as it ends.
    with os.fdopen(read_end) as display_pipe:
        number = display_pipe.readline().strip()
    if not number:
        said.seek(0)
        raise RuntimeError(f"Xvfb did not start (status {server.wait()}):\n{said.read()}")
    said.close()
    return server, ":" + number


def stop(processes):
    """Ends what is still running, politely first."""
    for process in processes:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def screenshot(display_name, name):
    os.makedirs(SHOTS, exist_ok=True)
    path = os.path.join(SHOTS, name + ".png")
    subprocess.run(["import", "-display", display_name, "-window", "root", path], check=True)
    return Picture(path)


def ask_to_close(display_name, window):
    """What a window manager sends when the user closes a window: WM_DELETE_WINDOW, which the
    window must have listed among its WM_PROTOCOLS."""
    connection = display.Display(display_name)
    try:
        target = connection.create_resource_object("window", int(window))
        delete = connection.intern_atom("WM_DELETE_WINDOW")
        if delete not in (target.get_wm_protocols() or []):
            raise AssertionError("the window does not take WM_DELETE_WINDOW: a window manager "
                                 "would kill the program instead")
        target.send_event(protocol.event.ClientMessage(
            window=target, client_type=connection.intern_atom("WM_PROTOCOLS"),
            data=(32, [delete, X.CurrentTime, 0, 0, 0])), event_mask=X.NoEventMask)
        # A round trip, not a flush: the server drops what a client that has already hung up
        # sent last.
        connection.sync()
    finally:
        connection.close()


def wait_until_the_window_manager_answers(display_name, name):
    """Returns once the window manager answers a request from its running event loop: it sets
    the frame extents that a window not yet shown asks for. Openbox owns the screen (and says so
    on the root window) before its start-up is over, and a window asking to be shown meanwhile
    can be left unanswered in its own queue until another event wakes it: a panel mapped then
    stayed unmapped for good. The request goes again at each look, so that one left so wakes it
    too."""
    connection = display.Display(display_name)
    try:
        screen = connection.screen()
        probe = screen.root.create_window(0, 0, 1, 1, 0, screen.root_depth)
        request = protocol.event.ClientMessage(
            window=probe, client_type=connection.intern_atom("_NET_REQUEST_FRAME_EXTENTS"),
            data=(32, [0, 0, 0, 0, 0]))
        extents = connection.intern_atom("_NET_FRAME_EXTENTS")

        def answered():
            if probe.get_full_property(extents, X.AnyPropertyType):
                return True
            screen.root.send_event(request, event_mask=X.SubstructureRedirectMask |
                                   X.SubstructureNotifyMask)
            connection.sync()
            return False
        wait_until(answered, PATIENCE, f"{name} to answer a window's request for its frame")
        probe.destroy()
        connection.sync()
    finally:
        connection.close()


class GameScreen:
    """The game's window as a player meets it: keys through xdotool, and screenshots seen from
    the client area. A session says where the client area lies."""

    scale = 1

    def client_origin(self, shot):
        """Where the client area's top left is on the screen, or None while it is not seen."""
        raise NotImplementedError

    def game_processes(self):
        raise NotImplementedError

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.tool_env, check=True,
                              capture_output=True, text=True).stdout

    def keys(self, *steps):
        """xdotool steps such as "key Escape", "keydown Left"."""
        for step in steps:
            self.xdotool(*step.split())

    def view(self, name):
        """A screenshot, kept as name.png, seen from the client area; None while that is not
        on the screen."""
        shot = screenshot(self.tool_env["DISPLAY"], name)
        origin = self.client_origin(shot)
        return ClientView(shot, origin, self.scale) if origin else None

    def program_output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def check_running(self):
        """Fails at once, with what the game printed, when a game has ended."""
        for process in self.game_processes():
            if process.poll() is not None:
                raise AssertionError(f"the game ended with status {process.returncode}:\n" +
                                     self.program_output())

    def wait_for_view(self, name, condition, what, timeout=PATIENCE):
        """Screenshots until one shows what condition looks for; that one is kept and returned.
        A game that ends meanwhile fails the wait at once; one that times out names the last
        screenshot, kept as name.png."""
        def shows_it():
            self.check_running()
            view = self.view(name)
            return view if view and condition(view) else None
        return wait_until(shows_it, timeout, what, seen=lambda: self.last_seen(name))

    def last_seen(self, name):
        """What a wait that timed out saw last: its screenshot and what the game printed."""
        return (f"the last screenshot is {os.path.abspath(os.path.join(SHOTS, name + '.png'))}; "
                f"the game printed:\n{last_lines(self.program_output())}")

    def wait_until_ready(self, name):
        """Drawn, and active: the player's number box wears the focus frame only then."""
        return self.wait_for_view(
            name, lambda view: view.shows_picture_box(FACE_BOX) and view.window_active(),
            "the game window drawn with the front face, and active")

    def start_a_turn(self, name, key="Escape"):
        """Presses key (Escape, or Space or Return on the focused start button) until a round is
        not a tie, so that a turn waits for an arrow key, and returns that view."""
        return self.start_a_turn_by(name, lambda: self.keys(f"key {key}"), key)

    def start_a_turn_by(self, name, press, how):
        """Starts a round with press() (a key, a click or a tap on the start button, which how
        names) until a round is not a tie, and returns the view of its waiting turn. A press
        that lands while a turn waits does nothing, so pressing again on a tie still on the
        screen is harmless."""
        for _round in range(MOST_TIES):
            press()
            view = self.wait_for_view(
                name, lambda view: view.turn_waits() or view.tie_shown(),
                f"a turn waiting for an arrow key, or a tie, after {how}")
            if view.turn_waits():
                return view
        raise AssertionError(f"{MOST_TIES} ties in a row: no round left a turn to play")

    def answer(self, arrow, name):
        """Holds an arrow key until the call 「ホイ!」 ends the turn and the start button is back,
        then lets it go; returns the view of the round's end."""
        return self.answer_by(name, lambda: self.keys(f"keydown {arrow}"),
                              lambda: self.keys(f"keyup {arrow}"), arrow)

    def answer_by(self, name, hold, let_go, how):
        """Holds a direction with hold() (a key, a finger's or the mouse's slide, which how
        names) until the call 「ホイ!」 ends the turn and the start button is back, then lets it
        go with let_go(); returns the view of the round's end."""
        waiting = self.wait_for_view(name, lambda view: True, "the game window on the screen")
        hold()
        try:
            return self.wait_for_view(
                name, lambda view: view.start_button_enabled() and
                view.region(CALL_AREA) != waiting.region(CALL_AREA),
                f"the call 「ホイ!」 and the start button back after {how}")
        finally:
            let_go()


class XSession(GameScreen):
    """Leaving the session closes every window of the game as a user does, and fails unless
    each program then exits with status 0 (under ASan that exit runs the leak check)."""

    def __init__(self, program, env=None, screen="1024x768x24", scale=1, window_manager=None,
                 before_game=None, arguments=()):
        """before_game, when given, is called with the session once the window manager runs and
        before the game starts; what it starts it adds to the session's helpers. arguments
        follow the program's name on its command line."""
        self.program = program
        self.arguments = list(arguments)
        self.window_manager = window_manager
        self.before_game = before_game
        self.extra_env = dict(env or {})
        if scale != 1:
            self.extra_env["QT_SCALE_FACTOR"] = str(scale)
        self.screen = screen
        self.scale = scale

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="yubikao-x-")
        self.xvfb, display_name = start_xvfb(self.screen)
        runtime = os.path.join(self.dir, "xdg")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=display_name, XDG_RUNTIME_DIR=runtime)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.tool_env = dict(self.env)
        self.env.update(self.extra_env)
        self.log = output_file(os.path.join(self.dir, "program.log"))
        self.games, self.helpers = [], []
        try:
            if self.window_manager:
                self.helpers.append(subprocess.Popen(
                    [self.window_manager], env=self.tool_env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL))
                wait_until(lambda: "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"),
                           PATIENCE, f"{self.window_manager} to manage the screen")
                wait_until_the_window_manager_answers(display_name, self.window_manager)
            if self.before_game:
                self.before_game(self)
            self.window = self._start_game()
            self.xdotool("windowfocus", "--sync", self.window)
            self.wait_until_ready("opened")
        except BaseException:
            self._stop_all()
            raise
        return self

    def __exit__(self, exc_type, *exc):
        try:
            if exc_type is None:
                for process, window in reversed(self.games):
                    self.close_game(process, window)
        finally:
            self._stop_all()

    def _stop_all(self):
        stop([process for process, _ in self.games] + self.helpers + [self.xvfb])
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def close_game(self, process, window):
        ask_to_close(self.env["DISPLAY"], window)
        wait_until(lambda: process.poll() is not None, PATIENCE,
                   "the game to end after its window was asked to close",
                   seen=lambda: f"the game printed:\n{last_lines(self.program_output())}")
        if process.returncode != 0:
            raise AssertionError(f"the game ended with status {process.returncode}:\n" +
                                 self.program_output())

    def game_processes(self):
        return [process for process, _window in self.games]

    def open_another(self):
        """A second window of the program in the same X server; returns its window id."""
        return self._start_game()

    def command(self):
        return [self.program, *self.arguments]

    def _start_game(self):
        process = subprocess.Popen(self.command(), env=self.env, stdout=self.log,
                                   stderr=subprocess.STDOUT)
        known = {window for _, window in self.games}
        self.games.append((process, None))

        def new_window():
            if process.poll() is not None:
                raise AssertionError("the program ended before its window opened:\n" +
                                     self.program_output())
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                                   env=self.tool_env, capture_output=True, text=True).stdout
            return [window for window in found.split() if window not in known]

        def windows_seen():
            shown = subprocess.run(["xwininfo", "-root", "-tree"], env=self.tool_env,
                                   capture_output=True, text=True).stdout
            shot = screenshot(self.tool_env["DISPLAY"], "no-window")
            return (f"the windows on the screen were:\n{last_lines(shown)}\nthe screen is "
                    f"{os.path.abspath(shot.path)}; the game printed:\n"
                    f"{last_lines(self.program_output())}")

        window = wait_until(new_window, PATIENCE, "a window titled Form1",
                            seen=windows_seen)[0]
        self.games[-1] = (process, window)
        return window

    def xprop(self, *args):
        return subprocess.run(["xprop", *args], env=self.tool_env, capture_output=True,
                              text=True).stdout

    def title(self):
        return self.xdotool("getwindowname", self.window).strip()

    def geometry(self):
        """The window's place on the screen and its size. (xdotool misplaces a window that a
        window manager has framed; xwininfo asks the server where it lies on the screen.)"""
        found = re.findall(r"(Absolute upper-left X|Absolute upper-left Y|Width|Height): +(-?\d+)",
                           subprocess.run(["xwininfo", "-id", self.window], env=self.tool_env,
                                          check=True, capture_output=True, text=True).stdout)
        values = {key: int(value) for key, value in found}
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def window_pixels(self, name):
        """A screenshot, kept as name.png, of the window alone: its menu bar and client area."""
        x, y, width, height = self.geometry()
        return screenshot(self.tool_env["DISPLAY"], name).region(x, y, width, height)

    def client_origin(self, shot=None):
        """The client area lies at the bottom of the window, below the menu bar."""
        x, y, _width, height = self.geometry()
        return x, y + height - round(CLIENT_HEIGHT * self.scale)
