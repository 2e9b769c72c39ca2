#!/usr/bin/python3
"""The four programs' web pages in headless Chromium: the title is the
caption; chosen frames are saved as PPM pictures for web_picture_test.cpp,
which probes them with the native picture tests' geometry; a key press ends
the program one frame later with status 0 and the page says so; a mouse
click changes nothing; the console holds nothing but Emscripten's notice
that GL emulation is in use; the index page links all four with pictures.

    web_test.py SITE_DIR FRAMES_DIR
"""
import base64
import functools
import http.server
import json
import os
import pathlib
import shutil
import socket
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

# The one console message allowed: Emscripten's own notice, at start-up,
# that the programs use its emulation of OpenGL's immediate mode (it comes
# in a few lines, each beginning so).
GL_EMULATION_NOTICE = "WARNING: using emscripten GL "
# Generous bounds for a loaded machine; a healthy page takes a fraction.
PAGE_SECONDS = 60
WIDTH, HEIGHT = 640, 480

# The frames saved of every program for the picture tests to probe: the
# first, the quarter turns and the eighth between two of them, and the two
# frames after a full turn.
FRAMES = [0, 1, 90, 135, 180, 270, 360, 361]

# The web frame hook (tests/hooks/web_hook.js), which runs before the page's
# own scripts, with its settings in front of it.
HOOK_SOURCE = (pathlib.Path(__file__).resolve().parent.parent / "hooks" / "web_hook.js").read_text()


def hook_script(settings):
    """The frame hook with its GLDEMOS_HOOK settings ("key=value;...")."""
    return "window.GLDEMOS_HOOK = %s;\n%s" % (json.dumps(settings), HOOK_SOURCE)


def site_programs(site):
    """The programs and their captions, from the build's list in the site."""
    listed = json.loads((pathlib.Path(site) / "programs.json").read_text())
    return [(p["name"], p["caption"]) for p in listed]


def check_localhost():
    """Selenium reaches the driver it starts at "localhost"; where that name
    does not resolve (a system without /etc/hosts), it would wait half a
    minute and then blame the driver."""
    try:
        socket.getaddrinfo("localhost", None)
    except socket.gaierror as error:
        sys.exit(f"The name localhost does not resolve ({error}), so the browser's driver cannot "
                 "be reached: give the system an /etc/hosts with a line '127.0.0.1 localhost'.")


def chromium():
    """Headless Chromium with WebGL in software, in a profile of its own."""
    check_localhost()
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM", shutil.which("chromium") or "chromium")
    profile = tempfile.mkdtemp(prefix="gldemos-chromium-")
    for flag in ("--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", f"--user-data-dir={profile}",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--disable-quic",
                 "--window-size=1024,900"):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium will not start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(os.environ.get("CHROMEDRIVER", shutil.which("chromedriver") or "chromedriver"))
    os.environ["HOME"] = profile
    driver = webdriver.Chrome(options=options, service=service)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1024, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    return driver, profile


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def wait_until(condition, seconds=PAGE_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    return condition()


def write_ppm(path, rgba):
    """The canvas's rows run from the bottom, as OpenGL reads them."""
    rows = [rgba[y * WIDTH * 4:(y + 1) * WIDTH * 4] for y in range(HEIGHT)]
    body = bytearray()
    for row in reversed(rows):
        for x in range(WIDTH):
            body += row[x * 4:x * 4 + 3]
    path.write_bytes(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + bytes(body))


class WebPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site, cls.frames_dir = sys.argv[1], pathlib.Path(sys.argv[2])
        cls.programs = site_programs(cls.site)
        shutil.rmtree(cls.frames_dir, ignore_errors=True)
        cls.frames_dir.mkdir(parents=True)
        cls.server = serve(cls.site)
        cls.base = "http://127.0.0.1:%d/" % cls.server.server_address[1]
        cls.driver, cls.profile = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def open_hooked(self, program, settings):
        """Opens the program's page with the frame hook set up."""
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": hook_script(settings)})
        try:
            self.driver.get(self.base + program + ".html")
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})

    def hook(self):
        return self.driver.execute_script(
            "var h = window.gldemosHook; return {frames: h.frames, ended: "
            "document.body.classList.contains('ended'), status: "
            "document.getElementById('status').textContent};")

    def wait_for_end(self):
        """The hook's state once the page says the program has ended, or None."""
        return wait_until(lambda: self.hook()["ended"]) and self.hook() or None

    def console_problems(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] in ("SEVERE", "WARNING")
                and GL_EMULATION_NOTICE not in entry["message"]]

    def test_programs(self):
        for program, caption in self.programs:
            with self.subTest(program=program):
                self.driver.get_log("browser")  # forget what came before
                quit_after = max(FRAMES) + 1
                self.open_hooked(program, "capture=%s;quit_after=%d"
                                 % (",".join(map(str, FRAMES)), quit_after))
                self.assertEqual(self.driver.title, caption)
                state = self.wait_for_end()
                self.assertTrue(state, f"{program} did not end after the posted key press")
                self.assertEqual(state["frames"], quit_after + 1,
                                 "the key press ends the program one frame later")
                self.assertIn("exit status 0", state["status"])
                self.assertFalse(self.driver.find_element(By.ID, "restart").get_attribute("hidden"))
                pictures = self.driver.execute_script("return window.gldemosHook.pictures;")
                self.assertEqual(sorted(int(f) for f in pictures), FRAMES)
                (self.frames_dir / program).mkdir(exist_ok=True)
                for frame, data in pictures.items():
                    write_ppm(self.frames_dir / program / ("frame-%06d.ppm" % int(frame)),
                              base64.b64decode(data))
                self.assertEqual(self.console_problems(), [])

    def test_click_changes_nothing_and_a_real_key_ends(self):
        for program, _ in self.programs:
            with self.subTest(program=program):
                self.open_hooked(program, "")
                canvas = self.driver.find_element(By.ID, "canvas")
                self.assertTrue(wait_until(lambda: self.hook()["frames"] > 5))
                ActionChains(self.driver).move_to_element(canvas).click().move_by_offset(
                    50, 30).click().perform()
                after_click = self.hook()["frames"]
                self.assertTrue(wait_until(lambda: self.hook()["frames"] > after_click + 10),
                                "the program must keep drawing after a click")
                self.assertFalse(self.hook()["ended"], "a click must not end the program")
                ActionChains(self.driver).send_keys("a").perform()
                state = self.wait_for_end()
                self.assertTrue(state, f"{program} did not end on a key press")
                self.assertIn("exit status 0", state["status"])
                self.assertEqual(self.console_problems(), [])

    def test_index_links_every_program_with_its_picture(self):
        self.driver.get(self.base + "index.html")
        links = {a.get_attribute("href").rsplit("/", 1)[1]: a
                 for a in self.driver.find_elements(By.CSS_SELECTOR, "ul.programs a")}
        self.assertEqual(sorted(links), sorted(p + ".html" for p, _ in self.programs))
        for program, caption in self.programs:
            link = links[program + ".html"]
            self.assertIn(caption, link.text)
            image = link.find_element(By.TAG_NAME, "img")
            self.assertTrue(wait_until(lambda: self.driver.execute_script(
                "return arguments[0].complete && arguments[0].naturalWidth > 0;", image)),
                f"the picture of {program} did not load")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
