"""Debian's Chromium, headless, driven through chromium-driver and Selenium, for the page tests:
the browser, the test case whose tests share one, and the scripts' entry, `main`.

Chromium runs as root on machines without network: no sandbox, no GPU, and none of the
background connections that would otherwise end in a flood of refused ones. Each browser has a
profile of its own, removed when it closes, and asks for French pages.
"""

import contextlib
import functools
import http.server
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time
import unittest

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
]

PAGE = None  # the page the tests open, named first on the command line (main)


def missing_tools():
    """What this machine lacks to run the page tests, as a sentence; empty when nothing."""
    missing = [path for path in (CHROMIUM, CHROMEDRIVER) if not os.access(path, os.X_OK)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("the Python module selenium (python3-selenium)")
    return ", ".join(missing)


def main(usage, take_arguments=None):
    """Runs the calling script's tests, verbosely: PAGE is the page named first on the command
    line, the tests named after it are run, or all of them. `take_arguments`, when given, takes
    the arguments that follow the page and returns those it leaves. Exits with `usage` when no
    page is named, and with 77 (skipped) when it, Chromium, chromium-driver or Selenium is
    missing."""
    global PAGE
    PAGE = page_from_command_line(usage)
    arguments = sys.argv[2:]
    if take_arguments:
        arguments = take_arguments(arguments)
    unittest.main(argv=[sys.argv[0], "-v", *arguments])


def page_from_command_line(usage):
    """The page named first on the command line, as an absolute path. Exits with `usage` when
    there is none, and with 77 (skipped) when the page, Chromium, chromium-driver or Selenium is
    missing."""
    if len(sys.argv) < 2:
        sys.exit(usage)
    page = pathlib.Path(sys.argv[1]).resolve()
    if not page.is_file():
        print(f"Skipped: no page at {page} (build the web preset first)")
        sys.exit(77)
    missing = missing_tools()
    if missing:
        print(f"Skipped: missing {missing}")
        sys.exit(77)
    return page


class Browser:
    """One headless Chromium window. `language` becomes the page's navigator.language (headless
    Chromium ignores --lang: the accept-languages preference is what it reads); `flags` are
    further command-line flags of Chromium; `downloads`, the folder downloads go to, unasked;
    `trace`, the categories of Chromium's trace that chromium-driver records from the start
    (`trace_events` takes them)."""

    def __init__(self, language="fr-FR,fr", width=1280, height=900, flags=(), downloads=None, trace=""):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self._profile = tempfile.mkdtemp(prefix="quildra-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in [*CHROMIUM_FLAGS, *flags]:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self._profile}")
        options.add_argument(f"--window-size={width},{height}")
        prefs = {"intl.accept_languages": language}
        if downloads:
            prefs.update({"download.default_directory": str(downloads), "download.prompt_for_download": False})
        options.add_experimental_option("prefs", prefs)
        if trace:
            options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
            options.add_experimental_option("perfLoggingPrefs", {
                "enableNetwork": False, "enablePage": False, "traceCategories": trace})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception:
            shutil.rmtree(self._profile, ignore_errors=True)
            raise
        if downloads:
            self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": str(downloads)})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def open(self, url):
        self.driver.get(url)

    def script(self, code, *arguments):
        """Runs `code` as the body of a function in the page and returns what it returns."""
        return self.driver.execute_script(code, *arguments)

    def trace_events(self):
        """The events of Chromium's trace (a browser made with `trace`) recorded since the last
        call, each as the trace's own dictionary (name, ph, pid, tid, ts, dur and tdur in µs,
        args)."""
        import json

        events = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Tracing.dataCollected":
                events.append(message["params"])
        return events

    def wait_until(self, condition, timeout=60, what="the condition"):
        """Polls `condition` until it returns something true, and returns that."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"{what} still not met after {timeout} s")
            time.sleep(0.05)

    def element(self, id):
        from selenium.webdriver.common.by import By

        return self.driver.find_element(By.ID, id)

    def text_of(self, id):
        """The text an element shows: an input's value, any other element's text content."""
        return self.script(
            "const e = document.getElementById(arguments[0]);"
            "return 'value' in e && e.tagName !== 'BUTTON' ? e.value : e.textContent;",
            id,
        )

    def click(self, id):
        """A real click in the middle of the element, as a person makes it."""
        self.element(id).click()

    def type_into(self, id, text):
        """Replaces the text of a field by typing: select all, then the keys of `text`."""
        from selenium.webdriver.common.keys import Keys

        field = self.element(id)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)

    def canvas_pixels(self, id, x, y, width, height):
        """The pixels of a canvas's rectangle, row after row, as (red, green, blue, alpha)."""
        return self.canvas_pixels_of("#" + id, x, y, width, height)

    def canvas_pixels_of(self, selector, x, y, width, height):
        """The same, of the canvas that the CSS selector finds."""
        data = self.script(
            "const [selector, x, y, w, h] = arguments;"
            "const canvas = document.querySelector(selector);"
            "return Array.from(canvas.getContext('2d').getImageData(x, y, w, h).data);",
            selector, x, y, width, height,
        )
        return [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]

    def screen_pixels(self, x, y, width, height):
        """The pixels of the page's rectangle as the screen shows it (a screenshot, decoded by
        the browser), row after row, as (red, green, blue)."""
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        data = self.driver.execute_async_script(
            "const [png, done] = arguments; const image = new Image();"
            "image.onload = () => { const c = document.createElement('canvas');"
            "  c.width = image.width; c.height = image.height; const g = c.getContext('2d');"
            "  g.drawImage(image, 0, 0); done(Array.from(g.getImageData(0, 0, c.width, c.height).data)); };"
            "image.src = 'data:image/png;base64,' + png;", shot["data"])
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 4)]

    def accessibility_tree(self):
        """The nodes of the page's accessibility tree that assistive technologies see, each as
        a dict with its `role` and `name`."""
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        nodes = []
        for node in tree["nodes"]:
            if node.get("ignored"):
                continue
            nodes.append({
                "role": node.get("role", {}).get("value", ""),
                "name": node.get("name", {}).get("value", ""),
            })
        return nodes


class BrowserTest(unittest.TestCase):
    """Tests that share one browser, `self.browser`: started before the first, closed after the
    last, and also when the case's set-up fails. `browser_options` are the Browser's arguments."""

    browser_options = {}

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(**cls.browser_options)
        cls.addClassCleanup(cls.browser.close)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *arguments):
        pass


@contextlib.contextmanager
def static_server(folder):
    """Serves `folder` over HTTP on a free port of 127.0.0.1, as any static host would; yields
    its base URL."""
    handler = functools.partial(_QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()
