"""The chart's views in the program's page (quildra.html), in Chromium, as a person uses them: the
view's buttons kept at the right end of the chart's part in view while the client area scrolls;
« Vue d'ensemble » fitting the whole run into the visible width, with curves across it and no
scrolling sideways; the focused chart's keys; Ctrl + wheel and two fingers zooming around the
pointer, the toss under it staying there, the page's own zoom left alone elsewhere; the views in
the chart's menu, the logarithmic scale heard as a switch; the funnel growing while a run goes;
the chart taking the focus with the buttons in sight; a button that would do nothing disabled; the
live frames, which draw only their new columns, showing the chart a repaint draws whole and
measuring none of the texts outside those columns.

Usage: page_chart_view_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import re

import browser
import quildra_page_test as page_test

VIEW_BUTTONS = page_test.VIEW_BUTTONS

# Each column of the chart's canvas above the toss axis' band, as one text of its pixels.
COLUMNS = """
const canvas = document.querySelector('#BoiteDessin canvas');
const w = canvas.width, top = 30, bottom = Math.min(canvas.height, 540);
const data = canvas.getContext('2d').getImageData(0, 0, w, bottom).data;
const columns = [];
for (let x = 0; x < w; ++x) {
  const column = [];
  for (let y = top; y < bottom; ++y) {
    const i = 4 * (y * w + x);
    column.push(data[i], data[i + 1], data[i + 2]);
  }
  columns.push(column.join(','));
}
return columns;
"""

# From now on, counts the texts the page measures, by text, in window.measuredTexts.
COUNT_MEASURED_TEXTS = """
window.measuredTexts = {};
if (!window.countingMeasuredTexts) {
  window.countingMeasuredTexts = true;
  const measure = CanvasRenderingContext2D.prototype.measureText;
  CanvasRenderingContext2D.prototype.measureText = function (text) {
    window.measuredTexts[text] = (window.measuredTexts[text] || 0) + 1;
    return measure.call(this, text);
  };
}
"""
# The ordinates' texts, at the chart's left.
ORDINATE_TEXTS = ("100%", "50%", "0%")
CHART_PICTURE = "return document.querySelector('#BoiteDessin canvas').toDataURL('image/png')"


def curve_columns(columns, empty):
    """How many columns show the run: they differ from the chart without curves, `empty` (its
    frame, grid and texts): a coin's curve, or the interval's, which lie on one another at 50 %
    after many tosses."""
    return sum(1 for x, column in enumerate(columns) if x >= len(empty) or column != empty[x])


def tosses_in(hint):
    """The tosses a hint names: « Lancers a à b : … » or « Lancer a : … »."""
    digits = lambda text: int(re.sub(r"\D", "", text))
    m = re.search(r"Lancers ([\d\s\u00a0\u202f]+) à ([\d\s\u00a0\u202f]+)", hint)
    if m:
        return digits(m.group(1)), digits(m.group(2))
    m = re.search(r"[Ll]ancer (\d+)", hint)
    assert m, f"no toss in the hint « {hint} »"
    return int(m.group(1)), int(m.group(1))


class ChartViewTest(page_test.PageTest):
    def press(self, id):
        self.browser.element(id).click()
        self.page.settle()

    def rect(self, id):
        return self.browser.script("return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()",
                                   id)

    def scroll_range(self):
        return self.page.client("return client.scrollWidth - client.clientWidth")

    def chart_fits(self):
        """Whether the whole chart lies in the client area's view (the window's caption over it,
        wider than the window of the page, may still scroll a little)."""
        client = self.page.client("return client.getBoundingClientRect().toJSON()")
        chart = self.rect("BoiteDessin")
        return chart["left"] >= client["left"] and chart["right"] <= client["right"]

    def chart_width(self):
        return self.page.width("BoiteDessin")

    def hint_at(self, x):
        """The tosses the hint names at the chart's abscissa x in the client area's view."""
        chart, client = self.rect("BoiteDessin"), self.page.client("return client.getBoundingClientRect().toJSON()")
        self.page.point_at_chart(x - (chart["left"] - client["left"]), 300)
        return tosses_in(self.browser.wait_until(self.page.hint, what="the chart's hint"))

    def curves(self):
        return self.browser.script(COLUMNS)

    def wheel(self, x, y, delta_y, ctrl):
        """A turn of the mouse wheel at the chart's point (x, y), with Ctrl or without."""
        left, top = self.rect("BoiteDessin")["left"], self.rect("BoiteDessin")["top"]
        self.browser.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mouseWheel", "x": left + x, "y": top + y, "deltaX": 0, "deltaY": delta_y,
            "modifiers": 2 if ctrl else 0})
        self.page.settle()

    def test_the_buttons_are_named_and_stay_at_the_right_end_of_the_chart_in_view_while_it_scrolls(self):
        self.page.run("1000")
        client = self.page.client("return client.getBoundingClientRect().toJSON()")
        chart = self.rect("BoiteDessin")
        places = {id: self.rect(id) for id in VIEW_BUTTONS}
        lefts = [places[id]["left"] for id in VIEW_BUTTONS]
        self.assertEqual(lefts, sorted(lefts))
        last = places["BoutonZoomArriere"]
        self.assertTrue(client["right"] - 30 <= last["right"] <= client["right"], (last, client))
        self.assertLessEqual(places["BoutonVueEnsemble"]["bottom"], chart["top"])
        nodes = self.browser.accessibility_tree()
        for id, name in VIEW_BUTTONS.items():
            self.assertIn({"role": "button", "name": name}, nodes)
        for left in (3000, 9000, 0):
            self.page.scroll_bar_to(left)
            self.page.settle()
            for id in VIEW_BUTTONS:
                with self.subTest(id=id, left=left):
                    now = self.rect(id)
                    self.assertEqual((now["left"], now["top"]), (places[id]["left"], places[id]["top"]))

    def test_the_overview_fits_the_whole_run_without_scrolling_and_shows_curves_across_it(self):
        self.press("BoutonVueEnsemble")
        empty = self.curves()
        self.press("BoutonTailleReelle")
        self.page.run("100000")
        self.assertGreater(self.scroll_range(), 0)
        self.press("BoutonVueEnsemble")
        self.assertTrue(self.chart_fits())
        black = self.curves()
        self.assertGreater(curve_columns(black, empty), len(black) * 9 // 10)
        # Its sentence is heard.
        self.assertTrue(self.page.chart_description().startswith("Vue d'ensemble de 100000 lancers : "),
                        self.page.chart_description())
        self.press("BoutonTailleReelle")
        self.assertEqual(self.chart_width(), 10 * 100000)

    def test_the_focused_chart_s_keys_move_and_zoom_the_view(self):
        from selenium.webdriver.common.keys import Keys
        self.page.run("10000")
        self.focus_chart()
        scroll_left = lambda: self.page.client("return client.scrollLeft")
        self.page.keys(Keys.END)
        self.page.settle()
        self.assertEqual(scroll_left(), self.scroll_range())
        self.page.keys(Keys.HOME)
        self.page.settle()
        self.assertEqual(scroll_left(), 0)
        self.page.keys(Keys.ARROW_RIGHT)
        self.page.settle()
        step = scroll_left()
        self.assertGreater(step, 0)
        self.page.keys(Keys.PAGE_DOWN)
        self.page.settle()
        self.assertGreater(scroll_left(), 5 * step)
        real = self.chart_width()
        self.page.keys("-")
        self.page.settle()
        out = self.chart_width()
        self.assertLess(out, real)
        self.page.keys("+")
        self.page.settle()
        self.assertGreater(self.chart_width(), out)
        for _ in range(20):
            self.page.keys("-")
        self.page.settle()
        self.assertTrue(self.chart_fits())

    def test_ctrl_wheel_and_two_fingers_zoom_around_the_pointer_and_the_wheel_alone_scrolls(self):
        self.page.run("100000")
        self.press("BoutonVueEnsemble")
        first, last = self.hint_at(400)
        for _ in range(3):
            chart, client = self.rect("BoiteDessin"), self.page.client(
                "return client.getBoundingClientRect().toJSON()")
            self.wheel(400 - (chart["left"] - client["left"]), 300, -100, ctrl=True)
        self.assertFalse(self.chart_fits())
        a, b = self.hint_at(400)
        slack = last - first + 1
        self.assertTrue(first - slack <= a <= b <= last + slack, ((first, last), (a, b)))
        self.assertLess(b - a, last - first)
        # The page's own zoom stays as it was: the wheel with Ctrl reached the chart only.
        self.assertEqual(self.browser.script("return visualViewport.scale"), 1)
        # The wheel alone scrolls the client area and zooms nothing.
        width = self.chart_width()
        self.wheel(400, 300, 100, ctrl=False)
        self.assertEqual(self.chart_width(), width)

        # Two fingers spreading apart on a touch screen zoom in between them.
        self.press("BoutonVueEnsemble")
        overview = self.chart_width()
        chart = self.rect("BoiteDessin")
        x, y = chart["left"] + 300, chart["top"] + 300
        cdp = self.browser.driver.execute_cdp_cmd
        touch = lambda kind, spread: cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x - spread, "y": y, "id": 1}, {"x": x + spread, "y": y, "id": 2}] if kind != "touchEnd" else []})
        touch("touchStart", 20)
        for spread in range(30, 200, 10):
            touch("touchMove", spread)
        touch("touchEnd", 0)
        self.page.settle()
        self.assertGreater(self.chart_width(), overview)
        self.assertEqual(self.browser.script("return visualViewport.scale"), 1)

    def test_the_views_are_in_the_chart_s_menu_and_the_logarithmic_scale_is_heard_as_a_switch(self):
        from selenium.webdriver.common.keys import Keys
        self.page.run("1000")
        pressed = lambda: self.browser.script(
            "return document.getElementById('BoutonLogarithme').getAttribute('aria-pressed')")
        self.assertEqual(pressed(), "false")
        self.focus_chart()
        self.page.shift_f10()
        menu = self.browser.wait_until(lambda: self.browser.script(
            "const m = document.querySelector('.quildra-menu'); return m && Array.from("
            "m.querySelectorAll('[role^=menuitem]'), (i) => [i.getAttribute('role'), i.firstChild.textContent,"
            " i.getAttribute('aria-disabled') === 'true', i.getAttribute('aria-checked')])"), what="the menu")
        self.assertEqual([item[1] for item in menu[3:]], list(VIEW_BUTTONS.values()))
        self.assertEqual(menu[5][0], "menuitemcheckbox")
        self.assertEqual(menu[5][3], "false")
        self.assertTrue(menu[4][2], "« Taille réelle » does nothing at the real size")
        # Chosen from the keyboard, the switch is on: the menu checks it, its button shows pressed.
        self.page.keys(*[Keys.ARROW_DOWN] * 5, Keys.ENTER)
        self.page.settle()
        self.assertEqual(pressed(), "true")
        self.page.shift_f10()
        checked = self.browser.wait_until(lambda: self.browser.script(
            "const i = document.querySelectorAll('.quildra-menu [role^=menuitem]')[5];"
            "return i && i.getAttribute('aria-checked')"), what="the menu")
        self.assertEqual(checked, "true")
        self.page.keys(Keys.ESCAPE)
        self.assertTrue(self.page.chart_description().startswith(
            "Vue d'ensemble de 1000 lancers, échelle logarithmique : "), self.page.chart_description())
        nodes = self.browser.accessibility_tree()
        self.assertIn({"role": "button", "name": "Échelle logarithmique"}, nodes)
        self.press("BoutonLogarithme")
        self.assertEqual(pressed(), "false")

    def in_sight(self, id):
        """Whether the whole element lies in the client area's view."""
        view = self.page.client("const r = client.getBoundingClientRect();"
                                "return {left: r.left + client.clientLeft, top: r.top + client.clientTop,"
                                " right: r.left + client.clientLeft + client.clientWidth,"
                                " bottom: r.top + client.clientTop + client.clientHeight}")
        r = self.rect(id)
        return (view["left"] <= r["left"] and r["right"] <= view["right"] and view["top"] <= r["top"]
                and r["bottom"] <= view["bottom"])

    def test_the_chart_taking_the_focus_keeps_the_view_s_buttons_in_sight_and_tab_reaches_them(self):
        from selenium.webdriver.common.keys import Keys
        self.page.run("1000")
        self.focus_chart()
        self.page.settle()
        chart, client = self.rect("BoiteDessin"), self.page.client("return client.getBoundingClientRect().toJSON()")
        self.assertGreaterEqual(chart["top"], client["top"])
        for id in VIEW_BUTTONS:
            self.assertTrue(self.in_sight(id), id)
        # At the real size « Taille réelle » and « Zoom avant » would do nothing: Tab passes them by.
        for id in ("BoutonVueEnsemble", "BoutonLogarithme", "BoutonZoomArriere", "Edit1"):
            self.page.keys(Keys.TAB)
            self.page.settle()
            self.assertEqual(self.page.active(), id)
            self.assertTrue(self.in_sight(id), id)

    def darkest_caption(self, id):
        """The darkest pixel of a button's caption on the screen, as the sum of its channels."""
        r = self.rect(id)
        pixels = self.browser.screen_pixels(r["left"] + 4, r["top"] + 4, r["width"] - 8, r["height"] - 8)
        return min(sum(p) for p in pixels)

    def disabled_buttons_heard(self):
        """The names of the buttons that the accessibility tree says are unavailable."""
        tree = self.browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        return sorted(node["name"]["value"] for node in tree["nodes"]
                      if not node.get("ignored") and node.get("role", {}).get("value") == "button"
                      and any(p["name"] == "disabled" and p["value"]["value"] for p in node.get("properties", [])))

    def test_a_button_that_would_do_nothing_is_disabled_greyed_and_does_nothing(self):
        from selenium.webdriver.common.keys import Keys
        self.page.run("1000")
        disabled = lambda: self.browser.script(
            "return Array.from(document.querySelectorAll('.quildra-button:disabled'), (e) => e.id).sort()")
        # At the real size.
        self.assertEqual(disabled(), ["BoutonTailleReelle", "BoutonZoomAvant"])
        self.assertEqual(self.disabled_buttons_heard(), ["Taille réelle", "Zoom avant"])
        for id in ("BoutonTailleReelle", "BoutonZoomAvant"):
            self.assertGreaterEqual(self.darkest_caption(id), 3 * 100, f"{id} shows greyed")
        for id in ("BoutonVueEnsemble", "BoutonLogarithme", "BoutonZoomArriere"):
            self.assertLessEqual(self.darkest_caption(id), 3 * 40, f"{id} shows black")
        # A click as a person makes it, and + on the focused chart: nothing happens.
        r = self.rect("BoutonZoomAvant")
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": r["left"] + r["width"] / 2, "y": r["top"] + r["height"] / 2,
                "button": "left", "clickCount": 1})
        self.page.settle()
        self.focus_chart()
        self.page.keys("+")
        self.page.settle()
        self.assertEqual(self.chart_width(), 10 * 1000)
        # « Vue d'ensemble » pressed from the keyboard has nothing more to do: the focus goes on
        # to « Taille réelle », which now has.
        self.page.keys(Keys.TAB)
        self.assertEqual(self.page.active(), "BoutonVueEnsemble")
        self.page.keys(Keys.ENTER)
        self.page.settle()
        self.assertTrue(self.chart_fits())
        self.assertEqual(disabled(), ["BoutonVueEnsemble", "BoutonZoomArriere"])
        self.assertEqual(self.page.active(), "BoutonTailleReelle")
        self.assertTrue(self.in_sight("BoutonTailleReelle"))
        self.assertLessEqual(self.darkest_caption("BoutonTailleReelle"), 3 * 40)

    def test_the_funnel_grows_on_the_screen_while_a_run_goes_in_the_overview(self):
        self.press("BoutonVueEnsemble")
        empty = self.curves()
        self.page.start_paced_run(200)
        early = curve_columns(self.curves(), empty)
        self.browser.wait_until(lambda: int(self.page.text("Edit9") or 0) > 1200, what="more tosses")
        later = curve_columns(self.curves(), empty)
        self.assertLess(int(self.page.text("Edit9")), 3000, "the run is still going")
        self.assertGreater(early, 0)
        self.assertGreater(later, early)
        self.page.click("Button2")
        self.page.settle()

    def chart_during_a_paced_run(self, tosses, before=None):
        """The chart's canvas while a run of 3,000 tosses 600 ms apart on the logarithmic scale
        rests after its toss `tosses`, in a fresh page (the generator as at the program's start):
        a live frame for each toss. With `before`, called while the run rests after the toss
        before."""
        self.page.open(browser.PAGE.as_uri())
        self.press("BoutonLogarithme")
        self.page.type_into("Edit1", "3000")
        self.page.type_into("Edit2", "600")
        self.page.click("Button1")
        if before:
            self.browser.wait_until(lambda: self.page.text("Edit9") == str(tosses - 1), what="the toss before")
            before()
        self.browser.wait_until(lambda: self.page.text("Edit9") == str(tosses), what=f"{tosses} tosses")
        shown = self.browser.script("return document.querySelector('#BoiteDessin canvas').toDataURL('image/png')")
        self.assertEqual(self.page.text("Edit9"), str(tosses), "the run rested while the chart was read")
        self.page.click("Button2")
        self.page.settle()
        return shown

    def test_the_live_frames_draw_the_chart_a_repaint_draws_whole(self):
        # The frames draw only their new columns; the same run whose chart was drawn whole, by
        # switching the scale off and on, a toss before, shows the same pixels.
        live = self.chart_during_a_paced_run(12)

        def repaint_whole():
            self.browser.script("for (const id of ['BoutonLogarithme', 'BoutonLogarithme'])"
                                " document.getElementById(id).click()")

        whole = self.chart_during_a_paced_run(12, repaint_whole)
        self.assertTrue(live == whole, "the live frames differ from the chart drawn whole")

    def test_the_live_frames_measure_no_text_outside_their_columns(self):
        # On the logarithmic scale each live frame draws the columns of its tosses, far right of
        # the ordinates' texts: the page measured those for the chart drawn whole, and not again.
        self.press("BoutonLogarithme")
        self.page.type_into("Edit1", "3000")
        self.page.type_into("Edit2", "600")
        self.page.click("Button1")
        self.browser.wait_until(lambda: self.page.text("Edit9") == "10", what="10 tosses")
        self.browser.script(COUNT_MEASURED_TEXTS)
        before = self.browser.script(CHART_PICTURE)
        self.browser.wait_until(lambda: self.page.text("Edit9") == "12", what="12 tosses")
        measured = self.browser.script("return window.measuredTexts")
        after = self.browser.script(CHART_PICTURE)
        self.page.click("Button2")
        self.page.settle()
        self.assertNotEqual(after, before, "no live frame drew the new tosses")
        self.assertEqual({text: measured.get(text, 0) for text in ORDINATE_TEXTS},
                         dict.fromkeys(ORDINATE_TEXTS, 0))


if __name__ == "__main__":
    browser.main(__doc__)
