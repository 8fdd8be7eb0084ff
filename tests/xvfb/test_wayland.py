"""The real program on Wayland: Debian's weston runs on its X11 backend inside a private Xvfb,
and its output, an X window, is driven with xdotool and looked at through screenshots.

Qt draws the window's title bar itself there, and its maximise button always acts.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from client_view import CLIENT_HEIGHT, FACE_BOX, GREY, HAND_BOXES, drawn_pixel_for_pixel
from xsession import (PATIENCE, GameScreen, Picture, last_lines, output_file, screenshot,
                      start_xvfb, stop, wait_until)

PROGRAM = os.environ["YUBIKAO_PROGRAM"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
OUTPUT_WIDTH, OUTPUT_HEIGHT = 800, 600
SOCKET = "wayland-yubikao"
FACES = [Picture(os.path.join(PICTURES, f"I1_{index}.bmp")) for index in range(5)]
GREY_RUN = re.compile(rb"(?:\xc0\xc0\xc0){2,}")  # two or more pixels of the pictures' grey
# A message as libwayland traces it (WAYLAND_DEBUG=client), a request of the game's with "->":
# "[1234.567]  -> wl_surface@16.destroy()" (Debian 12), "[1234.567] {Default Queue}  ->
# wl_surface#16.destroy()" (Debian 13).
TRACED = re.compile(r"^\[ *\d+\.\d+\].*?(-> )?(\w+)[@#]\d+\.(\w+)\(")
# What Qt's Wayland client sends only as it is torn down: the seat's devices released, the shell
# destroyed.
TEARDOWN = {("wl_pointer", "release"), ("wl_keyboard", "release"), ("wl_seat", "release"),
            ("wl_data_device", "release"), ("xdg_wm_base", "destroy")}
# Weston's word to the game that its window is to fill the output: a configure of the output's
# size.
FILL_THE_OUTPUT = re.compile(r"xdg_toplevel[@#]\d+\.configure\(%d, %d," % (OUTPUT_WIDTH,
                                                                          OUTPUT_HEIGHT))


def light(colour):
    return min(colour) >= 200


def face_box_corner(shot):
    """Where one of the faces stands pixel for pixel in the face box; weston places a new
    window where it likes, so the face is looked for at the top left corners of grey areas."""
    _x, _y, width, height = FACE_BOX
    for y in range(1, shot.height - height):
        for match in GREY_RUN.finditer(shot.row_bytes(y)):
            x = -(-match.start() // 3)  # the first whole pixel of the run
            if (3 * x + 6 > match.end() or x == 0 or x + width > shot.width or
                    shot.pixel(x - 1, y) == GREY or shot.pixel(x, y - 1) == GREY):
                continue
            seen = shot.rows(x, y, width, height)
            if any(drawn_pixel_for_pixel(seen, face.rows()) for face in FACES):
                return x, y
    return None


def frame(view):
    """The left, top and right edges of the light frame Qt draws round the client area."""
    shot, x, y = view.shot, view.left, view.top
    left, top, right = x, y, x
    while left > 0 and light(shot.pixel(left - 1, y + 2)):
        left -= 1
    while top > 0 and light(shot.pixel(x, top - 1)):
        top -= 1
    while right + 1 < shot.width and light(shot.pixel(right + 1, top + 1)):
        right += 1
    return left, top, right


def title_bar_buttons(view):
    """The centres of the title bar's last three glyphs, minimise, maximise and close; None
    while the title bar is not drawn."""
    shot = view.shot
    _left, top, right = frame(view)
    band = range(top, min(top + 28, shot.height))

    # Darker than the light title bar: black in an active window's title bar, grey in an
    # inactive one's (Qt 6.8 on Debian 13's weston draws the game's title bar so even while the
    # window has the keyboard).
    def dark_in(x):
        return [y for y in band if sum(shot.pixel(x, y)) < 600]

    glyphs = []
    for x in range(view.left, right):
        if dark_in(x):
            if glyphs and x - glyphs[-1][-1] <= 3:
                glyphs[-1].append(x)
            else:
                glyphs.append([x])
    if len(glyphs) < 3:
        return None
    centres = []
    for columns in glyphs[-3:]:
        rows = [y for x in columns for y in dark_in(x)]
        centres.append(((columns[0] + columns[-1]) // 2, (min(rows) + max(rows)) // 2))
    return centres


class WaylandSession(GameScreen):
    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="yubikao-wayland-")
        self.processes = []
        try:
            self._start()
        except BaseException:
            self._stop_all()
            raise
        return self

    def _start(self):
        if not shutil.which("weston"):
            raise RuntimeError("weston is missing: install the Debian packages weston and "
                               "qt6-wayland")
        runtime = os.path.join(self.dir, "xdg")
        os.mkdir(runtime, 0o700)
        xvfb, display = start_xvfb("1024x768x24")
        self.processes.append(xvfb)
        self.tool_env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        self.weston_log = output_file(os.path.join(self.dir, "weston.log"))
        # No panel: its client starts beside the game, and a window that weston placed before
        # the panel had claimed its strip lay with its title bar under the panel, out of reach.
        config = os.path.join(self.dir, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[shell]\npanel-position=none\n")
        weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={SOCKET}",
             f"--width={OUTPUT_WIDTH}", f"--height={OUTPUT_HEIGHT}", f"--config={config}",
             "--idle-time=0"],
            env=self.tool_env, stdout=self.weston_log, stderr=subprocess.STDOUT)
        self.processes.append(weston)

        def socket_made():
            if weston.poll() is not None:
                self.weston_log.seek(0)
                raise AssertionError("weston ended:\n" + self.weston_log.read())
            return os.path.exists(os.path.join(runtime, SOCKET))
        wait_until(socket_made, PATIENCE, "weston's socket")
        output = wait_until(lambda: subprocess.run(
            ["xdotool", "search", "--class", "^Weston Compositor$"], env=self.tool_env,
            capture_output=True, text=True).stdout.split(), PATIENCE, "weston's output window")[0]
        # Weston hands the keyboard to its focused surface while its own window has it.
        self.xdotool("windowfocus", "--sync", output)
        # Weston follows the pointer only once it has entered its window. Xvfb starts with the
        # pointer in the middle of the screen, where weston's window may open around it without
        # telling weston; parked outside, the pointer enters it with the first click.
        self.xdotool("mousemove", "--sync", str(OUTPUT_WIDTH + 100), str(OUTPUT_HEIGHT + 100))

        # Every request the game sends, to see whether Qt's Wayland client is torn down.
        env = dict(self.tool_env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET,
                   WAYLAND_DEBUG="client")
        env.pop("DISPLAY")
        self.log = output_file(os.path.join(self.dir, "program.log"))
        self.game = subprocess.Popen([PROGRAM], env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.processes.insert(0, self.game)

    def __exit__(self, *exc):
        self._stop_all()

    def _stop_all(self):
        stop(self.processes)
        for log in (getattr(self, "weston_log", None), getattr(self, "log", None)):
            if log:
                log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def client_origin(self, shot):
        corner = face_box_corner(shot)
        return corner and (corner[0] - FACE_BOX[0], corner[1] - FACE_BOX[1])

    def game_processes(self):
        return [self.game]

    def park_pointer(self):
        """Moves the pointer off the window, where it makes no title bar button look pressed."""
        self.xdotool("mousemove", "--sync", str(OUTPUT_WIDTH - 5), str(OUTPUT_HEIGHT - 5))

    def park_pointer_beside(self, view):
        """Moves the pointer to a corner of the output that the window leaves free."""
        left, top, right = frame(view)
        bottom = view.top + CLIENT_HEIGHT
        for x, y in ((5, 5), (OUTPUT_WIDTH - 5, 5), (5, OUTPUT_HEIGHT - 5),
                     (OUTPUT_WIDTH - 5, OUTPUT_HEIGHT - 5)):
            if not (left <= x <= right and top <= y <= bottom):
                self.xdotool("mousemove", "--sync", str(x), str(y))
                return
        raise AssertionError("the window covers every corner of the output")

    def drag_right_edge(self, x, y, by):
        """Drags from (x, y) by pixels to the right with Super and the right button, with which
        Weston resizes the window under the pointer by its edge nearest the pointer."""
        self.xdotool("mousemove", "--sync", str(x), str(y), "keydown", "super", "mousedown", "3")
        for step in range(1, 11):
            self.xdotool("mousemove", "--sync", str(x + by * step // 10), str(y))
        self.xdotool("mouseup", "3", "keyup", "super")
        self.park_pointer()

    def told_to_fill_the_output(self):
        """How often weston has told the game to fill its output."""
        return len(FILL_THE_OUTPUT.findall(super().program_output()))

    def program_output(self):
        """What the game printed, less libwayland's trace."""
        return "".join(line for line in super().program_output().splitlines(keepends=True)
                       if not TRACED.match(line))

    def traced(self):
        """The game's Wayland messages so far, as (request, interface, message): request is
        "-> " for the game's requests, None for the events it was sent."""
        matches = (TRACED.match(line) for line in super().program_output().splitlines())
        return [match.groups() for match in matches if match]

    def torn_down(self):
        """The requests of Qt's teardown that the game sent."""
        return sorted({f"{interface}.{message}" for request, interface, message in self.traced()
                       if request and (interface, message) in TEARDOWN})

    def wait_for_message(self, since, wanted, what):
        """Waits until the game sends or is sent a message that wanted((request, interface,
        message)) accepts, after the first since of its trace."""
        return wait_until(lambda: any(map(wanted, self.traced()[since:])), PATIENCE, what,
                          seen=lambda: "after them the game's trace held " +
                          repr(self.traced()[since:][-10:]))

    def click_title_bar(self, view, button):
        buttons = title_bar_buttons(view)
        if not buttons:
            raise AssertionError("no title bar with three buttons above the game")
        _minimise, maximise, close = buttons
        x, y = {"maximise": maximise, "close": close}[button]
        # The title bar's buttons answer a click where the game knows the pointer to be.
        since = len(self.traced())
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.wait_for_message(
            since, lambda message: not message[0] and message[1] == "wl_pointer" and
            message[2] in ("enter", "motion"), f"the game to be told that the pointer is on its "
            f"{button} button")
        since = len(self.traced())
        self.xdotool("click", "1")
        return since


def maximise_glyph(view):
    buttons = title_bar_buttons(view)
    if not buttons:
        return None
    x, y = buttons[1]
    return view.shot.region(x - 7, y - 7, 15, 15)


def size_and_client(view):
    """The window's width and where its client area stands inside its frame."""
    left, top, right = frame(view)
    return right - left, view.left - left, view.top - top


class WaylandTest(unittest.TestCase):
    def test_keeps_its_size_plays_and_closes_from_its_title_bar(self):
        with WaylandSession() as session:
            opened = session.wait_until_ready("opened")
            self.assertTrue(opened.shows_picture(FACE_BOX, FACES[4]))
            session.start_a_turn("round-1-waiting")
            ended = session.answer("Left", "round-2-hoi")
            own = size_and_client(ended)

            # The title bar's maximise button asks Weston, which obeys: the window is restored
            # at once, to its own size and place. (A maximised window that kept its size was a
            # protocol error, which ended the game at its next drawing.)
            clicked = session.click_title_bar(ended, "maximise")
            session.wait_for_message(
                clicked, lambda message: message[0] and message[1:] == ("xdg_toplevel",
                                                                        "set_maximized"),
                "the game to ask Weston to maximise its window after the click on its maximise "
                "button")
            session.park_pointer()
            session.start_a_turn("maximise-button-1-waiting")
            session.wait_for_view(
                "maximise-button-1-waiting",
                lambda view: frame(view) == frame(ended) and maximise_glyph(view) ==
                maximise_glyph(ended), "the window back at its own size and place, its title "
                "bar offering to maximise it again")
            session.answer("Left", "maximise-button-2-hoi")

            # Weston maximises the window unasked on Super+Shift+M: the window is shown anew,
            # wherever Weston puts it, at its own size.
            session.xdotool("key", "super+shift+m")
            session.wait_for_view("maximise-key-0", lambda view: size_and_client(view) == own,
                                  "the window at its own size after Super+Shift+M")
            session.start_a_turn("maximise-key-1-waiting")
            shown_anew = session.answer("Left", "maximise-key-2-hoi")
            self.assertEqual(size_and_client(shown_anew), own)

            # Nor does it grow when its edge is dragged (Weston's Super and the right button).
            left, top, right = frame(shown_anew)
            session.drag_right_edge(right - 20, shown_anew.top + 200, 120)
            session.start_a_turn("drag-1-waiting")
            dragged = session.answer("Left", "drag-2-hoi")
            self.assertEqual(frame(dragged), (left, top, right), "the window changed its size")

            closing = session.view("drag-2-hoi")
            session.click_title_bar(closing, "close")
            # Qt's Wayland client can hang while it disconnects: in about one close of three
            # with two of these tests side by side (Qt 6.4), in 3 of 46 closes after a round
            # (Qt 6.8); the window went, the program stayed.
            try:
                wait_until(lambda: session.game.poll() is not None, PATIENCE,
                           "the game to end after its close button was clicked")
            except AssertionError as error:
                shown = session.client_origin(screenshot(session.tool_env["DISPLAY"], "closing"))
                raise AssertionError(f"{error}: the close button was clicked and the program did "
                                     "not end; " + ("its window is still shown" if shown else
                                                    "its window is gone") +
                                     f"; it printed:\n{last_lines(session.program_output())}") \
                    from None
            screenshot(session.tool_env["DISPLAY"], "closed")
            self.assertEqual(session.game.returncode, 0, session.program_output())
            # The hang comes only now and then; ending before Qt's teardown, which holds it,
            # shows every time.
            self.assertEqual(session.torn_down(), [],
                             "the game ended through Qt's teardown of its Wayland client, which "
                             "can hang for good (see platform::beforeQtEnds in "
                             "src/platform/linux/LinuxPlatform.cpp)")

    def test_keeps_its_size_and_its_pictures_when_weston_would_fill_the_screen_with_it(self):
        # Weston's Super+Shift+F, pressed again and again: each time the window is shown anew at
        # its own size, its pictures as they were (they were black boxes until a round drew them
        # again). Weston places a window shown anew where it likes, its title bar's buttons at
        # times off the output: this session ends without them.
        with WaylandSession() as session:
            session.wait_until_ready("fill-opened")
            session.start_a_turn("fill-round-1-waiting")
            ended = session.answer("Left", "fill-round-2-hoi")
            own = size_and_client(ended)

            def board(view):
                return [view.region(box) for box in (FACE_BOX, *HAND_BOXES.values())]

            for press in range(1, 4):
                told = session.told_to_fill_the_output()
                session.xdotool("key", "super+shift+f")
                wait_until(lambda: session.told_to_fill_the_output() > told, 15,
                           f"weston to tell the game to fill the screen, Super+Shift+F {press}")
                restored = session.wait_for_view(
                    f"fill-key-{press}", lambda view: size_and_client(view) == own,
                    f"the window at its own size after Super+Shift+F {press}")
                # Weston draws its pointer over what lies under it.
                session.park_pointer_beside(restored)
                session.wait_for_view(
                    f"fill-key-{press}-pictures", lambda view: board(view) == board(ended),
                    f"the window's pictures as they were after Super+Shift+F {press}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
