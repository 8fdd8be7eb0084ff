"""The Windows program from the zip, under Wine in a private Xvfb.

One Wine serves a test module: the zip unpacked in a temporary folder, a Wine prefix of its own
(a copy of one made once for this Wine, with Debian's IPA fonts in its Fonts folder) and one
private Xvfb. Each WineSession starts the game in it, and closes it as a player does.
"""

import fcntl
import glob
import hashlib
import os
import re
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

# What every prefix the tests play in has set, beyond what wineboot makes.
PREFIX_SETTINGS = (
    # Windows animates a control's change of look, as the start button's to and from its hover
    # and pressed looks, while its client-area animation is on, as it is by default on Windows
    # 10 and 11. Wine keeps that switch in bit 0x02 of byte 4 of this mask; the mask is Wine's
    # own default, with the switch on, whatever Wine's default becomes.
    (r"HKCU\Control Panel\Desktop", "UserPreferencesMask", "REG_BINARY", "3000008012000000"),
    # As on a Windows with its Japanese fonts, the face of message boxes falls back on a
    # Japanese Gothic for the characters it lacks.
    (r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink", "Tahoma",
     "REG_MULTI_SZ", "ipagp.ttf,IPAPGothic"),
)


def wine_reg_add(env, key, name, kind, value):
    subprocess.run(["wine", "reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f"],
                   env=env, check=True, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def prepared_prefix(env):
    """The Wine prefix that every test copies, made by wineboot (the slow step) once for each
    version of Wine and of the settings above, and kept with the project's other caches; made
    under a lock, in a folder moved into place only when whole. env is a test's own (its X
    display), whose WINEPREFIX is set aside here."""
    faces = sorted(glob.glob(IPA_FONTS))
    if not faces:
        raise RuntimeError("the IPA fonts are missing: install the Debian packages "
                           "fonts-ipafont-gothic fonts-ipafont-mincho")
    version = subprocess.run(["wine", "--version"], env=env, check=True, capture_output=True,
                             text=True, timeout=60).stdout.strip()
    recipe = repr((version, env["WINEARCH"], env["WINEDLLOVERRIDES"], PREFIX_SETTINGS, faces))
    key = hashlib.sha256(recipe.encode()).hexdigest()[:12]
    cache = os.environ.get("YUBIKAO_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "yubikao")
    name = re.sub(r"[^\w.+~-]+", "-", version).strip("-")
    prepared = os.path.join(cache, f"wine-prefix-{name}-{key}")
    os.makedirs(cache, exist_ok=True)
    with open(os.path.join(cache, "wine-prefix.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.isdir(prepared):
            return prepared
        work = tempfile.mkdtemp(prefix="wine-prefix.", dir=cache)
        try:
            prefix = os.path.join(work, "prefix")
            os.mkdir(prefix)
            making = dict(env, WINEPREFIX=prefix)
            subprocess.run(["wineboot", "--init"], env=making, check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for setting in PREFIX_SETTINGS:
                wine_reg_add(making, *setting)
            fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
            for face in faces:
                os.symlink(face, os.path.join(fonts, os.path.basename(face)))
            # Its server writes the registry out as it ends.
            subprocess.run(["wineserver", "-w"], env=making, check=True, timeout=120)
            os.rename(prefix, prepared)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return prepared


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
            runtime = os.path.join(self.dir, "xdg")
            os.mkdir(runtime, 0o700)
            self.env = dict(os.environ, DISPLAY=display_name, WINEPREFIX=prefix, WINEARCH="win64",
                            XDG_RUNTIME_DIR=runtime, WINEDEBUG="-all",
                            # No .NET or HTML engine: wineboot would offer to download them.
                            WINEDLLOVERRIDES="mscoree,mshtml=")
            for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
                self.env.pop(variable, None)
            # A copy of the prefix made once for this Wine, all its own.
            subprocess.run(["cp", "-a", "--reflink=auto", prepared_prefix(self.env), prefix],
                           check=True)
            # One server for the whole module; -p120 (no space) ends it two minutes after its
            # last program should `wineserver -k` below not run.
            subprocess.run(["wineserver", "-p120"], env=self.env, check=True)
            # Its services started, as wineboot --init leaves a new prefix, before the first
            # program: a game that fails to start at once would otherwise end before they are up
            # and wait for them.
            subprocess.run(["wineboot"], env=self.env, check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self.dpi != 96:
                wine_reg_add(self.env, r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD",
                             str(self.dpi))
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
