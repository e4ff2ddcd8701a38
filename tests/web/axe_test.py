"""The program's page (quildra.html) checked by axe-core, the accessibility checker, in Chromium:
no violation of its rules before a run, during a run, after a run, in each of the chart's views
(the overview, the logarithmic scale, a zoom, with their disabled buttons) and with the error box
open.

Usage: axe_test.py PAGE AXE [TEST ...], AXE being axe-core's axe.min.js (scripts/install-deps.sh
web puts it in tests/web/node_modules). Exits with 77 (skipped) when PAGE, AXE, Chromium,
chromium-driver or Selenium is missing.
"""

import pathlib
import sys

import browser
import quildra_page_test as page_test

AXE = None  # axe.min.js, from the command line


class AxeTest(page_test.PageTest):
    def violations(self):
        """What axe-core finds against its rules in the page as it is: each rule broken, with
        the elements that break it."""
        if not self.browser.script("return typeof axe !== 'undefined'"):
            self.browser.script(AXE.read_text(encoding="utf-8"))
        found = self.browser.driver.execute_async_script(
            "const done = arguments[0];"
            "axe.run(document, {resultTypes: ['violations']})"
            "  .then((r) => done(r.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target.join(' '))])))"
            "  .catch((error) => done(String(error)));")
        self.assertIsInstance(found, list, found)
        return found

    def test_no_violation_before_a_run(self):
        self.assertEqual(self.violations(), [])

    def test_no_violation_during_a_run(self):
        page = self.page
        page.start_paced_run(20)
        self.assertEqual(self.violations(), [])
        self.assertLess(int(page.text("Edit9")), 3000, "the run still going on")
        page.click("Button2")

    def test_no_violation_after_a_run(self):
        self.page.run("100")
        self.assertEqual(self.violations(), [])

    def test_no_violation_in_any_of_the_chart_s_views(self):
        """The chart's views after a run: « Taille réelle » with its disabled buttons, the
        overview, the logarithmic scale, a zoom; each button disabled where it would do nothing."""
        page = self.page
        page.run("1000")
        disabled = lambda: self.browser.script(
            "return Array.from(document.querySelectorAll('.quildra-button:disabled'), (e) => e.id)")
        for state, button, expected in (
                ("Taille réelle", None, ["BoutonTailleReelle", "BoutonZoomAvant"]),
                ("Vue d'ensemble", "BoutonVueEnsemble", ["BoutonVueEnsemble", "BoutonZoomArriere"]),
                ("échelle logarithmique", "BoutonLogarithme", ["BoutonVueEnsemble", "BoutonZoomArriere"]),
                ("zoom", "BoutonZoomAvant", [])):
            with self.subTest(state=state):
                if button:
                    self.browser.element(button).click()
                    page.settle()
                self.assertEqual(sorted(disabled()), sorted(expected))
                self.assertEqual(self.violations(), [])

    def test_no_violation_with_the_error_box_open(self):
        page = self.page
        page.type_into("Edit2", "abc")
        page.click("Button1")
        page.wait_for_box()
        self.assertEqual(self.violations(), [])


def take_axe(arguments):
    """Takes AXE, the first of the command line's arguments after the page; returns the rest."""
    global AXE
    if not arguments:
        sys.exit(__doc__)
    AXE = pathlib.Path(arguments[0])
    if not AXE.is_file():
        print(f"Skipped: no axe-core at {AXE} (scripts/install-deps.sh web installs it)")
        sys.exit(77)
    return arguments[1:]


if __name__ == "__main__":
    browser.main(__doc__, take_axe)
