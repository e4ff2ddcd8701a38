"""The chart's menu in the program's page (quildra.html), in Chromium, as a person uses it: the
chart reached with Tab, its menu opened by Shift+F10, the menu key, a right click and a long press
of a finger, walked with the keyboard, and « Enregistrer les données… » downloading the run's
counts.

Usage: page_chart_menu_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import math
import os
import pathlib
import shutil
import sys
import tempfile
import time
import unittest

import browser
import quildra_page_test as page_test

SAVE_DATA = "Enregistrer les données…"
FILE_NAME = "intervalle-de-fluctuation-100-lancers.csv"

MENU = """
const menu = document.querySelector('.quildra-menu[role=menu]');
if (!menu) return null;
const r = menu.getBoundingClientRect();
return {items: Array.from(menu.querySelectorAll('[role=menuitem]'), (i) => [i.textContent,
          i.getAttribute('aria-disabled') === 'true']),
        left: r.left, top: r.top, focused: document.activeElement.getAttribute('role'),
        focusedText: document.activeElement.textContent};
"""


def first_run_counts(tosses):
    """Each coin's count after every toss of the first run after start, independently of the
    program: coin 1's PILE (a draw of 0), the other coins' draws of 1."""
    seed, counts, rows = 0, [0] * 20, []
    for _ in range(tosses):
        for coin in range(20):
            seed = (seed * 134775813 + 1) % 2**32
            one = seed >> 31
            counts[coin] += (1 - one) if coin == 0 else one
        rows.append(list(counts))
    return rows


def half_width(n, decimals):
    """100/√n in units of 10^-decimals percent, rounded to the nearest, a tie going up (upper) and
    down (lower): the bounds 50 ± 100/√n, each rounded to the nearest with a tie going up."""
    k = 4 * 10 ** (4 + 2 * decimals)
    up = (math.isqrt(k // n) + 1) // 2
    while (2 * up + 1) ** 2 * n <= k:
        up += 1
    while up > 0 and (2 * up - 1) ** 2 * n > k:
        up -= 1
    down = up - 1 if (2 * up - 1) ** 2 * n == k else up
    return down, up


def percent(c, n, decimals):
    return (2 * 100 * 10 ** decimals * c + n) // (2 * n)


def interval(n):
    """The bounds as the program writes them: within [0, 100], with the fewest decimals (one at
    least) at which they differ and the nearest count outside on each side reads outside."""
    reach = math.isqrt(4 * n)
    lowest, highest = (n - reach + 1) // 2, min(n, (n + reach) // 2)
    for decimals in range(1, 20):
        down, up = half_width(n, decimals)
        middle = 50 * 10 ** decimals
        lower, upper = max(middle - down, 0), min(middle + up, 100 * 10 ** decimals)
        if lower >= upper:
            continue
        if lowest > 0 and percent(lowest - 1, n, decimals) >= lower:
            continue
        if highest < n and percent(highest + 1, n, decimals) <= upper:
            continue
        return lower, upper, decimals
    raise AssertionError(f"no decimals tell the interval of {n} apart")


def units_text(units, decimals):
    return f"{units // 10 ** decimals},{units % 10 ** decimals:0{decimals}d}"


def expected_file(tosses):
    header = ["Lancer", *[f"PILE pièce {k}" for k in range(1, 21)], "Borne basse (%)", "Borne haute (%)",
              "Pièces dans l'intervalle"]
    lines = [";".join(header)]
    for n, counts in enumerate(first_run_counts(tosses), start=1):
        lower, upper, decimals = interval(n)
        within = sum((2 * c - n) ** 2 <= 4 * n for c in counts)
        lines.append(";".join([str(n), *map(str, counts), units_text(lower, decimals), units_text(upper, decimals),
                               str(within)]))
    return b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode()


class ChartMenuTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="quildra-downloads-")
        cls.browser = browser.Browser(downloads=cls.downloads)
        cls.page = page_test.QuildraPage(cls.browser)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def setUp(self):
        self.page.open(page_test.PAGE.as_uri())

    def menu(self):
        return self.browser.script(MENU)

    def wait_for_menu(self):
        return self.browser.wait_until(self.menu, what="the chart's menu")

    def keys(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def shift_f10(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()

    def chart_origin(self):
        return self.browser.script(
            "const r = document.getElementById('BoiteDessin').getBoundingClientRect(); return [r.left, r.top]")

    def active(self):
        return self.browser.script("return document.activeElement.id")

    def test_tab_reaches_the_chart_after_the_last_button_and_shift_f10_opens_its_menu(self):
        from selenium.webdriver.common.keys import Keys
        self.browser.element("Button5").click()
        self.keys(Keys.TAB)
        self.assertEqual(self.active(), "BoiteDessin")
        self.shift_f10()
        menu = self.wait_for_menu()
        # Before any toss there is nothing to save; the first item has the focus.
        self.assertEqual(menu["items"], [[SAVE_DATA, True]])
        self.assertEqual((menu["focused"], menu["focusedText"]), ("menuitem", SAVE_DATA))
        left, top = self.chart_origin()
        self.assertTrue(left <= menu["left"] <= left + 20 and top <= menu["top"] <= top + 20, menu)
        # Screen readers find a menu named after the chart, and its item by its caption.
        nodes = self.browser.accessibility_tree()
        self.assertIn({"role": "menu", "name": " ".join(page_test.CHART_CAPTION.split())}, nodes)
        self.assertIn({"role": "menuitem", "name": SAVE_DATA}, nodes)
        # A disabled item does nothing; Escape closes the menu and gives the chart the focus back.
        self.keys(Keys.ENTER)
        self.assertIsNotNone(self.menu())
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.menu())
        self.assertEqual(self.active(), "BoiteDessin")
        # The menu key opens it too.
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": "ContextMenu", "code": "ContextMenu", "windowsVirtualKeyCode": 93})
        self.assertEqual(self.wait_for_menu()["items"], [[SAVE_DATA, True]])
        self.keys(Keys.ESCAPE)

    def test_a_right_click_opens_the_menu_at_the_pointer_and_a_click_elsewhere_closes_it(self):
        from selenium.webdriver.common.action_chains import ActionChains
        left, top = self.chart_origin()
        actions = ActionChains(self.browser.driver)
        actions.w3c_actions.pointer_action.move_to_location(int(left + 300), int(top + 200))
        actions.w3c_actions.pointer_action.click(button=2)
        actions.perform()
        menu = self.wait_for_menu()
        self.assertEqual((menu["left"], menu["top"]), (int(left + 300), int(top + 200)))
        self.browser.element("Edit2").click()
        self.assertIsNone(self.menu())

    def test_a_long_press_of_a_finger_opens_the_menu_where_it_rests(self):
        left, top = self.chart_origin()
        x, y = int(left + 250), int(top + 150)
        cdp = self.browser.driver.execute_cdp_cmd
        cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(0.2)
        self.assertIsNone(self.menu())  # a tap is not a long press
        time.sleep(0.8)
        cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        menu = self.wait_for_menu()
        self.assertEqual((menu["left"], menu["top"]), (x, y))
        # Lifting the finger leaves it open.
        time.sleep(0.3)
        self.assertIsNotNone(self.menu())

    def test_saving_the_data_downloads_the_run_s_counts_for_a_spreadsheet(self):
        from selenium.webdriver.common.keys import Keys
        self.page.run("100")
        self.browser.element("Button5").click()
        self.keys(Keys.TAB)
        self.shift_f10()
        self.assertEqual(self.wait_for_menu()["items"], [[SAVE_DATA, False]])
        self.keys(Keys.ENTER)
        path = pathlib.Path(self.downloads, FILE_NAME)
        self.browser.wait_until(path.exists, what="the download")
        self.assertEqual(path.read_bytes(), expected_file(100))
        self.assertEqual(self.active(), "BoiteDessin")
        self.assertEqual(self.page.text("Edit9"), "100")


def main():
    page_test.PAGE = browser.page_from_command_line(__doc__)
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])


if __name__ == "__main__":
    main()
