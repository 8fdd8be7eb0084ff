"""Started where there is no display, the program says so in one line and fails at once."""

import os
import subprocess
import sys
import unittest

PROGRAM = os.environ["YUBIKAO_PROGRAM"]


class NoDisplayTest(unittest.TestCase):
    def test_one_clear_line_and_a_failure_status(self):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 1)  # an exit, not a signal or a core dump
        self.assertEqual(result.stdout, "")
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertRegex(lines[0], r"^yubikao: cannot open the game window: .*display")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
