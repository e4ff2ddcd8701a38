"""The window's frame in the program's page (quildra.html), in Chromium, as a person uses it:
the caption bar's buttons and system menu, sizing and moving with a mouse, a pen or a finger,
maximised, minimised, closed and started again, and the chart at a new pixel ratio.

Usage: page_frame_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import browser
import quildra_page_test as page_test

PAGE_WIDTH, PAGE_HEIGHT = 1280, 900  # the page's viewport, a little more than the browser window's
MIN_WIDTH, MIN_HEIGHT = 200, 64  # the smallest frame
MINIMISED_HEIGHT = 38  # the caption bar and the frame's edges


class FramePage(page_test.QuildraPage):
    def rect(self):
        """The frame's place and size on the page: [left, top, width, height]."""
        return self.browser.script(
            "const r = document.getElementById('Form1').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height]")

    def button_names(self):
        return self.browser.script(
            "return Array.from(document.querySelectorAll('#Form1 .quildra-caption button'),"
            " (b) => b.getAttribute('aria-label'))")

    def caption_button(self, name):
        return self.browser.driver.find_element(
            "css selector", f'#Form1 .quildra-caption button[aria-label="{name}"]')

    def press(self, name):
        self.caption_button(name).click()

    def viewport(self, width, height, ratio=1):
        """Gives the page a viewport of width × height CSS pixels, `ratio` device pixels to one,
        as another browser window or screen would, and waits until the page has followed.
        (Chromium tells the page of a new ratio only when it begins or ends such a viewport.)"""
        self.browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        self.follow_viewport([width, height, ratio])

    def own_viewport(self):
        """Gives the page back the browser window's own viewport, as wide as PAGE_WIDTH."""
        self.browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.follow_viewport([PAGE_WIDTH, 1])

    def follow_viewport(self, expected):
        """Waits for the viewport's width, height (when `expected` has three numbers) and ratio."""
        self.browser.wait_until(
            lambda: self.browser.script(
                "const root = document.documentElement;"
                "const all = [root.clientWidth, root.clientHeight, devicePixelRatio];"
                "return arguments[0] === 3 ? all : [all[0], all[2]]", len(expected)) == expected,
            what=f"a viewport of {expected}")
        # The page hears of it by the next frame.
        self.browser.driver.execute_async_script(
            "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));")

    def drag(self, x, y, moves, kind="mouse"):
        """Presses a pointer of `kind` (mouse, pen, touch) at (x, y) of the page, moves it by each
        (dx, dy) of `moves` in turn, as fast as the browser takes them, and lifts it. The pointer
        may leave the page."""
        cdp = self.browser.driver.execute_cdp_cmd
        points = [(x, y)]
        for dx, dy in moves:
            x, y = x + dx, y + dy
            points.append((x, y))
        if kind == "touch":
            for type, (px, py) in zip(["touchStart"] + ["touchMove"] * len(moves), points):
                cdp("Input.dispatchTouchEvent", {"type": type, "touchPoints": [{"x": px, "y": py}]})
            cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            return
        pressed = {"button": "left", "buttons": 1, "clickCount": 1, "pointerType": kind}
        steps = ["mousePressed"] + ["mouseMoved"] * len(moves) + ["mouseReleased"]
        for type, (px, py) in zip(steps, points + points[-1:]):
            cdp("Input.dispatchMouseEvent", {"type": type, "x": px, "y": py, **pressed})

    def drag_corner(self, dx, dy, kind="mouse"):
        """Drags the frame's bottom right corner, 3 pixels inside it, by (dx, dy)."""
        left, top, width, height = self.rect()
        self.drag(left + width - 3, top + height - 3, [(dx / 2, dy / 2), (dx / 2, dy / 2)], kind)

    def drag_bar(self, dx, dy):
        """Drags the caption bar by its caption."""
        left, top, _, _ = self.rect()
        self.drag(left + 60, top + 15, [(dx, dy)])

    def client_bars(self):
        """Whether the client area shows its vertical and its horizontal scroll bar."""
        return self.client(
            "return [client.offsetWidth > client.clientWidth, client.offsetHeight > client.clientHeight]")

    def view_rect(self):
        """The visible part of the window's client area on the page: [left, top, right, bottom]."""
        return self.client(
            "const r = client.getBoundingClientRect(), root = document.documentElement;"
            "return [Math.max(r.left + client.clientLeft, 0), Math.max(r.top + client.clientTop, 0),"
            " Math.min(r.left + client.clientLeft + client.clientWidth, root.clientWidth),"
            " Math.min(r.top + client.clientTop + client.clientHeight, root.clientHeight)]")

    def chart_view(self):
        """The part of the chart in view on the page: [left, top, right, bottom]."""
        box = self.browser.script(
            "const r = document.getElementById('BoiteDessin').getBoundingClientRect();"
            "return [r.left, r.top, r.right, r.bottom]")
        view = self.view_rect()
        return [max(box[0], view[0]), max(box[1], view[1]), min(box[2], view[2]), min(box[3], view[3])]

    def move_mouse(self, x, y):
        """Moves the mouse to the page's point (x, y), and waits for the program to follow."""
        self.browser.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        self.settle()

    def hint_rect(self):
        """The chart's hint on the page, [left, top, right, bottom], None while none shows."""
        return self.browser.script(
            "const h = document.querySelector('[role=tooltip]');"
            "if (!h || h.hidden || getComputedStyle(h).visibility !== 'visible') return null;"
            "const r = h.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]")


class FrameTest(page_test.PageTest):
    browser_options = {"width": PAGE_WIDTH, "height": PAGE_HEIGHT}
    page_kind = FramePage

    def setUp(self):
        self.browser.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.open_at_top_left()
        self.page.viewport(PAGE_WIDTH, PAGE_HEIGHT)

    def open_at_top_left(self):
        """Opens the page, and moves its window from the middle, where it opens, to the page's top
        left corner: the drags start from a known place."""
        self.page.open(browser.PAGE.as_uri())
        self.page.drag_bar(-5000, -5000)
        self.assertEqual(self.page.rect(), [0, 0, 853, 608])


class OpeningTest(FrameTest):
    def setUp(self):
        self.browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_the_window_opens_centred_when_the_page_holds_it_and_maximised_otherwise(self):
        page = self.page
        cases = [((1920, 1080), [533, 236, 853, 608], "normal"), ((1366, 768), [256, 80, 853, 608], "normal"),
                 ((853, 608), [0, 0, 853, 608], "normal"), ((852, 1180), [0, 0, 852, 1180], "maximised"),
                 ((820, 1180), [0, 0, 820, 1180], "maximised"), ((390, 844), [0, 0, 390, 844], "maximised")]
        for (width, height), rect, state in cases:
            with self.subTest(page=(width, height)):
                self.browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
                page.open(browser.PAGE.as_uri())
                self.assertEqual(page.rect(), rect)
                self.assertEqual(self.browser.script("return document.getElementById('Form1').dataset.state"), state)
        # Restored, the phone's window takes the page's width, at the top, and is moved and sized
        # as any other.
        page.press("Restaurer")
        self.assertEqual(page.rect(), [0, (844 - 608) // 2, 390, 608])
        page.drag_bar(0, -100)
        page.drag_corner(-100, 0)
        self.assertEqual(page.rect(), [0, 18, 290, 608])


class CaptionBarTest(FrameTest):
    def test_the_bar_shows_icon_caption_and_three_buttons_outside_the_keyboard_order(self):
        page = self.page
        self.assertEqual(page.button_names(), ["Réduire", "Agrandir", "Fermer"])
        places = self.browser.script(
            "const bar = document.querySelector('#Form1 .quildra-caption');"
            "return Array.from(bar.querySelectorAll('img, h1, button'),"
            " (e) => [e.tagName, e.getBoundingClientRect().left, e.tabIndex])")
        self.assertEqual([tag for tag, _, _ in places], ["IMG", "H1", "BUTTON", "BUTTON", "BUTTON"])
        self.assertEqual([left for _, left, _ in places], sorted(left for _, left, _ in places))
        self.assertEqual([index for tag, _, index in places if tag == "BUTTON"], [-1, -1, -1])
        self.assertGreater(places[2][1], 853 - 100, "the buttons stand at the bar's right")
        nodes = self.browser.accessibility_tree()
        for name in ("Réduire", "Agrandir", "Fermer"):
            self.assertIn({"role": "button", "name": name}, nodes)

    def test_the_buttons_leave_the_keyboard_focus_where_it_is(self):
        from selenium.webdriver.common.keys import Keys
        page = self.page
        page.click("Edit2")
        for name in ("Agrandir", "Restaurer", "Réduire", "Restaurer"):
            page.press(name)
            if name != "Réduire":  # a minimised window's fields are out of sight
                self.assertEqual(page.active(), "Edit2", name)
        self.browser.element("Edit2").send_keys(Keys.TAB)
        self.assertEqual(page.active(), "Button1")

    def test_a_double_click_on_the_bar_maximises_and_restores(self):
        from selenium.webdriver.common.action_chains import ActionChains
        page = self.page
        caption = self.browser.driver.find_element("css selector", "#Form1 h1")
        ActionChains(self.browser.driver).double_click(caption).perform()
        self.assertEqual(page.rect(), [0, 0, PAGE_WIDTH, PAGE_HEIGHT])
        ActionChains(self.browser.driver).double_click(caption).perform()
        self.assertEqual(page.rect(), [0, 0, 853, 608])

    def menu(self):
        return self.browser.script(
            "const menu = document.querySelector('#Form1 [role=menu]');"
            "return menu.hidden ? null : Array.from(menu.children,"
            " (i) => [i.textContent, i.getAttribute('aria-disabled') === 'true', i === document.activeElement])")

    def test_the_icon_and_alt_space_open_the_system_menu(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        page = self.page
        keys = ActionChains(self.browser.driver)
        self.browser.driver.find_element("css selector", "#Form1 .quildra-caption img").click()
        self.assertEqual(self.menu(), [["Restaurer", True, False], ["Réduire", False, True],
                                       ["Agrandir", False, False], ["Fermer", False, False]])
        keys.send_keys(Keys.ESCAPE).perform()
        self.assertIsNone(self.menu())
        self.assertEqual(page.active(), "Edit1", "the focus comes back")
        # Alt+Space, Down, Enter: Agrandir.
        keys.key_down(Keys.ALT).send_keys(Keys.SPACE).key_up(Keys.ALT).perform()
        self.assertEqual([selected for _, _, selected in self.menu()], [False, True, False, False])
        ActionChains(self.browser.driver).send_keys(Keys.DOWN, Keys.ENTER).perform()
        self.assertIsNone(self.menu())
        self.assertEqual(page.rect(), [0, 0, PAGE_WIDTH, PAGE_HEIGHT])
        # Maximised, Restaurer is offered and Agrandir is not; a click chooses.
        ActionChains(self.browser.driver).key_down(Keys.ALT).send_keys(Keys.SPACE).key_up(Keys.ALT).perform()
        self.assertEqual([disabled for _, disabled, _ in self.menu()], [False, False, True, False])
        self.browser.driver.find_element("xpath", "//li[@role='menuitem'][.='Restaurer']").click()
        self.assertEqual(page.rect(), [0, 0, 853, 608])
        # A click elsewhere closes the menu and does nothing else.
        self.browser.driver.find_element("css selector", "#Form1 .quildra-caption img").click()
        page.click("Edit7")
        self.assertIsNone(self.menu())
        self.assertEqual(page.rect(), [0, 0, 853, 608])


class SizingTest(FrameTest):
    def test_a_corner_drag_by_200_and_100_gives_1053_by_708_with_any_pointer(self):
        for kind in ("mouse", "pen", "touch"):
            with self.subTest(kind=kind):
                self.open_at_top_left()
                self.page.drag_corner(200, 100, kind)
                self.assertEqual(self.page.rect(), [0, 0, 1053, 708])

    def test_each_edge_takes_a_drag_from_the_frame_s_four_outer_pixels(self):
        page = self.page
        page.drag_bar(100, 100)
        self.assertEqual(page.rect(), [100, 100, 853, 608])
        # Each edge pressed 1 and 4 pixels inside the frame, and dragged outwards by 10, then
        # 30 pixels: the frame grows on that side only.
        cases = [("w", lambda r, d: (r[0] + d, r[1] + r[3] / 2), (-1, 0), lambda d: [-d, 0, d, 0]),
                 ("n", lambda r, d: (r[0] + r[2] / 2, r[1] + d), (0, -1), lambda d: [0, -d, 0, d]),
                 ("e", lambda r, d: (r[0] + r[2] - d, r[1] + r[3] / 2), (1, 0), lambda d: [0, 0, d, 0]),
                 ("s", lambda r, d: (r[0] + r[2] / 2, r[1] + r[3] - d), (0, 1), lambda d: [0, 0, 0, d])]
        for edge, point, (sx, sy), growth in cases:
            for depth, distance in ((1, 10), (4, 30)):
                with self.subTest(edge=edge, depth=depth):
                    before = page.rect()
                    x, y = point(before, depth)
                    # Inside the frame: the drag starts on its edge, not outside it.
                    x, y = x - 0.5 * sx, y - 0.5 * sy
                    page.drag(x, y, [(sx * distance, sy * distance)])
                    self.assertEqual(page.rect(), [b + g for b, g in zip(before, growth(distance))])

    def test_the_bottom_right_grip_is_twelve_pixels_square(self):
        edges = self.browser.script(
            "const r = document.getElementById('Form1').getBoundingClientRect();"
            "return [[1, 1], [11.5, 11.5], [11.5, 1], [1, 11.5]].map(([dx, dy]) => {"
            "  const e = document.elementFromPoint(r.right - dx, r.bottom - dy);"
            "  return e.dataset.edge || null; })")
        self.assertEqual(edges, ["se", "se", "se", "se"])

    def test_the_scroll_bars_follow_the_frame_s_size(self):
        page = self.page
        self.assertEqual(page.client_bars(), [True, True])
        page.drag_corner(400, 300)  # the client area holds the whole content
        self.assertEqual(page.client_bars(), [False, False])
        page.drag_corner(-500, -400)
        self.assertEqual(page.client_bars(), [True, True])
        self.assertEqual(page.client(
            "client.scrollTo(1e6, 1e6); return [client.scrollLeft + client.clientWidth,"
            " client.scrollTop + client.clientHeight]"), [13 + 1000, 253 + 600])

    def test_the_bar_moves_the_window_which_stays_whole_within_the_page(self):
        page = self.page
        cases = [((150, 80), [150, 80]), ((-5000, 40), [0, 120]), ((5000, 5000), [PAGE_WIDTH - 853, PAGE_HEIGHT - 608]),
                 ((-5000, -5000), [0, 0])]
        for (dx, dy), place in cases:
            with self.subTest(by=(dx, dy)):
                page.drag_bar(dx, dy)
                self.assertEqual(page.rect(), place + [853, 608])

    def test_drags_past_the_page_s_edges_stop_at_them_and_at_the_smallest_size(self):
        page = self.page
        page.drag_bar(100, 100)
        page.drag_corner(5000, 5000)
        self.assertEqual(page.rect(), [100, 100, PAGE_WIDTH - 100, PAGE_HEIGHT - 100])
        page.drag_corner(-5000, -5000)
        self.assertEqual(page.rect(), [100, 100, MIN_WIDTH, MIN_HEIGHT])
        self.assertEqual(page.button_names(), ["Réduire", "Agrandir", "Fermer"])
        buttons = self.browser.script(
            "const r = document.getElementById('Form1').getBoundingClientRect();"
            "return Array.from(document.querySelectorAll('#Form1 .quildra-caption button'),"
            " (b) => { const s = b.getBoundingClientRect(); return s.left >= r.left && s.right <= r.right"
            " && document.elementFromPoint(s.left + s.width / 2, s.top + s.height / 2).closest('button') === b; })")
        self.assertEqual(buttons, [True, True, True], "every button in view and pressable at the smallest size")
        left, top, _, _ = page.rect()
        page.drag(left + 2, top + 2, [(-5000, -5000)])  # the top left corner, past the page's
        self.assertEqual(page.rect(), [0, 0, 100 + MIN_WIDTH, 100 + MIN_HEIGHT])

    def test_a_fast_drag_loses_no_move_and_a_second_pointer_does_not_take_over(self):
        page = self.page
        # Fifty moves at once, back and forth, ending 200 and 100 pixels away.
        moves = [(40, 20), (-36, -18)] * 25 + [(100, 50)]
        left, top, width, height = page.rect()
        page.drag(left + width - 3, top + height - 3, moves, "touch")
        self.assertEqual(page.rect(), [0, 0, 1053, 708])
        # A second finger on the bar while the first sizes the window moves nothing.
        left, top, width, height = page.rect()
        first, second = (left + width - 3, top + height - 3), (left + 60, top + 15)
        for type, points in (("touchStart", [first]), ("touchStart", [first, second]),
                             ("touchMove", [first, (second[0] + 300, second[1] + 300)]),
                             ("touchMove", [(first[0] - 53, first[1] - 8), (second[0] + 300, second[1] + 300)]),
                             ("touchEnd", [])):
            self.browser.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": type, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})
        self.assertEqual(page.rect(), [0, 0, 1000, 700])


class WindowStateTest(FrameTest):
    def test_maximised_the_frame_fills_the_page_and_follows_it_and_restore_gives_back_its_place(self):
        page = self.page
        page.drag_bar(30, 20)
        page.drag_corner(-53, -8)
        before = page.rect()
        self.assertEqual(before, [30, 20, 800, 600])
        page.press("Agrandir")
        self.assertEqual(page.button_names(), ["Réduire", "Restaurer", "Fermer"])
        self.assertEqual(page.rect(), [0, 0, PAGE_WIDTH, PAGE_HEIGHT])
        self.assertEqual(page.client_bars(), [False, False], "the whole content in view")
        for width, height in ((1000, 700), (700, 1000), (PAGE_WIDTH, PAGE_HEIGHT)):
            with self.subTest(viewport=(width, height)):
                page.viewport(width, height)
                self.assertEqual(page.rect(), [0, 0, width, height])
        # A maximised frame is neither moved nor sized.
        page.drag_bar(100, 100)
        page.drag(PAGE_WIDTH - 2, PAGE_HEIGHT - 2, [(-300, -300)])
        self.assertEqual(page.rect(), [0, 0, PAGE_WIDTH, PAGE_HEIGHT])
        page.press("Restaurer")
        self.assertEqual(page.button_names(), ["Réduire", "Agrandir", "Fermer"])
        self.assertEqual(page.rect(), before)

    def test_minimised_only_the_bar_stays_at_the_bottom_left_while_the_run_goes_on(self):
        page = self.page
        page.press("Agrandir")
        page.start_paced_run(10)
        page.press("Réduire")
        self.assertEqual(page.rect(), [0, PAGE_HEIGHT - MINIMISED_HEIGHT, MIN_WIDTH, MINIMISED_HEIGHT])
        self.assertEqual(page.button_names(), ["Restaurer", "Agrandir", "Fermer"])
        self.assertFalse(self.browser.script("return document.getElementById('Edit1').checkVisibility()"))
        tosses = int(page.text("Edit9"))
        self.browser.wait_until(lambda: int(page.text("Edit9")) > tosses + 20, what="the run going on")
        page.viewport(1000, 700)
        self.assertEqual(page.rect(), [0, 700 - MINIMISED_HEIGHT, MIN_WIDTH, MINIMISED_HEIGHT])
        # Restored, it comes back maximised, as it was.
        page.press("Restaurer")
        self.assertEqual(page.rect(), [0, 0, 1000, 700])
        page.click("Button2")
        page.settle()
        self.assertEqual(page.box_pixel(600, 222), page_test.RED, "the run's chart")
        page.press("Restaurer")
        self.assertEqual(page.rect(), [0, 0, 853, 608])

    def test_a_page_made_one_pixel_small_and_large_again_gives_the_window_back(self):
        page = self.page
        page.drag_bar(40, 30)
        before = page.rect()
        page.viewport(1, 1)
        self.assertEqual(page.rect(), [0, 0, MIN_WIDTH, MIN_HEIGHT])
        page.viewport(PAGE_WIDTH, PAGE_HEIGHT)
        self.assertEqual(page.rect(), before)
        page.run("100")
        self.assertEqual((page.text("Edit3"), page.text("Edit5")), ("54", "46"))

    def test_a_phone_s_viewport_reaches_every_control_by_scrolling(self):
        page = self.page
        page.viewport(390, 844)
        self.assertEqual(page.rect(), [0, 0, 390, 608])
        for id in ("Button2", "Label11", "Button5", "Edit8"):
            with self.subTest(id=id):
                inside = page.client(
                    "const e = document.getElementById(arguments[0]);"
                    "e.scrollIntoView({block: 'nearest', inline: 'nearest'});"
                    "const c = client.getBoundingClientRect(), r = e.getBoundingClientRect();"
                    "return r.left >= c.left && r.top >= c.top && r.right <= c.left + client.clientWidth"
                    " && r.bottom <= c.top + client.clientHeight && r.right <= 390", id)
                self.assertTrue(inside)


class HintTest(FrameTest):
    """The chart's hint is whole inside the visible part of the window wherever the pointer
    rests, on every screen, and as large as the window's font."""

    def assert_whole_at_the_chart_s_corners(self):
        page = self.page
        left, top, right, bottom = page.chart_view()
        # Inside the corners; left of the first toss the chart has no reading.
        for x, y in ((left + 12, top + 2), (right - 2, top + 2), (left + 12, bottom - 2), (right - 2, bottom - 2)):
            with self.subTest(point=(x, y)):
                page.move_mouse(x, y)
                hint = self.browser.wait_until(page.hint_rect, what="the hint")
                view = page.view_rect()
                self.assertTrue(page.hint().startswith("Lancer "), page.hint())
                self.assertTrue(view[0] <= hint[0] and view[1] <= hint[1] and hint[2] <= view[2]
                                and hint[3] <= view[3], f"the hint {hint} inside the view {view}")
                self.assertFalse(hint[0] <= x < hint[2] and hint[1] <= y < hint[3], "the pointer uncovered")

    def test_the_hint_stays_whole_at_the_corners_of_the_chart_in_view(self):
        self.page.run("100")
        self.assert_whole_at_the_chart_s_corners()
        self.page.press("Agrandir")
        self.assert_whole_at_the_chart_s_corners()

    def test_the_hint_stays_whole_on_a_phone(self):
        self.page.run("100")
        self.page.viewport(390, 844)
        self.assert_whole_at_the_chart_s_corners()
        self.page.client("client.scrollTo(1e6, 1e6)")
        self.assert_whole_at_the_chart_s_corners()

    def test_the_hint_stays_whole_at_the_far_right_of_the_longest_run(self):
        self.page.run("536870910")
        self.page.scroll_bar_to(10 ** 9, 10 ** 9)
        self.assert_whole_at_the_chart_s_corners()

    def test_the_hint_is_as_large_as_the_window_s_font(self):
        page = self.page
        page.run("100")
        left, top, _, _ = page.chart_view()
        page.move_mouse(left + 300, top + 100)
        self.browser.wait_until(page.hint_rect, what="the hint")
        # The window's font is the chart caption's (Label14's own font is the window's): the
        # hint's text is drawn at least as high, line for line.
        sizes = self.browser.script(
            "return ['[role=tooltip]', '#Label14'].map((selector) => {"
            "  const e = document.querySelector(selector), range = document.createRange();"
            "  range.selectNodeContents(e);"
            "  return [parseFloat(getComputedStyle(e).fontSize), range.getClientRects()[0].height]; })")
        hint, window = sizes
        self.assertGreaterEqual(hint[0], window[0])
        self.assertGreaterEqual(hint[1], window[1])


class TouchEdgesTest(FrameTest):
    """A finger sizes the window by edges as wide as its grips, outside the client area: no grip
    covers the scroll bars; a maximised window has no grips at all."""

    def touch_screen(self):
        self.browser.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.page.open(browser.PAGE.as_uri())
        self.assertTrue(self.browser.script("return matchMedia('(any-pointer: coarse)').matches"))

    def grips_over_the_scroll_bars(self):
        """The grips found at the points of the client area's scroll bars, every 2 pixels along
        them, across their whole thickness."""
        return self.page.client(
            "const r = client.getBoundingClientRect();"
            "const left = r.left + client.clientLeft, top = r.top + client.clientTop;"
            "const right = r.right - client.clientLeft, bottom = r.bottom - client.clientTop;"
            "const inner = left + client.clientWidth, lower = top + client.clientHeight, found = [];"
            "const look = (x, y) => { const e = document.elementFromPoint(x, y);"
            "  if (e && e.dataset.edge) found.push([e.dataset.edge, x, y]); };"
            "for (let y = top; y < bottom; y += 2) for (let x = inner; x < right; x += 1) look(x + 0.25, y + 0.25);"
            "for (let x = left; x < right; x += 2) for (let y = lower; y < bottom; y += 1) look(x + 0.25, y + 0.25);"
            "return [right - inner, bottom - lower, found.slice(0, 5)]")

    def test_no_grip_covers_the_scroll_bars_on_a_touch_screen(self):
        self.touch_screen()
        vertical, horizontal, grips = self.grips_over_the_scroll_bars()
        self.assertGreater(vertical, 0)
        self.assertGreater(horizontal, 0)
        self.assertEqual(grips, [])

    def test_a_finger_still_sizes_the_window_by_its_edge_and_corner(self):
        page = self.page
        self.touch_screen()
        page.drag_bar(-5000, -5000)
        page.drag_corner(200, 100, "touch")
        self.assertEqual(page.rect(), [0, 0, 1053, 708])
        left, top, width, height = page.rect()
        page.drag(left + width - 6, top + height / 2, [(-53, 0)], "touch")
        self.assertEqual(page.rect(), [0, 0, 1000, 708])

    def test_a_maximised_window_has_no_edges_to_size_it_by(self):
        page = self.page
        self.touch_screen()
        page.viewport(390, 844)
        page.open(browser.PAGE.as_uri())  # it opens maximised
        self.assertEqual(page.rect(), [0, 0, 390, 844])
        self.assertEqual(self.browser.script(
            "return [...document.querySelectorAll('.quildra-grip')].filter((g) => g.checkVisibility()).length"), 0)
        # The right 12 pixels are the client area's: a swipe there scrolls, and sizes nothing.
        self.assertEqual(self.browser.script(
            "return [...Array(12).keys()].map((d) => document.elementFromPoint(389.25 - d, 400).closest('.quildra-client')"
            " !== null)"), [True] * 12)
        page.drag(385, 400, [(-100, 0)], "touch")
        self.assertEqual(page.rect(), [0, 0, 390, 844])


class CloseTest(FrameTest):
    def ended(self):
        return self.browser.script(
            "const notice = document.querySelector('.quildra-ended');"
            "return notice && [document.querySelectorAll('.quildra-window').length, notice.textContent,"
            " document.activeElement.textContent]")

    def test_fermer_during_a_run_ends_the_run_then_the_program(self):
        page = self.page
        page.start_paced_run(10)
        page.press("Fermer")
        tosses = int(page.text("Edit9"))
        self.browser.wait_until(lambda: int(page.text("Edit9")) > tosses + 20, what="the run going on")
        self.assertIsNone(self.ended())
        self.assertTrue(self.browser.script("return document.getElementById('Form1').checkVisibility()"))
        page.click("Button2")
        ended = self.browser.wait_until(self.ended, what="the program's end")
        self.assertEqual(ended, [0, "Le programme est terminé.Relancer le programme", "Relancer le programme"])

    def test_relancer_starts_the_program_afresh(self):
        page = self.page
        page.run("30")
        page.press("Fermer")
        self.browser.wait_until(self.ended, what="the program's end")
        self.browser.driver.find_element("xpath", "//button[.='Relancer le programme']").click()
        self.browser.wait_until(
            lambda: self.browser.script(
                "const c = document.querySelector('#BoiteDessin canvas'); return c && c.width > 0"),
            what="the window's first repaint")
        page.settle()
        self.assertIsNone(self.ended())
        self.assertEqual(self.browser.script("return document.querySelectorAll('.quildra-window').length"), 1)
        self.assertEqual((page.text("Edit9"), page.active()), ("0", "Edit1"))
        page.click("Button1")
        self.browser.wait_until(lambda: page.text("Edit9") == "100", what="100 tosses")
        self.assertEqual((page.text("Edit3"), page.text("Edit5")), ("54", "46"))


class PixelRatioTest(FrameTest):
    def check_chart_at(self, ratio):
        """Waits for the chart's picture at `ratio`, and checks its lines."""
        page = self.page
        self.browser.wait_until(
            lambda: self.browser.script(
                "const c = document.querySelector('#BoiteDessin canvas');"
                "return c.width === Math.round(arguments[0] * parseFloat(c.style.width))", ratio),
            what=f"the chart at the ratio {ratio}")
        page.settle()
        # The 90 % grid line (y = 60) is one device pixel thin.
        column = self.browser.canvas_pixels_of("#BoiteDessin canvas", round(400 * ratio), int(60 * ratio) - 3, 1, 7)
        colours = [p[:3] for p in column]
        self.assertEqual(colours.count(page_test.BLACK), 1, colours)
        self.assertEqual(colours.count(page_test.BACKGROUND), 6, colours)
        # The curves are drawn again too.
        self.assertEqual(page.box_pixel(600, 222), page_test.RED)

    def test_on_a_phone_at_three_device_pixels_the_first_picture_is_whole_down_to_its_last_band(self):
        # Some two million device pixels: the picture is drawn in bands, one pass of the program
        # each; the 20 % grid line (y = 480) lies in the last.
        page = self.page
        page.viewport(390, 844, 3)
        page.open(browser.PAGE.as_uri())
        for y in (60, 480):
            for x in (100, 250):
                with self.subTest(x=x, y=y):
                    column = self.browser.canvas_pixels_of("#BoiteDessin canvas", 3 * x, 3 * y - 3, 1, 7)
                    colours = [p[:3] for p in column]
                    self.assertEqual(colours.count(page_test.BLACK), 1, colours)
                    self.assertEqual(colours.count(page_test.BACKGROUND), 6, colours)

    def test_a_new_pixel_ratio_draws_the_chart_again_with_one_pixel_lines(self):
        self.page.run("100")
        for ratio in (2, 1.5, 1.25):
            with self.subTest(ratio=ratio):
                self.page.own_viewport()
                self.page.viewport(PAGE_WIDTH, PAGE_HEIGHT, ratio)
                self.check_chart_at(ratio)
                self.page.own_viewport()
                self.check_chart_at(1)


if __name__ == "__main__":
    browser.main(__doc__)
