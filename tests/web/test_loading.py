"""How the web page loads (test_loading.py chromium|firefox|webkit): its large files precompressed
beside themselves, as static hosts send them; a web app manifest the browser can install the page
from; and a service worker that keeps one release's files whole, so that the game plays with the
network gone and a new release replaces the old one whole. A test that needs what the engine's
driver cannot do skips there, saying why.

Each test unpacks the page's zip for itself and serves it as a static host does, precompressed.
"""

import gzip
import hashlib
import json
import os
import re
import subprocess
import sys
import unittest
import zipfile

from browser import (ENGINES, EngineTestCase, PageSession, PrecompressedHandler, browser_for,
                     handler_with_records, served_page)
from client_view import FACE_BOX, HAND_BOXES
from xsession import PATIENCE, Picture, wait_until

ENGINE = sys.argv[1] if len(sys.argv) > 1 else "chromium"
WEB_ZIP = os.environ["YUBIKAO_WEB_ZIP"]
PICTURES = os.environ["YUBIKAO_PICTURES"]
# Smaller files are sent as they are, and pictures are compressed already.
LEAST_COMPRESSED_BYTES = 1024


def release_of(folder):
    """What the page's service worker keeps: its cache's name, and each file with its SHA-256."""
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as script:
        text = script.read()
    release = re.search(r'^const RELEASE = "([^"]*)";$', text, re.M).group(1)
    digest = re.search(r'^const CACHE = "yubikao-" \+ RELEASE \+ "-" \+ "([0-9a-f]+)";$', text,
                       re.M).group(1)
    files = json.loads(re.search(r"^const FILES = (\{.*?^\});$", text, re.M | re.S).group(1))
    return f"yubikao-{release}-{digest}", files


def rewrite_release(folder, script, release, checksums=None):
    """The page's service worker as another release would write it from the script the page
    came with: another release's name, and where given, other checksums for some of its files."""
    path = os.path.join(folder, "service-worker.js")
    written = os.stat(path).st_mtime
    text = re.sub(r'^const RELEASE = "[^"]*";$', f'const RELEASE = "{release}";', script,
                  flags=re.M)
    for name, checksum in (checksums or {}).items():
        text = re.sub(rf'^    "{re.escape(name)}": "[0-9a-f]+"', f'    "{name}": "{checksum}"',
                      text, flags=re.M)
    with open(path, "w", encoding="utf-8") as rewritten:
        rewritten.write(text)
    # Uploaded later than the script it replaces, so that the server's date for it (in whole
    # seconds) says it changed.
    os.utime(path, (written + 60, written + 60))
    # Sent as it now is, not as its precompressed copies were.
    for suffix in (".br", ".gz"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)


def decompressed(path):
    if path.endswith(".gz"):
        with gzip.open(path, "rb") as packed:
            return packed.read()
    return subprocess.run(["brotli", "--decompress", "--stdout", path], check=True,
                          capture_output=True).stdout


class LoadingTest(EngineTestCase):
    engine = ENGINE

    @classmethod
    def setUpClass(cls):
        cls.browser = browser_for(ENGINE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def served(self):
        """The page unpacked from the zip into a folder of its own and served, precompressed:
        yields its address, its folder and its server's handler, which notes what it sent."""
        handler = handler_with_records(PrecompressedHandler)
        return served_page(WEB_ZIP, handler), handler

    def test_each_large_file_is_precompressed_beside_itself(self):
        with zipfile.ZipFile(WEB_ZIP) as archive, served_page(WEB_ZIP) as (_url, folder):
            names = archive.namelist()
            _cache, files = release_of(folder)
            for name in list(files) + ["service-worker.js"]:
                path = os.path.join(folder, name)
                if os.path.getsize(path) < LEAST_COMPRESSED_BYTES or name.endswith(".png"):
                    continue
                with open(path, "rb") as file:
                    original = file.read()
                for suffix in (".br", ".gz"):
                    with self.subTest(file=name + suffix):
                        self.assertIn(os.path.relpath(path, os.path.dirname(folder)) + suffix,
                                      names, "not in the zip")
                        self.assertEqual(decompressed(path + suffix), original,
                                         "does not decompress to the file beside it")

    def test_the_service_worker_names_each_file_by_its_checksum(self):
        with served_page(WEB_ZIP) as (_url, folder):
            _cache, files = release_of(folder)
            for name, checksum in files.items():
                with self.subTest(file=name), open(os.path.join(folder, name), "rb") as file:
                    self.assertEqual(hashlib.sha256(file.read()).hexdigest(), checksum)

    def test_the_browser_reads_the_manifest_and_the_service_worker_keeps_the_page(self):
        self.needs("manifest")
        server, _handler = self.served()
        with server as (url, folder), PageSession(self.browser, url):
            read = self.browser.manifest()
            self.assertEqual(read["url"], url + "manifest.json")
            self.assertEqual(read["errors"], [])
            manifest = read["manifest"]
            self.assertEqual(manifest["name"], "ユビカオ")
            self.assertEqual(manifest["display"], "standalone")
            self.assertEqual({(icon["src"], icon["sizes"]) for icon in manifest["icons"]},
                             {("yubikao-192.png", "192x192"), ("yubikao-512.png", "512x512")})
            # The tests' browser contexts are incognito windows, where no browser installs an app;
            # nothing else may stand in the way.
            self.assertEqual([reason for reason in read["installability"]
                              if reason != "in-incognito"], [],
                             "the browser would not install it")
            cache, _files = release_of(folder)
            state = self.browser.kept_for_offline()
            self.assertEqual(state["caches"], [cache])

    def test_a_round_plays_with_the_server_stopped_after_a_first_visit(self):
        server, handler = self.served()
        with server as (url, _folder):
            page = PageSession(self.browser, url).__enter__()
            self.browser.kept_for_offline()
            # WebKitGTK takes brotli over HTTPS alone, and gzip here.
            self.assertTrue({("yubikao.wasm", "br", 200), ("yubikao.wasm", "gzip", 200)} &
                            set(handler.sent), "the game's WebAssembly was not sent compressed")
        # The server has stopped: the page loads from what its service worker kept.
        self.browser.reload()
        page.first_frame = self.browser.first_frame()
        page.wait_until_ready("offline-opened")
        self.assertTrue(self.browser.offline_state()["controlled"])
        page.start_a_turn("offline-waiting")
        played = page.answer("Left", "offline-played")
        self.assertTrue(played.shows_picture(HAND_BOXES["I2(0)"],
                                             Picture(os.path.join(PICTURES, "I2_0.bmp"))) or
                        played.shows_picture(FACE_BOX, Picture(os.path.join(PICTURES,
                                                                            "I1_1.bmp"))),
                        "the player's picture for Left is not on the board")

    def test_a_new_release_replaces_the_old_one_whole(self):
        server, handler = self.served()
        with server as (url, folder):
            page = PageSession(self.browser, url).__enter__()
            old_cache, _files = release_of(folder)
            with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as script:
                script = script.read()
            # A second visit, which the service worker answers: a new release waits until the
            # page opens again.
            self.assertEqual(self.browser.kept_for_offline()["caches"], [old_cache])
            self.browser.reload()
            page.first_frame = self.browser.first_frame()
            self.assertTrue(self.browser.offline_state()["controlled"])
            # A release that cannot be kept whole is not kept at all: the old one stays.
            for case, release, failing, checksums in (
                    ("a file fails to download", "1.00+failing", {"faces.json"}, None),
                    ("a file differs from its checksum", "1.00+differing", set(),
                     {"page.js": "0" * 64})):
                with self.subTest(case=case):
                    rewrite_release(folder, script, release, checksums)
                    handler.failing.update(failing)
                    self.assertEqual(self.browser.new_release(), "redundant")
                    handler.failing.clear()
                    state = self.browser.offline_state()
                    self.assertEqual(state["caches"], [old_cache])
                    self.assertEqual((state["active"], state["waiting"]), ("activated", None))
            # A whole one is kept beside the old one and waits while a page of the old one is
            # open (loaded again, the page is still the old release's, whole); once none is, the
            # next page opened is the new release's alone.
            rewrite_release(folder, script, "1.00+next")
            new_cache, _files = release_of(folder)
            self.assertEqual(self.browser.new_release(), "installed")
            self.browser.reload()
            page.first_frame = self.browser.first_frame()
            state = self.browser.offline_state()
            self.assertEqual(sorted(state["caches"]), sorted([old_cache, new_cache]))
            self.assertEqual((state["active"], state["waiting"], state["controlled"]),
                             ("activated", "installed", True))
            with self.subTest(step="the new release once the page left"):
                self.needs("the new release once the page left")
                # (Each navigation once the evaluation has answered.)
                self.browser.evaluate("(setTimeout(() => location.replace('about:blank')), true)")

                def at(address):
                    try:
                        return self.browser.evaluate("location.href") == address
                    except Exception:  # the page loading meanwhile
                        return False
                wait_until(lambda: at("about:blank"), PATIENCE, "the page left for a blank one")
                self.browser.evaluate(
                    f"(setTimeout(() => location.replace({json.dumps(url)})), true)")
                wait_until(lambda: at(url), PATIENCE, "the page opened again")

                def only_the_new_release():
                    try:
                        state = self.browser.offline_state()
                    except Exception:  # the page loading meanwhile
                        return None
                    return (state["caches"] == [new_cache] and state["active"] == "activated" and
                            state["waiting"] is None and state["controlled"])
                wait_until(only_the_new_release, PATIENCE,
                           f"the page opened from {new_cache} alone",
                           seen=lambda: f"saw {self.browser.offline_state()}")
                page.first_frame = self.browser.first_frame()
                page.wait_until_ready("new-release-opened")


if __name__ == "__main__":
    if ENGINE not in ENGINES:
        sys.exit(f"usage: test_loading.py [{'|'.join(ENGINES)}]")
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
