"""The page's two builds of the program (quildra.html) in Chromium: a browser with WebAssembly SIMD
runs the one built with SIMD, a browser without SIMD, or without DecompressionStream to inflate
it, the one built without; the longest run gives coin 1's known counts in either, and the window
shows the same pixels after it. So it does where the page's second copy of the program, in a web
worker, draws part of the tosses, where the browser has no web workers, and where the worker
fails. The longest run stopped in its middle, then a run of several passes, show with the
worker what they show without: the worker's jobs queued ahead for the passes after the stop
are taken or dropped, never shown in their place.

Usage: page_code_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import base64
import gzip
import hashlib
import re
import unittest

import browser
import quildra_page_test


# Evaluated before the page's own scripts: keeps the bytes of every module the page instantiates.
RECORD_MODULES = """
window.quildraModules = [];
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = function (bytes, ...rest) {
  window.quildraModules.push(bytes);
  return instantiate.call(this, bytes, ...rest);
};
window.quildraWorkers = 0;
window.quildraWorker = window.Worker;
window.Worker = function (...rest) {
  window.quildraWorkers++;
  return new window.quildraWorker(...rest);
};
"""

# A worker that fails as its script starts, instead of the page's.
FAILING_WORKER = """
window.Worker = function () {
  window.quildraWorkers++;
  return new window.quildraWorker(URL.createObjectURL(new Blob(['throw new Error("refused");'])));
};
"""

# The browsers the page meets, as what is taken from Chromium before the page's scripts run, the
# build each must run, and the web workers the page makes in it. A browser without SIMD validates
# no module that uses it: the page asks it about one module only, its probe.
BROWSERS = {
    "with SIMD": ("", "simd", 1),
    "without SIMD": ("WebAssembly.validate = () => false;", "scalar", 1),
    "with SIMD, without DecompressionStream": ("delete window.DecompressionStream;", "scalar", 1),
    "with SIMD, without web workers": ("delete window.Worker;", "simd", 0),
    "with SIMD, its worker failing": (FAILING_WORKER, "simd", 1),
}

# The SHA-256 of each module the page recorded, in hexadecimal.
MODULE_DIGESTS = """
return Promise.all(window.quildraModules.map(async (bytes) =>
  Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
             (b) => b.toString(16).padStart(2, '0')).join('')));
"""

LONGEST_RUN = "536870910"
# Coin 1 after the first run of that length: its PILE and FACE.
COIN_1_COUNTS = ("268428507", "268442403")
FIELDS = ["Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"]


def page_codes(page):
    """The SHA-256 of the page's two codes, from the page's file: the one built with SIMD
    (gzipped in the page) and the one built without."""
    text = page.read_text(encoding="utf-8")

    def element(id):
        found = re.search(f'<script type="[^"]+" id="{id}">([^<]*)</script>', text)
        return base64.b64decode(found.group(1))

    return {"simd": hashlib.sha256(gzip.decompress(element("quildra-code-simd"))).hexdigest(),
            "scalar": hashlib.sha256(element("quildra-code")).hexdigest()}


class TwoBuildsTest(unittest.TestCase):
    """Each browser opens the page, and makes the longest run from the start."""

    @classmethod
    def setUpClass(cls):
        cls.codes = page_codes(browser.PAGE)
        cls.seen = {}
        for name, (taken, _, _) in BROWSERS.items():
            with browser.Browser() as chromium:
                chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                {"source": RECORD_MODULES + taken})
                page = quildra_page_test.QuildraPage(chromium)
                page.open(browser.PAGE.as_uri())
                modules = chromium.script(MODULE_DIGESTS)
                left = chromium.script("return document.querySelectorAll('[id^=quildra-code]').length")
                page.run(LONGEST_RUN)
                fields = {id: page.text(id) for id in FIELDS}
                workers = chromium.script("return window.quildraWorkers")
                shot = chromium.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
            cls.seen[name] = {"modules": modules, "left": left, "fields": fields, "workers": workers,
                              "shot": hashlib.sha256(shot.encode()).hexdigest()}

    def test_the_two_codes_differ(self):
        self.assertNotEqual(self.codes["simd"], self.codes["scalar"])

    def test_each_browser_runs_the_build_it_can_and_the_texts_of_both_leave_the_page(self):
        for name, (_, build, _) in BROWSERS.items():
            with self.subTest(browser=name):
                self.assertEqual(self.seen[name]["modules"], [self.codes[build]])
                self.assertEqual(self.seen[name]["left"], 0)

    def test_the_page_makes_one_worker_for_the_second_core_where_the_browser_has_workers(self):
        for name, (_, _, workers) in BROWSERS.items():
            with self.subTest(browser=name):
                self.assertEqual(self.seen[name]["workers"], workers)

    def test_the_longest_run_gives_coin_1_s_known_counts_in_either_build(self):
        for name in BROWSERS:
            with self.subTest(browser=name):
                fields = self.seen[name]["fields"]
                self.assertEqual((fields["Edit3"], fields["Edit5"], fields["Edit9"]), (*COIN_1_COUNTS, LONGEST_RUN))

    def test_the_window_shows_the_same_after_the_longest_run_in_either_build(self):
        first, *others = BROWSERS
        for name in others:
            with self.subTest(browser=name):
                self.assertEqual(self.seen[name]["fields"], self.seen[first]["fields"])
                self.assertEqual(self.seen[name]["shot"], self.seen[first]["shot"])


class StoppedRunTest(unittest.TestCase):
    """The longest run stopped in its middle and a run of 3,000,000 tosses after it, with the
    page's worker; then, without web workers, a run of the tosses the first one made and the
    same run after it."""

    AFTER = "3000000"  # two whole passes and a shorter one

    def test_a_run_after_a_stopped_run_shows_what_one_core_shows(self):
        with browser.Browser() as chromium:
            chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_MODULES})
            page = quildra_page_test.QuildraPage(chromium)
            page.open(browser.PAGE.as_uri())
            page.type_into("Edit1", LONGEST_RUN)
            page.type_into("Edit2", "0")
            page.click("Button1")
            chromium.wait_until(lambda: int(page.text("Edit9") or 0) > 50_000_000, what="a run under way")
            page.click("Button2")
            page.settle()
            stopped = page.text("Edit9")
            page.run(self.AFTER)
            with_worker = {id: page.text(id) for id in FIELDS}
            workers = chromium.script("return window.quildraWorkers")
        with browser.Browser() as chromium:
            chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": RECORD_MODULES + "delete window.Worker;"})
            page = quildra_page_test.QuildraPage(chromium)
            page.open(browser.PAGE.as_uri())
            page.run(stopped)
            page.run(self.AFTER)
            alone = {id: page.text(id) for id in FIELDS}
        self.assertLess(int(stopped), int(LONGEST_RUN))
        self.assertEqual(workers, 1)
        self.assertEqual(with_worker["Edit9"], self.AFTER)
        self.assertEqual(with_worker, alone)


if __name__ == "__main__":
    browser.main(__doc__)
