"""The browser drivers' npm lock file pins each package by name, version and checksum, and names
no registry or other host: npm fetches from whatever registry the machine is set up with."""

import json
import os
import re
import sys
import unittest

LOCK_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "package-lock.json")


class LockFileTest(unittest.TestCase):
    def test_packages_are_pinned_by_checksum_and_name_no_host(self):
        with open(LOCK_FILE, encoding="utf-8") as file:
            text = file.read()
        self.assertIsNone(re.search(r"[a-z][a-z0-9+.-]*://|\bresolved\b", text))
        packages = json.loads(text)["packages"]
        installed = {name: entry for name, entry in packages.items() if name}
        for driver in ("playwright-core", "puppeteer-core"):
            self.assertIn("node_modules/" + driver, installed)
        for name, entry in installed.items():
            with self.subTest(package=name):
                self.assertRegex(entry.get("version", ""), r"^\d+\.\d+\.\d+$")
                self.assertTrue(entry.get("integrity", "").startswith("sha512-"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
