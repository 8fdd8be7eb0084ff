"""The real program in a private X server, driven by xdotool and looked at through screenshots.

Every session starts its own Xvfb on a display number the server picks itself, so it never
meets another X server on the machine.
"""

import os
import shutil
import subprocess
import tempfile
import time

CLIENT_WIDTH, CLIENT_HEIGHT = 438, 440


class Screenshot:
    """An RGB picture of the screen, read through ImageMagick so no imaging module is needed."""

    def __init__(self, png_path):
        self.path = png_path
        size = subprocess.run(["identify", "-format", "%w %h", png_path], check=True,
                              capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self._rgb = subprocess.run(["convert", png_path, "-depth", "8", "rgb:-"], check=True,
                                   capture_output=True).stdout

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self._rgb[offset:offset + 3])

    def region(self, left, top, width, height):
        return [self.pixel(x, y) for y in range(top, top + height)
                for x in range(left, left + width)]


class XSession:
    def __init__(self, program, env=None, screen="1024x768x24"):
        self.program = program
        self.extra_env = env or {}
        self.screen = screen

    def __enter__(self):
        for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("import", "imagemagick")):
            if not shutil.which(tool):
                raise RuntimeError(f"{tool} is missing: install the Debian package {package}")
        self.dir = tempfile.mkdtemp(prefix="yubikao-x-")
        runtime = os.path.join(self.dir, "xdg")
        os.mkdir(runtime, 0o700)
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten",
             "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display_pipe:
            display = display_pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=runtime)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.update(self.extra_env)
        self.log = open(os.path.join(self.dir, "program.log"), "w+")
        self.app = subprocess.Popen([self.program], env=self.env, stdout=self.log,
                                    stderr=subprocess.STDOUT)
        self.others = []
        self.window = self._wait_for_window(self.app)
        self.xdotool("windowfocus", "--sync", self.window)
        time.sleep(0.3)
        return self

    def __exit__(self, *exc):
        for process in (*self.others, self.app, self.xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def program_output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def open_another(self):
        """A second window of the program in the same X server; returns its window id."""
        other = subprocess.Popen([self.program], env=self.env, stdout=self.log,
                                 stderr=subprocess.STDOUT)
        self.others.append(other)
        return self._wait_for_window(other, known={self.window})

    def _wait_for_window(self, process, known=frozenset()):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if process.poll() is not None:
                raise RuntimeError("the program ended before its window opened:\n" +
                                   self.program_output())
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            new = [window for window in found if window not in known]
            if new:
                return new[0]
            time.sleep(0.05)
        raise RuntimeError("no window titled Form1 appeared:\n" + self.program_output())

    def title(self):
        return self.xdotool("getwindowname", self.window).strip()

    def geometry(self):
        """The window's place and size on the screen, as the X server has them."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", self.window).split():
            key, value = line.split("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def client_origin(self, scale=1.0):
        """The client area lies at the bottom of the window, below the menu bar."""
        x, y, _width, height = self.geometry()
        return x, y + height - round(CLIENT_HEIGHT * scale)

    def keys(self, *steps):
        """Steps such as "key Escape", "keydown Left", "sleep 0.2"."""
        for step in steps:
            if step.startswith("sleep "):
                time.sleep(float(step.split()[1]))
            else:
                self.xdotool(*step.split())

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", path],
                       check=True, env=self.env)
        return Screenshot(path)
