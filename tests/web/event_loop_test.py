"""The page's event loop in Chromium, through its test page (event_loop_page.cpp).

Usage: event_loop_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import sys

import browser

ENDLESS = "100000000"  # tosses enough for a run that only "Stop" ends


class EventLoopPageTest(browser.BrowserTest):
    def setUp(self):
        self.open(browser.PAGE.as_uri())

    def open(self, url):
        self.browser.open(url)
        self.browser.wait_until(lambda: self.result("ready"), what="the page's start")

    def result(self, key):
        return self.browser.script("return window.testResults && window.testResults[arguments[0]]", key)

    def wait_for(self, key, timeout=60):
        return self.browser.wait_until(lambda: self.result(key), timeout, what=f"testResults.{key}")

    def events(self):
        """The events the program dispatched, in order, as (kind, target, text) tuples."""
        return [(e["kind"], e["target"], e["text"]) for e in self.result("events")]

    def start_run(self, tosses, delay):
        self.browser.type_into("count", tosses)
        self.browser.type_into("delay", delay)
        self.browser.click("start")

    def open_message_box(self):
        return self.browser.wait_until(
            lambda: self.browser.script("return document.querySelector('dialog[open]')"),
            what="the message box")

    def test_opens_in_french_from_the_disk_and_from_a_static_host(self):
        with browser.static_server(str(browser.PAGE.parent)) as base:
            for url in (browser.PAGE.as_uri(), base + browser.PAGE.name):
                with self.subTest(url=url):
                    self.open(url)
                    self.assertEqual(self.result("language"), "fr-FR")

    def test_carries_its_fonts_loaded_before_the_program_starts_and_their_licence(self):
        loaded = self.browser.script(
            "return [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family)")
        self.assertCountEqual(loaded, ["Liberation Sans", "Liberation Sans Narrow"])
        notes = self.browser.script(
            "const walker = document.createTreeWalker(document.head, NodeFilter.SHOW_COMMENT);"
            "const notes = []; while (walker.nextNode()) notes.push(walker.currentNode.data);"
            "return notes.join('');")
        self.assertIn("Copyright: (C) 2007 Red Hat, Inc.", notes)
        self.assertIn("GNU General Public License", notes)

    def test_stop_ends_the_run_before_the_next_toss(self):
        self.start_run(ENDLESS, "0")
        self.wait_for("runsStarted")
        self.browser.click("stop")
        self.wait_for("runs")
        stopped_at = self.result("stoppedAt")
        self.assertGreater(stopped_at, 0)
        self.assertEqual(self.result("tosses"), stopped_at)

    def test_a_start_during_a_run_is_a_nested_dispatch_that_can_be_refused(self):
        self.start_run(ENDLESS, "0")
        self.browser.click("start")
        self.assertEqual(self.wait_for("refusedAtDepth"), 2)
        self.browser.click("stop")
        self.wait_for("runs")
        self.assertEqual(self.result("runs"), 1)
        self.assertEqual(self.result("tosses"), self.result("stoppedAt"))

    def test_a_run_at_delay_zero_is_not_held_to_the_timers_rate(self):
        # A timer-paced loop would make at most 250 tosses a second (4 ms each); the browser
        # must still paint during the run.
        self.browser.script(
            "window.frames = 0; const count = () => { window.frames++; requestAnimationFrame(count); };"
            "requestAnimationFrame(count);")
        self.start_run("20000000", "0")
        self.wait_for("runs", timeout=120)
        seconds = self.result("seconds")
        rate = self.result("tosses") / seconds
        frames = self.browser.script("return window.frames")
        turns = self.result("turnsDuringRun")
        self.browser.click("measure")
        yield_microseconds = self.wait_for("yieldMicroseconds")
        print(f"\n{rate:,.0f} tosses a second at delay 0 ({seconds:.2f} s), {frames} frames painted,"
              f" {turns} turns, {yield_microseconds:.0f} µs a yield to the browser", file=sys.stderr)
        self.assertGreater(rate, 10 * 250)
        self.assertGreaterEqual(frames, 5)
        self.assertLess(yield_microseconds, 4000)
        # The browser gets its turn about once a frame, each announced to the turn hook.
        self.assertGreaterEqual(turns, 5)
        self.assertLessEqual(turns, seconds * 1000 / 16 + 1)

    def test_a_stop_during_a_pause_is_seen_before_the_next_toss(self):
        self.start_run("1000", "100")
        self.wait_for("runsStarted")
        self.browser.click("stop")
        self.wait_for("runs")
        tosses = self.result("tosses")
        self.assertEqual(tosses, self.result("stoppedAt"))
        self.assertGreaterEqual(self.result("seconds"), 0.09 * tosses)

    def test_the_message_box_waits_for_ok_ignoring_input_but_serving_paints(self):
        self.browser.click("fail")
        box = self.open_message_box()
        self.assertIn({"role": "alertdialog", "name": "Essai"}, self.browser.accessibility_tree())
        self.assertEqual(box.text.splitlines()[:2], ["Essai", "Échec voulu"])
        self.assertTrue(box.find_elements("css selector", "svg circle"), "the stop icon")

        # The page's input goes nowhere meanwhile; a paint request is served at once.
        self.browser.script(
            "document.getElementById('start').dispatchEvent(new MouseEvent('click', {bubbles: true}));"
            "const count = document.getElementById('count'); count.value = '5';"
            "count.dispatchEvent(new Event('input', {bubbles: true}));"
            "Module.quildraPage.requestPaint(QuildraPage.targetOf(document.getElementById('canvas')).handle);")
        self.assertEqual(self.wait_for("paints"), 1)
        self.assertEqual(self.browser.canvas_pixels("canvas", 20, 10, 1, 1), [(0, 128, 0, 255)])
        self.assertIsNone(self.result("messagesClosed"))

        box.find_element("css selector", "button").click()
        self.assertEqual(self.wait_for("messagesClosed"), 1)
        self.assertFalse(self.browser.script("return document.querySelector('dialog')"))
        self.assertNotIn(("click", "start", ""), self.events())
        self.assertNotIn(("input", "count", "5"), self.events())

        # The loop goes on as before.
        self.start_run("10", "0")
        self.assertEqual(self.wait_for("runs"), 1)

    def test_events_reach_the_program_in_order_with_what_they_carry(self):
        self.browser.type_into("count", "250")
        self.browser.script("window.dispatchEvent(new Event('languagechange'));"
                            "document.body.style.height = '3000px'; window.scrollTo(0, 120);")
        width, height = self.browser.driver.get_window_size().values()
        self.browser.driver.set_window_size(width - 100, height - 50)
        self.browser.wait_until(lambda: any(e[0] == "resize" for e in self.events()), what="the resize")
        self.browser.wait_until(lambda: any(e[0] == "scroll" for e in self.events()), what="the scroll")
        events = self.events()
        self.assertEqual(events[0], ("click", "count", ""))
        self.assertNotIn("focus", [kind for kind, target, text in events])
        typed = [text for kind, target, text in events if kind == "input" and target == "count"]
        self.assertEqual(typed[-1], "250")
        self.assertIn(("language", "", "fr-FR"), events)
        self.assertIn(("scroll", "", ""), events)
        self.assertIn(("resize", "", ""), events)

    def test_paint_requests_of_the_program_are_queued_once_per_element(self):
        self.browser.click("canvas")
        self.assertEqual(self.wait_for("paints"), 1)
        self.assertEqual(self.browser.canvas_pixels("canvas", 0, 0, 1, 1), [(0, 128, 0, 255)])
        events = self.events()
        self.assertEqual(events[events.index(("click", "canvas", "")) + 1:], [("paint", "canvas", "")])

    def test_a_posted_action_runs_once_the_event_that_posted_it_is_over(self):
        self.browser.script(
            "for (const id of ['later', 'canvas'])"
            "  document.getElementById(id).dispatchEvent(new MouseEvent('click', {bubbles: true}));")
        self.browser.wait_until(lambda: ("paint", "canvas", "") in self.events(), what="the paint")
        events = self.events()
        start = events.index(("click", "later", ""))
        self.assertEqual(events[start:start + 4], [("click", "later", ""), ("posted", "later", ""),
                                                   ("click", "canvas", ""), ("paint", "canvas", "")])

    def test_the_turn_hook_runs_whenever_the_loop_waits(self):
        idle = self.wait_for("turns")
        self.browser.click("fail")
        self.open_message_box()
        self.assertGreater(self.result("turns"), idle)

    def test_a_close_request_during_a_run_ends_the_program_once_the_run_is_over(self):
        self.start_run(ENDLESS, "0")
        self.browser.script("Module.quildraPage.requestClose()")
        self.browser.wait_until(lambda: ("close", "", "") in self.events(), what="the close request")
        self.assertIsNone(self.result("finished"))
        self.browser.click("stop")
        self.assertEqual(self.wait_for("finished"), 1)
        self.assertEqual(self.result("runs"), 1)


if __name__ == "__main__":
    browser.main(__doc__)
