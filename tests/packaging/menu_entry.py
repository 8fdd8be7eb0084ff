"""The menu entry in the Debian package starts the program in /usr/games, also for a user whose
PATH lacks /usr/games: the program opens its window in a private X server.

menu_entry.py PACKAGE-FOLDER
    the package that scripts/package made in PACKAGE-FOLDER, unpacked in a folder of its own
menu_entry.py --install DEB
    DEB installed with apt-get, as a player installs it, on the system the test runs on: only in
    a system made to be thrown away (scripts/debian13 --throwaway), such as a Debian 13 system
    trying the package made on Debian 12
"""

import os
import subprocess
import sys
import tempfile
import unittest

from gi.repository import GLib

from package_layout import DESKTOP_ENTRY, PACKAGED_PROGRAM, desktop_entry, require_tools, the_package

# The X tests' own private server and patient waits.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xvfb"))
from xsession import PATIENCE, output_file, start_xvfb, stop, wait_until  # noqa: E402

# A session's PATH as many desktops set it, without /usr/games.
SESSION_PATH = ["/usr/local/bin", "/usr/bin", "/bin"]
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")


class MenuEntryTest(unittest.TestCase):
    folder = None
    install = None  # a .deb to install on this system instead

    @classmethod
    def setUpClass(cls):
        if cls.install:
            if os.environ.get("YUBIKAO_THROWAWAY_SYSTEM") != "yes":
                raise AssertionError("--install changes the system it runs on: run it in "
                                     "scripts/debian13 --throwaway")
            result = subprocess.run(
                ["apt-get", "install", "-y", "-q", os.path.abspath(cls.install)],
                env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), capture_output=True,
                text=True)
            if result.returncode != 0:
                raise AssertionError(f"apt-get cannot install {cls.install}:\n"
                                     + result.stdout + result.stderr)

    def setUp(self):
        require_tools(("dpkg-deb", "dpkg"), ("Xvfb", "xvfb"), ("xdotool", "xdotool"))
        folder = tempfile.TemporaryDirectory(prefix="yubikao-menu-")
        self.addCleanup(folder.cleanup)
        if self.install:
            self.root = "/"
        else:
            self.root = os.path.join(folder.name, "root")
            subprocess.run(["dpkg-deb", "--extract", the_package(self.folder), self.root],
                           check=True)
        self.runtime = os.path.join(folder.name, "xdg")
        os.mkdir(self.runtime, 0o700)

    def program_in_package(self, command):
        """The file a launcher starts for command, found in the unpacked package as it would be
        on a system with the package installed: by its path, or else along SESSION_PATH."""
        if os.path.isabs(command):
            candidates = [command]
        else:
            candidates = [os.path.join(folder, command) for folder in SESSION_PATH]
        for candidate in candidates:
            path = os.path.join(self.root, candidate.lstrip("/"))
            if os.path.isfile(path) and os.access(path, os.X_OK):
                return path
        raise AssertionError(f"Exec's {command!r} is not found with PATH={':'.join(SESSION_PATH)}")

    def test_menu_entry_opens_the_game_window(self):
        entry = desktop_entry(os.path.join(self.root, "usr", DESKTOP_ENTRY))
        command = GLib.shell_parse_argv(entry.get_string("Desktop Entry", "Exec"))[1]
        program = self.program_in_package(command[0])
        self.assertEqual(os.path.relpath(program, self.root), PACKAGED_PROGRAM)

        server, display = start_xvfb("1024x768x24")
        self.addCleanup(stop, [server])
        env = {key: value for key, value in os.environ.items() if key not in DISPLAY_VARIABLES}
        env.update(PATH=":".join(SESSION_PATH), DISPLAY=display, XDG_RUNTIME_DIR=self.runtime)
        output = output_file()
        self.addCleanup(output.close)
        game = subprocess.Popen([program, *command[1:]], env=env, stdout=output,
                                stderr=subprocess.STDOUT)
        self.addCleanup(stop, [game])

        def window_opened():
            if game.poll() is not None:
                output.seek(0)
                self.fail(f"the game ended with status {game.returncode}:\n{output.read()}")
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"],
                                  env=env, capture_output=True, text=True).stdout.strip()
        wait_until(window_opened, PATIENCE, "a window titled Form1")

if __name__ == "__main__":
    if sys.argv[1] == "--install":
        MenuEntryTest.install = sys.argv[2]
    else:
        MenuEntryTest.folder = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
