"""The Windows program from the zip, under Wine in a private Xvfb.

One Wine serves a test module: the zip unpacked in a temporary folder, a Wine prefix of its own
(made once by wineboot, the slow step) with Debian's IPA fonts in its Fonts folder, and one
private Xvfb. Each WineSession starts the game in it, and closes it as a player does.
"""

import glob
import os
import shutil
import subprocess
import tempfile
import zipfile

from client_view import FACE_BOX
from xsession import PATIENCE, XSession, last_lines, output_file, start_xvfb, stop, wait_until

# The screen's size in pixels.
SCREEN = (1024, 768)
# The menu bar's 「説明」, above the client area.
MENU_TITLE = (4, -15, 30, 12)

# The IPA faces stand in for MS PGothic and MS Mincho, as on a Windows without Japanese fonts
# where a player installed them.
IPA_FONTS = "/usr/share/fonts/opentype/ipafont-*/*.ttf"


class Wine:
    """dpi is the desktop's (Wine's LogPixels): 96 is 100 %, 144 is 150 %."""

    def __init__(self, zip_path, dpi=96):
        self.zip_path, self.dpi = zip_path, dpi

    def __enter__(self):
        for tool, package in (("wine", "wine"), ("wineserver", "wine")):
            if not shutil.which(tool):
                raise RuntimeError(f"{tool} is missing: install the Debian packages wine wine64")
        self.dir = tempfile.mkdtemp(prefix="yubikao-wine-")
        self.xvfb = None
        try:
            with zipfile.ZipFile(self.zip_path) as archive:
                archive.extractall(self.dir)
                self.folder = os.path.join(self.dir, archive.namelist()[0].split("/")[0])
            self.xvfb, display_name = start_xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24")
            prefix = os.path.join(self.dir, "prefix")
            os.mkdir(prefix)
            runtime = os.path.join(self.dir, "xdg")
            os.mkdir(runtime, 0o700)
            self.env = dict(os.environ, DISPLAY=display_name, WINEPREFIX=prefix, WINEARCH="win64",
                            XDG_RUNTIME_DIR=runtime, WINEDEBUG="-all",
                            # No .NET or HTML engine: wineboot would offer to download them.
                            WINEDLLOVERRIDES="mscoree,mshtml=")
            for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
                self.env.pop(variable, None)
            # One server for the whole module; -p120 (no space) ends it two minutes after its
            # last program should `wineserver -k` below not run.
            subprocess.run(["wineserver", "-p120"], env=self.env, check=True)
            subprocess.run(["wineboot", "--init"], env=self.env, check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self.dpi != 96:
                subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                                "LogPixels", "/t", "REG_DWORD", "/d", str(self.dpi), "/f"],
                               env=self.env, check=True, timeout=60,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Windows animates a control's change of look, as the start button's to and from its
            # hover and pressed looks, while its client-area animation is on, as it is by default
            # on Windows 10 and 11. Wine keeps that switch in bit 0x02 of byte 4 of this mask;
            # the mask is Wine's own default, with the switch on, whatever Wine's default becomes.
            subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                            "UserPreferencesMask", "/t", "REG_BINARY", "/d", "3000008012000000",
                            "/f"], env=self.env, check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # As on a Windows with its Japanese fonts, the face of message boxes falls back on a
            # Japanese Gothic for the characters it lacks.
            subprocess.run(["wine", "reg", "add",
                            r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink",
                            "/v", "Tahoma", "/t", "REG_MULTI_SZ", "/d", "ipagp.ttf,IPAPGothic", "/f"],
                           env=self.env, check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
            faces = glob.glob(IPA_FONTS)
            if not faces:
                raise RuntimeError("the IPA fonts are missing: install the Debian packages "
                                   "fonts-ipafont-gothic fonts-ipafont-mincho")
            for face in faces:
                os.symlink(face, os.path.join(fonts, os.path.basename(face)))
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if hasattr(self, "env"):
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        if self.xvfb:
            stop([self.xvfb])
        shutil.rmtree(self.dir, ignore_errors=True)

    def command(self, program):
        return ["wine", os.path.join(self.folder, program)]


class WineSession(XSession):
    """The game under Wine. There is no window manager: the window is given the keyboard
    explicitly, and a close from the title bar is what a window manager would send."""

    def __init__(self, wine, close_with="title bar"):
        self.wine, self.close_with = wine, close_with
        self.scale = wine.dpi / 96

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="yubikao-wine-session-")
        self.env = self.tool_env = self.wine.env
        self.log = output_file(os.path.join(self.dir, "program.log"))
        self.games, self.helpers = [], []
        try:
            self.window = self._start_game()
            self.give_keyboard(self.window)
            self.wait_until_ready("opened")
        except BaseException:
            self._stop_all()
            raise
        return self

    def command(self):
        return self.wine.command("yubikao.exe")

    def _stop_all(self):
        stop([process for process, _ in self.games] + self.helpers)
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def close_game(self, process, window):
        if self.close_with == "Alt+F4":
            self.give_keyboard(window)
            self.keys("key alt+F4")
            wait_until(lambda: process.poll() is not None, PATIENCE, "the game to end after Alt+F4",
                       seen=lambda: f"the game printed:\n{last_lines(self.program_output())}")
            if process.returncode != 0:
                raise AssertionError(f"the game ended with status {process.returncode}:\n" +
                                     self.program_output())
        else:
            super().close_game(process, window)

    def give_keyboard(self, window):
        """As a player does with no window manager: a click into the window (near its top
        right, where nothing reacts to it), which makes it Windows' active window."""
        self.xdotool("mousemove", "--window", window, "420", "30", "click", "1")
        self.xdotool("windowfocus", "--sync", window)

    def wait_until_ready(self, name):
        """Drawn, and active. The number box wears no focus frame here, but the menu bar
        draws its 「説明」 dark only while the window is active."""
        return self.wait_for_view(
            name, lambda view: view.shows_picture_box(FACE_BOX) and view.ink(MENU_TITLE),
            "the game window drawn with the front face, and active")
