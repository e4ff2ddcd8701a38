"""The program's page (quildra.html) in Chromium, as a person uses it: the window as it opens,
the keyboard, the first run, Stop, a second "Départ", the error box, the chart read from its
canvas, the accessibility tree, and the regional settings.

Usage: quildra_page_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import os
import pathlib
import shutil
import statistics
import tempfile
import time
import unittest
import urllib.parse

import browser
import main_thread_tasks

WINDOW_CAPTION = "QUILDRA_INTERVALLE_DE_FLUCTUATION"
# The application's title that the page's file name, quildra.html, gives: its first character
# unchanged, the rest in lower case.
TITLE = "quildra"
CHART_CAPTION = ("Evolution  des fréquences ( %) de piles au fur et à mesure des tirages pour 20 pièces"
                 " équilibrées  et courbes enveloppantes")
BACKGROUND = (240, 240, 240)
BLACK = (0, 0, 0)
RED = (255, 0, 0)
# The widest and tallest element the page lays out, and so its scrolling content's largest extent.
LARGEST_ELEMENT = 16_777_215

# Every control: its kind of element, its place in the client area, and its text at start.
CONTROLS = {
    "Label1": ("DIV", 13, 13, "Nombre de lancers"), "Label2": ("DIV", 7, 47, "durée tirage"),
    "Label3": ("DIV", 20, 80, "PILE"), "Label5": ("DIV", 100, 80, "FACE"),
    "Label7": ("DIV", 20, 133, "PILE (%)"), "Label8": ("DIV", 93, 133, "FACE(%)"),
    "Label11": ("DIV", 327, 87, "Résultat"), "TOTAL": ("DIV", 173, 80, "TOTAL"),
    "Label4": ("DIV", 173, 133, "TOTAL(%)"), "Label6": ("DIV", 160, 47, "milliseconde(s)"),
    "Labelp": ("DIV", 93, 193, ""), "Labelf": ("DIV", 93, 220, ""),
    "Label9": ("DIV", 13, 192, "PILE(%)"), "Label10": ("DIV", 13, 220, "FACE(%)"),
    "Label12": ("DIV", 287, 220, "%"), "Label13": ("DIV", 288, 192, "%"),
    "BoiteDessin": ("DIV", 13, 253, ""), "Label14": ("DIV", 63, 257, CHART_CAPTION),
    "Edit1": ("INPUT", 167, 7, "100"), "Edit2": ("INPUT", 100, 40, "1"),
    "Button1": ("BUTTON", 260, 13, "Départ"), "Button2": ("BUTTON", 340, 13, "Stop"),
    "Edit3": ("INPUT", 13, 100, "0"), "Edit4": ("INPUT", 13, 153, "0"),
    "Edit5": ("INPUT", 93, 100, "0"), "Edit6": ("INPUT", 93, 153, "0"),
    "Edit7": ("INPUT", 293, 113, ""), "Edit8": ("INPUT", 360, 113, ""),
    "Edit9": ("INPUT", 173, 100, "0"), "Edit10": ("INPUT", 173, 153, "0"),
    "Edit11": ("INPUT", 240, 192, ""), "Edit12": ("INPUT", 240, 220, ""),
    "Button4": ("BUTTON", 320, 193, "Départ"), "Button5": ("BUTTON", 393, 193, "Stop"),
}
# The view's buttons, left to right, with their captions: kept in view at the right end of the
# chart's part in view, just above the chart (page_chart_view_test.py).
VIEW_BUTTONS = {"BoutonVueEnsemble": "Vue d'ensemble", "BoutonTailleReelle": "Taille réelle",
                "BoutonLogarithme": "Échelle logarithmique", "BoutonZoomAvant": "Zoom avant",
                "BoutonZoomArriere": "Zoom arrière"}
# The chart comes after the design's order, so that the keyboard reaches its menu and its keys,
# then the view's buttons.
TAB_ORDER = ["Edit1", "Edit2", "Button1", "Button2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
             "Edit9", "Edit10", "Edit11", "Edit12", "Button4", "Button5", "BoiteDessin", *VIEW_BUTTONS]

# The pixel of a paint box's canvas at a point of the box, as (red, green, blue); None when the
# point is not in view.
BOX_PIXEL = """
const [id, x, y] = arguments;
const canvas = document.getElementById(id).querySelector('canvas');
const left = parseFloat(canvas.style.left), top = parseFloat(canvas.style.top);
const ratio = canvas.width / parseFloat(canvas.style.width);
const cx = Math.floor((x - left) * ratio), cy = Math.floor((y - top) * ratio);
if (!(cx >= 0 && cy >= 0 && cx < canvas.width && cy < canvas.height)) return null;
return Array.from(canvas.getContext('2d').getImageData(cx, cy, 1, 1).data.slice(0, 3));
"""


def first_run_reading(n):
    """After toss n of the first run after start, independently of the program: the coins within
    the fluctuation interval, |2c - n| <= 2 sqrt(n), and coin 1's PILE count."""
    seed, counts = 0, [0] * 20
    for _ in range(n):
        for coin in range(20):
            seed = (seed * 134775813 + 1) % 2**32
            one = seed >> 31
            counts[coin] += (1 - one) if coin == 0 else one
    return sum((2 * c - n) ** 2 <= 4 * n for c in counts), counts[0]


class QuildraPage:
    """The page in one browser, with what a test reads and does in it."""

    def __init__(self, browser_):
        self.browser = browser_

    def open(self, url):
        self.browser.open(url)
        self.browser.wait_until(
            lambda: self.browser.script(
                "const c = document.querySelector('#BoiteDessin canvas'); return c && c.width > 0"),
            what="the window's first repaint")
        self.settle()

    def settle(self):
        """Waits until the program waits for events with none queued: it has shown everything
        (page_events.js keeps the queue and the program's waiting state)."""
        idle = "return Boolean(QuildraPage.waiting) && QuildraPage.queue.length === 0"
        self.browser.wait_until(lambda: self.browser.script(idle), what="the program waiting for events")

    def text(self, id):
        return self.browser.text_of(id)

    def type_into(self, id, text):
        self.browser.type_into(id, text)

    def click(self, id):
        self.browser.click(id)

    def run(self, count, delay="0"):
        """Types the count and the delay, presses "Départ" and waits for the run's end."""
        self.type_into("Edit1", count)
        self.type_into("Edit2", delay)
        self.click("Button1")
        self.browser.wait_until(lambda: self.text("Edit9") == count, timeout=120, what=f"{count} tosses")
        self.settle()

    def start_paced_run(self, past):
        """Presses "Départ" for 3,000 tosses 5 ms apart and waits until more than `past` are done."""
        self.type_into("Edit1", "3000")
        self.type_into("Edit2", "5")
        self.click("Button1")
        self.browser.wait_until(lambda: int(self.text("Edit9") or 0) > past, what="a started run")

    def keys(self, *keys):
        """Presses `keys` in turn, as a person types them, wherever the focus is."""
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def shift_f10(self):
        """Shift + F10, the keyboard's way to a context menu."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()

    def active(self):
        """The id of the element that has the focus."""
        return self.browser.script("return document.activeElement.id")

    def width(self, id):
        return self.browser.script("return document.getElementById(arguments[0]).offsetWidth", id)

    def box_pixel(self, x, y):
        pixel = self.browser.script(BOX_PIXEL, "BoiteDessin", x, y)
        return tuple(pixel) if pixel else None

    def client(self, script, *arguments):
        """Runs `script` with `client` standing for the window's client area."""
        return self.browser.script("const client = document.querySelector('.quildra-client');" + script,
                                   *arguments)

    def scroll_to(self, x, y):
        """Scrolls the client area, and waits for the chart to follow."""
        left = self.client("client.scrollTo(arguments[0], arguments[1]); return client.scrollLeft", x, y)
        self.browser.wait_until(
            lambda: self.browser.script(
                "const c = document.querySelector('#BoiteDessin canvas'); return parseFloat(c.style.left)")
            == max(0, left - 13), what="the chart following the scroll")
        self.settle()

    def scroll_bar_to(self, left, top=0):
        """Moves the client area's scroll bars to (left, top), as dragging their thumbs does, and
        waits for the chart to follow; returns the bars' values."""
        self.client(
            "window.scrolled = false;"
            "client.addEventListener('scroll', () => { window.scrolled = true; }, {once: true});"
            "client.scrollTo(arguments[0], arguments[1]);", left, top)
        self.browser.wait_until(lambda: self.browser.script("return window.scrolled"), what="the scroll")
        self.settle()
        return self.client("return [client.scrollLeft, client.scrollTop]")

    def chart_point(self, x, y):
        """Puts a finger on the point (x, y) of the chart's element, and returns the hint."""
        self.browser.script(
            "const box = document.getElementById('BoiteDessin'), r = box.getBoundingClientRect();"
            "box.dispatchEvent(new PointerEvent('pointerdown', {pointerType: 'touch', bubbles: true,"
            " clientX: r.left + arguments[0], clientY: r.top + arguments[1]}));", x, y)
        self.settle()
        return self.hint() or ""

    def repaint_chart(self):
        """Has the whole chart in view repainted, as the desktop does when the window is
        uncovered: the browser's window is made small, the chart scrolled out of view and back."""
        driver = self.browser.driver
        size = driver.get_window_size()
        driver.set_window_size(300, 300)
        self.scroll_to(1000, 1000)
        self.scroll_to(0, 0)
        driver.set_window_size(size["width"], size["height"])
        self.settle()

    def chart_description(self):
        """The chart's accessible description in the accessibility tree."""
        tree = self.browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
        for node in tree["nodes"]:
            if node.get("role", {}).get("value") == "image" and not node.get("ignored") \
                    and node.get("name", {}).get("value") == " ".join(CHART_CAPTION.split()):
                return node.get("description", {}).get("value", "")
        return None

    def status(self):
        return self.browser.script("return document.querySelector('[role=status]').textContent")

    def point_at_chart(self, x, y):
        """Moves the mouse to the chart's point (x, y), which must be in view."""
        from selenium.webdriver.common.action_chains import ActionChains
        left, top = self.browser.script(
            "const r = document.getElementById('BoiteDessin').getBoundingClientRect(); return [r.left, r.top]")
        actions = ActionChains(self.browser.driver)
        actions.w3c_actions.pointer_action.move_to_location(int(left + x), int(top + y))
        actions.perform()

    def hint(self):
        """The chart's hint, None while none shows."""
        return self.browser.script(
            "const h = document.querySelector('[role=tooltip]'); return h && !h.hidden ? h.textContent : null")

    def message_box(self):
        return self.browser.script("return document.querySelector('dialog[open]')")

    def wait_for_box(self):
        return self.browser.wait_until(self.message_box, timeout=30, what="the error box")

    def take_the_heap(self):
        """Takes from the program's heap, through its own allocator, all but some tens of kilobytes,
        as a tab whose memory has run out leaves it; returns the blocks taken."""
        return self.browser.script(
            "const blocks = [];"
            "for (let size = 1 << 30; size >= 1 << 15; size /= 2) {"
            "  for (let p = Module._malloc(size); p; p = Module._malloc(size)) blocks.push(p);"
            "}"
            "return blocks;")

    def give_back_the_heap(self, blocks):
        self.browser.script("for (const p of arguments[0]) Module._free(p);", blocks)

    def boxes_within(self, seconds):
        """Whether a box opens within `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.message_box():
                return True
            time.sleep(0.05)
        return False


class PageTest(browser.BrowserTest):
    """Tests of the page in one browser, `self.page` being a `page_kind` in it: each opens the
    page afresh."""

    page_kind = QuildraPage

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.page = cls.page_kind(cls.browser)

    def setUp(self):
        self.page.open(browser.PAGE.as_uri())

    def focus_chart(self):
        """Gives the chart the focus from the keyboard: Tab from the last button before it."""
        from selenium.webdriver.common.keys import Keys
        self.browser.element("Button5").click()
        self.page.keys(Keys.TAB)
        self.assertEqual(self.page.active(), "BoiteDessin")
        self.page.settle()


class OpeningTest(PageTest):
    def test_the_window_opens_with_its_caption_size_controls_and_texts(self):
        page = self.page
        self.assertEqual(self.browser.script("return document.title"), TITLE)
        frame = page.client("return client.parentElement.getBoundingClientRect().toJSON()")
        self.assertEqual((frame["width"], frame["height"]), (853, 608))
        self.assertEqual(page.client("return client.parentElement.querySelector('h1').textContent"),
                         WINDOW_CAPTION)
        for id, (tag, left, top, text) in CONTROLS.items():
            with self.subTest(id=id):
                element = self.browser.script(
                    "const e = document.getElementById(arguments[0]);"
                    "return e && [e.tagName, e.offsetLeft, e.offsetTop]", id)
                self.assertEqual(element, [tag, left, top])
                self.assertEqual(page.text(id), text)
        for id, caption in VIEW_BUTTONS.items():
            with self.subTest(id=id):
                self.assertEqual(self.browser.script("return document.getElementById(arguments[0]).tagName", id),
                                 "BUTTON")
                self.assertEqual(page.text(id), caption)
        self.assertEqual(len(self.browser.script("return document.querySelectorAll('.quildra-content > *')")),
                         len(CONTROLS) + len(VIEW_BUTTONS))

    def test_edit_fields_are_28_pixels_high_and_labels_as_wide_as_their_caption(self):
        for id, (tag, _, _, text) in CONTROLS.items():
            size = self.browser.script(
                "const e = document.getElementById(arguments[0]);"
                "const range = document.createRange(); range.selectNodeContents(e);"
                "return [e.offsetWidth, e.offsetHeight, range.getBoundingClientRect().width]", id)
            with self.subTest(id=id):
                if tag == "INPUT":
                    self.assertEqual(size[1], 28)
                elif tag == "DIV" and text:
                    self.assertAlmostEqual(size[0], size[2], delta=1)

    def test_colours_and_fonts_are_those_of_the_layout(self):
        styles = {id: self.browser.script(
            "const s = getComputedStyle(document.getElementById(arguments[0]));"
            "return [s.backgroundColor, s.fontFamily, s.fontSize]", id)
            for id in ("Edit1", "Edit3", "Edit5", "Edit9", "Labelp", "Labelf", "Label6", "Label14", "Button4")}
        self.assertEqual(styles["Edit1"], ["rgb(255, 255, 255)", '"Liberation Sans"', "16px"])
        self.assertEqual(styles["Edit3"][0], "rgb(0, 255, 0)")
        self.assertEqual(styles["Edit5"][0], "rgb(255, 255, 0)")
        self.assertEqual(styles["Edit9"][0], "rgb(240, 240, 240)")
        self.assertEqual(styles["Labelp"][0], "rgb(0, 255, 0)")
        self.assertEqual(styles["Labelf"][0], "rgb(255, 255, 0)")
        self.assertEqual(styles["Label6"][1:], ['"Liberation Sans"', "13px"])
        self.assertEqual(styles["Label14"][1:], ['"Liberation Sans Narrow"', "19px"])
        self.assertEqual(styles["Button4"][1:], ['"Liberation Sans Narrow"', "19px"])

    def test_the_focus_is_in_the_tosses_count_with_its_text_selected(self):
        self.assertEqual(self.browser.script(
            "const e = document.activeElement; return [e.id, e.selectionStart, e.selectionEnd]"),
            ["Edit1", 0, 3])

    def test_the_chart_reaches_beyond_the_client_area_which_shows_both_scroll_bars(self):
        self.assertEqual(self.page.width("BoiteDessin"), 1000)
        bars = self.page.client(
            "return [client.offsetWidth - client.clientWidth, client.offsetHeight - client.clientHeight,"
            " client.scrollWidth, client.scrollHeight, getComputedStyle(client).overflow]")
        self.assertGreater(bars[0], 0, "vertical scroll bar")
        self.assertGreater(bars[1], 0, "horizontal scroll bar")
        self.assertEqual(bars[2:4], [13 + 1000, 253 + 600])
        self.assertEqual(bars[4], "auto")  # touch scrolling on tablets

    def test_the_page_icon_is_the_program_s(self):
        icon = self.browser.script(
            "const link = document.querySelector('link[rel=icon]');"
            "const image = new Image(); image.src = link.href;"
            "return image.decode().then(() => {"
            "  const c = document.createElement('canvas'); c.width = image.width; c.height = image.height;"
            "  const g = c.getContext('2d'); g.drawImage(image, 0, 0);"
            "  return [image.width, image.height, g.getImageData(16, 16, 1, 1).data[3],"
            "          g.getImageData(0, 0, 1, 1).data[3]];"
            "})")
        self.assertEqual(icon, [32, 32, 255, 0])

    def test_before_any_run_the_chart_shows_its_frame_and_grid_only(self):
        page = self.page
        for i in range(2, 5):
            self.assertEqual(page.box_pixel(400, 60 * i), BLACK, i)
        self.assertEqual(page.box_pixel(400, 61), BACKGROUND)
        self.assertEqual(page.box_pixel(5, 200), BLACK)  # the left axis


class KeyboardTest(PageTest):
    def focus(self):
        """The focused element's id, and in a field how many characters are selected and its
        text's length."""
        return self.browser.script(
            "const e = document.activeElement;"
            "return [e.id, e.tagName === 'INPUT' ? e.selectionEnd - e.selectionStart : null,"
            " e.tagName === 'INPUT' ? e.value.length : null]")

    def test_tab_goes_round_the_fields_and_buttons_selecting_each_field_s_text(self):
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.common.action_chains import ActionChains
        # At the real size « Taille réelle » and « Zoom avant » would do nothing: disabled, they
        # are passed by.
        stops = [id for id in TAB_ORDER if id not in ("BoutonTailleReelle", "BoutonZoomAvant")]
        visited = [self.focus()[0]]
        for _ in stops:
            self.page.keys(Keys.TAB)
            id, selected, length = self.focus()
            visited.append(id)
            if length is not None:
                self.assertEqual(selected, length, id)
        self.assertEqual(visited, stops + ["Edit1"])
        ActionChains(self.browser.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focus()[0], stops[-1])

    def test_a_click_places_the_caret_and_coming_back_to_the_page_keeps_the_selection(self):
        self.page.click("Edit2")
        self.assertEqual(self.focus(), ["Edit2", 0, 1])
        self.browser.script("document.getElementById('Edit1').setSelectionRange(1, 3)")
        self.page.click("Edit1")
        self.assertEqual(self.focus()[:2], ["Edit1", 0])
        self.browser.script("document.getElementById('Edit1').setSelectionRange(1, 3)")
        driver = self.browser.driver
        here = driver.current_window_handle
        driver.switch_to.new_window("tab")
        driver.close()
        driver.switch_to.window(here)
        self.assertEqual(self.browser.script(
            "const e = document.activeElement; return [e.id, e.selectionStart, e.selectionEnd]"),
            ["Edit1", 1, 3])

    def test_every_control_shows_its_focus_without_moving_anything(self):
        from selenium.webdriver.common.keys import Keys
        page = self.page
        # The view's buttons are seen zoomed, where each of them has something to do.
        page.run("1000")
        for id in ("BoutonVueEnsemble", "BoutonZoomAvant"):
            self.browser.element(id).click()
            page.settle()
        # Each control's place in the window's content, and the view's buttons' in the view.
        rects = ("const origin = document.getElementById('Label1').getBoundingClientRect();"
                 "return Array.from(document.querySelectorAll('.quildra-content > *'), (e) => {"
                 " const r = e.getBoundingClientRect();"
                 " return [e.id, r.left - origin.left, r.top - origin.top, r.width, r.height]; })")
        for id in TAB_ORDER:
            with self.subTest(id=id):
                # From the stop before, by the keyboard: the window brings it into view.
                self.browser.script(
                    "const stops = arguments[0], i = stops.indexOf(arguments[1]);"
                    "document.getElementById(stops[(i + stops.length - 1) % stops.length]).focus()", TAB_ORDER, id)
                self.page.keys(Keys.TAB)
                page.settle()
                self.assertEqual(self.focus()[0], id)
                left, top, right, bottom = self.browser.script(
                    "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left, r.top, r.right, r.bottom]", id)
                # Around a field, whose caret blinks; over the whole of a button.
                edge = 3
                inside = (lambda x, y: edge <= x < edge + right - left and edge <= y < edge + bottom - top) \
                    if id.startswith("Edit") else (lambda x, y: False)
                width, height = int(right - left) + 2 * edge, int(bottom - top) + 2 * edge

                def shot():
                    pixels = self.browser.screen_pixels(left - edge, top - edge, width, height)
                    return [p for i, p in enumerate(pixels) if not inside(i % width, i // width)]
                focused = shot()
                layout = self.browser.script(rects)
                self.browser.script("document.activeElement.blur()")
                without = shot()
                changed = sum(max(abs(a - b) for a, b in zip(p, q)) >= 96 for p, q in zip(without, focused))
                self.assertGreaterEqual(changed, 40, "the focus shows clearly")
                self.assertEqual(self.browser.script(rects), layout, "nothing moves")

    def test_space_and_enter_press_the_focused_button(self):
        from selenium.webdriver.common.keys import Keys
        for key, tosses in ((Keys.SPACE, "7"), (Keys.ENTER, "8")):
            self.page.type_into("Edit1", tosses)
            self.browser.element("Button4").send_keys(key)
            self.browser.wait_until(lambda: self.page.text("Edit9") == tosses, what=f"the run after {key!r}")


class RunTest(PageTest):
    def test_the_first_run_after_start_gives_the_known_tosses_and_draws_the_chart(self):
        page = self.page
        page.click("Button1")
        self.browser.wait_until(lambda: page.text("Edit9") == "100", what="100 tosses")
        page.settle()
        shown = {id: page.text(id) for id in ("Edit3", "Edit5", "Edit4", "Edit11", "Edit6", "Edit12", "Edit7",
                                              "Edit8", "Edit10")}
        self.assertEqual(shown, {"Edit3": "54", "Edit5": "46", "Edit4": "54", "Edit11": "54", "Edit6": "46",
                                 "Edit12": "46", "Edit7": "", "Edit8": "FACE", "Edit10": "100"})
        self.assertEqual((page.width("Labelp"), page.width("Labelf")), (108, 92))
        # Where the desktop draws them: the upper envelope runs along the 70 % grid line over
        # tosses 24 to 26 and is drawn after it; at toss 60 it lies at y = 222.
        self.assertEqual(page.box_pixel(250, 180), RED)
        self.assertEqual(page.box_pixel(600, 222), RED)
        # Coin 1 at toss 30, in black.
        self.assertEqual(page.box_pixel(300, 600 - 6 * round(100 * 15 / 30)), BLACK)

    def test_scrolled_the_chart_keeps_what_is_in_view_and_repaints_what_comes_into_view(self):
        page = self.page
        page.run("100", "0")
        page.scroll_to(40, 0)
        # The end-of-run picture, still in view, kept its pixels.
        self.assertEqual(page.box_pixel(250, 180), RED)
        # What came into view on the right was painted through the chart's repaint.
        right = page.client("return client.clientWidth") + 40 - 13 - 1
        self.assertEqual(page.box_pixel(right, 120), BLACK)
        # Scrolled out of view and back, the chart is repainted, the grid over the envelope.
        page.repaint_chart()
        self.assertEqual(page.box_pixel(250, 180), BLACK)
        self.assertEqual(page.box_pixel(600, 222), RED)

    def test_stop_ends_a_paced_run_and_its_chart_is_drawn(self):
        page = self.page
        page.start_paced_run(90)
        page.click("Button2")
        page.settle()
        stopped = int(page.text("Edit9"))
        time.sleep(0.5)
        self.assertEqual(int(page.text("Edit9")), stopped)
        self.assertLess(stopped, 3000)
        self.assertEqual(page.box_pixel(600, 222), RED)

    def test_a_second_depart_during_a_run_is_refused_and_the_run_goes_on(self):
        page = self.page
        page.start_paced_run(20)
        before = int(page.text("Edit9"))
        page.click("Button4")
        seen = []
        for _ in range(10):
            seen.append(int(page.text("Edit9")))
            time.sleep(0.05)
        page.click("Button5")
        self.assertEqual(seen, sorted(seen))
        self.assertGreaterEqual(seen[0], before)
        self.assertGreater(seen[-1], before)

    def test_a_close_request_during_a_run_closes_the_window_once_the_run_is_over(self):
        page = self.page
        page.start_paced_run(10)
        self.browser.script("Module.quildraPage.requestClose()")
        time.sleep(0.3)
        shown = page.client("return !client.parentElement.hidden")
        tosses = int(page.text("Edit9"))
        time.sleep(0.2)
        self.assertTrue(shown)
        self.assertGreater(int(page.text("Edit9")), tosses, "the run goes on")
        page.click("Button2")
        self.browser.wait_until(lambda: not self.browser.script("return document.querySelector('.quildra-window')"),
                                what="the window closed")

    def test_the_displays_are_written_at_most_once_a_frame(self):
        page = self.page
        # Notes the time of each write of the tosses done into its field.
        page.browser.script(
            "window.writes = [];"
            "const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');"
            "Object.defineProperty(document.getElementById('Edit9'), 'value', {configurable: true,"
            "  get() { return value.get.call(this); },"
            "  set(text) { window.writes.push(performance.now()); value.set.call(this, text); }});")
        # At delay 0 a run long enough to last many frames, even on two cores at a few
        # nanoseconds a toss, whose passes take milliseconds each: the display follows it frame
        # after frame, not every so many passes. The typical time between two writes is
        # their median, which a few frames the page waited for a processor leave as it is.
        for count, delay in (("100000000", "0"), ("200", "1")):
            with self.subTest(delay=delay):
                before = page.browser.script("return window.writes.length")
                start = time.monotonic()
                page.run(count, delay)
                milliseconds = (time.monotonic() - start) * 1000
                times = page.browser.script("return window.writes")[before:]
                self.assertGreater(len(times), 2, "the display follows the run")
                self.assertLessEqual(len(times), milliseconds / 16 + 2)
                gaps = [later - earlier for earlier, later in zip(times, times[1:])]
                self.assertLess(statistics.median(gaps), 40, "the display follows the run's frames")

    def test_numbers_use_the_decimal_separator_of_the_page_s_language(self):
        page = self.page
        page.run("3")  # PILE, FACE, PILE
        self.assertEqual((page.text("Edit4"), page.text("Edit6")), ("66,6666666666667", "33,3333333333333"))
        self.browser.script(
            "Object.defineProperty(navigator, 'language', {get: () => 'en-US', configurable: true});"
            "window.dispatchEvent(new Event('languagechange'));")
        page.run("3")
        self.assertIn(".", page.text("Edit4"))
        self.assertNotIn(",", page.text("Edit4"))


class LongTaskTest(PageTest):
    """A run never holds the page: none of the browser's tasks on the page's thread works more
    than 50 ms. Each task is read from Chromium's trace with its time on a processor: on a machine
    whose processors other programs keep busy, a task's time on the clock also holds its waits
    for a processor, which no page can shorten (bench/page_bench.py --views tells them apart)."""

    browser_options = {"trace": main_thread_tasks.TRACE_CATEGORIES}

    def tasks_of_a_run(self, count):
        """The tasks of the page's thread from the press on "Départ" to the run's end, shown."""
        self.browser.trace_events()  # what came before
        self.browser.script("performance.mark('run')")
        self.page.run(count)
        self.browser.script("performance.mark('run shown')")
        events = []
        # The trace comes from the browser in pieces: the thread's mark after the run comes after its tasks.
        self.browser.wait_until(lambda: events.extend(self.browser.trace_events()) or any(
            e.get("name") == "run shown" for e in events), what="the run's trace")
        thread = main_thread_tasks.page_thread(events, "run")
        marks = dict((name, time) for time, name in main_thread_tasks.marks_of(events, thread))
        return [task for task in main_thread_tasks.tasks_of(events, thread)
                if marks["run"] <= task.start < marks["run shown"]]

    def test_a_long_run_never_holds_the_page_for_more_than_50_ms(self):
        # The real size, then the live overview, which draws the chart at every frame.
        for view in ("BoutonTailleReelle", "BoutonVueEnsemble"):
            with self.subTest(view=view):
                self.page.click(view)
                self.page.settle()
                tasks = self.tasks_of_a_run("10000000")
                held = [(round(task.processor), round(task.wall)) for task in tasks if task.processor > 50]
                self.assertEqual(held, [], "(ms on a processor, ms on the clock)")


class WideChartTest(PageTest):
    """A chart wider than the page lays out (past 1,677,720 tosses) scrolls with the ordinary
    scroll bars, each of their values standing for the nearest pixel of the chart in proportion,
    and shows at any position exactly what the chart has there."""

    def view(self):
        """The client area's view width and the range its scroll bar stands for."""
        return self.page.client("return [client.clientWidth, client.scrollWidth - client.clientWidth]")

    def position_of(self, bar, content):
        """The window's scroll position that a bar value stands for, `content` pixels wide: the
        bar stretched over the whole range, rounded to the nearest pixel."""
        width, most = self.view()
        span = content - width
        return (2 * bar * span + most) // (2 * most)

    def test_the_far_end_of_the_widest_chart_shows_its_axis_grid_and_curves(self):
        page = self.page
        tosses = 536_870_910
        page.type_into("Edit1", str(tosses))
        page.type_into("Edit2", "0")
        page.click("Button1")
        self.browser.wait_until(lambda: int(page.text("Edit9") or 0) > 5000, what="a started run")
        page.click("Button2")
        page.settle()
        done = int(page.text("Edit9"))
        self.assertLess(done, tosses)
        self.assertEqual(page.client("return client.scrollWidth"), LARGEST_ELEMENT)
        width, most = self.view()
        content = 13 + 10 * tosses

        # Near the start, the bar's values stretch some 320 pixels each: the tosses of the run
        # come up in the hint.
        for bar in (1, 17):
            with self.subTest(bar=bar):
                page.scroll_bar_to(bar)
                x = self.position_of(bar, content)
                toss = (x - 13 + 200 + 5) // 10
                self.assertLessEqual(toss, done)
                self.assertTrue(page.chart_point(200, 30).startswith(f"Lancer {toss} : "), page.hint())

        # The bars' far ends: the browser rounds so large a position to even pixels, the last one
        # past the range's end, and the chart still ends at the view's right edge.
        page.scroll_bar_to(10 ** 9, 10 ** 9)
        box = page.client(
            "const e = document.getElementById('BoiteDessin'), c = e.querySelector('canvas');"
            "const r = e.getBoundingClientRect(), v = client.getBoundingClientRect();"
            "return [e.offsetWidth, e.offsetHeight, parseFloat(c.style.left), parseFloat(c.style.top),"
            " v.left + client.clientLeft + client.clientWidth - r.right,"
            " v.top + client.clientTop + client.clientHeight - r.bottom]")
        self.assertLessEqual(box[0], width, "the chart's element covers its part in view only")
        self.assertEqual(box[2:4], [0, 0], "the canvas stands over that part")
        self.assertEqual(box[4:], [0, 0], "the chart's end at the view's bottom right corner")
        # The element's rows are the chart's last ones, its columns the chart's last columns,
        # 5,368,709,100 pixels from its left edge.
        shown_width, shown_height = box[0], box[1]
        self.assert_columns_past_the_stop(
            shown_height, {10 * tosses - shown_width + c: c for c in (shown_width - 4, shown_width - 40, 0)})
        # The hint reads nothing past the tosses made.
        self.assertEqual(page.chart_point(shown_width - 5, 30), "")

        # Half way along the bar, the middle of the chart.
        bar = most // 2
        self.assertEqual(page.scroll_bar_to(bar, 10 ** 9)[0], bar)
        x = self.position_of(bar, content)
        self.assert_columns_past_the_stop(shown_height, {x - 13 + c: c for c in (0, 1, 401)})

    def assert_columns_past_the_stop(self, height, columns):
        """Checks the chart's columns (its abscissa: the canvas's column) past the tosses made,
        the chart's last `height` rows in view: the grid lines every 60 rows, the axis (4 pixels,
        centred on the bottom edge) over the last two rows, and on its last row the 22 curves (3
        pixels) that the tosses after the stop put at 0 %, the red bounds of the interval drawn
        last."""
        def expected(row):
            if row == 599:
                return RED
            if row == 598 or (row % 60 == 0 and 0 < row < 600):
                return BLACK
            return BACKGROUND
        first_row = 600 - height
        for abscissa, column in columns.items():
            with self.subTest(abscissa=abscissa):
                pixels = self.browser.canvas_pixels_of("#BoiteDessin canvas", column, 0, 1, height)
                self.assertEqual([p[:3] for p in pixels], [expected(first_row + row) for row in range(height)])

    def test_half_way_along_the_bar_shows_the_middle_of_the_chart(self):
        page = self.page
        tosses = 3_000_000
        page.run(str(tosses))
        content = 13 + 10 * tosses
        self.assertEqual(page.client("return client.scrollWidth"), LARGEST_ELEMENT)
        width, most = self.view()
        bar = most // 2
        self.assertEqual(page.scroll_bar_to(bar)[0], bar)
        x = self.position_of(bar, content)
        for point in (0, 123, width - 1):
            with self.subTest(point=point):
                toss = (x - 13 + point + 5) // 10
                self.assertTrue(page.chart_point(point, 30).startswith(f"Lancer {toss} : "), page.hint())
        # The chart there is drawn: its 90 % grid line across the view.
        row = self.browser.canvas_pixels_of("#BoiteDessin canvas", 0, 60, width, 1)
        self.assertEqual({p[:3] for p in row}, {BLACK})


class ErrorBoxTest(PageTest):
    def close_box(self):
        self.page.message_box().find_element("css selector", "button").click()
        self.browser.wait_until(lambda: not self.page.message_box(), what="the box closed")

    def test_each_mistake_is_reported_once_and_the_last_run_stays(self):
        page = self.page
        page.run("100", "1")
        # A run of any admitted count needs a few megabytes: memory runs out only when the tab has
        # none left, which the last case brings about.
        cases = [("100", "abc", "'abc' n'est pas une valeur entière correcte.", False),
                 ("-2", "1", "Erreur de vérification d'étendue.", False),
                 ("536870910", "1", "Mémoire insuffisante.", True)]
        for count, delay, message, heap_taken in cases:
            with self.subTest(message=message):
                page.type_into("Edit1", count)
                page.type_into("Edit2", delay)
                taken = page.take_the_heap() if heap_taken else []
                try:
                    page.click("Button1")
                    box = page.wait_for_box()
                finally:
                    page.give_back_the_heap(taken)
                lines = box.text.splitlines()
                self.assertEqual(lines, [TITLE, message, "OK"])
                self.assertEqual(box.get_attribute("role"), "alertdialog")
                self.assertTrue(box.find_elements("css selector", "svg circle"), "the stop icon")
                self.close_box()
                self.assertFalse(page.boxes_within(0.5), "a second box")
                self.assertEqual([page.text(id) for id in ("Edit9", "Edit3", "Edit5")], ["100", "54", "46"])
                self.assertEqual((page.width("Labelp"), page.width("Labelf")), (108, 92))
        # The last run's curves come back with the chart's next repaint.
        page.type_into("Edit1", "100")
        page.repaint_chart()
        self.assertEqual(page.box_pixel(600, 222), RED)

    def test_a_repaint_that_meets_the_same_mistake_does_not_report_it_again(self):
        page = self.page
        page.type_into("Edit1", "abc")
        page.click("Button1")
        page.wait_for_box()
        self.close_box()
        page.scroll_to(150, 0)  # the chart's repaint converts "abc" again
        self.assertFalse(page.boxes_within(0.5), "a second box")
        # The same mistake made again gets its box again.
        page.click("Button1")
        self.assertEqual(page.wait_for_box().text.splitlines()[1], "'abc' n'est pas une valeur entière correcte.")

    def test_the_box_is_modal_and_waits_for_ok(self):
        page = self.page
        page.type_into("Edit2", "abc")
        page.click("Button1")
        page.wait_for_box()
        self.browser.script("document.getElementById('Button4').click()")
        self.assertEqual(len(self.browser.script("return document.querySelectorAll('dialog[open]')")), 1)
        self.assertEqual(page.text("Edit9"), "0")
        self.close_box()


# What an edit field shows of its text: where its text is scrolled to, the width its text takes,
# and the room inside its border and padding; the width of `arguments[1]` in the field's font.
FIELD_SHOWS = """
const [id, lead] = arguments;
const element = document.getElementById(id);
const style = getComputedStyle(element);
const context = document.createElement('canvas').getContext('2d');
context.font = style.fontSize + ' ' + style.fontFamily;
return {value: element.value, title: element.getAttribute('title'), scrollLeft: element.scrollLeft,
        scrollWidth: element.scrollWidth, clientWidth: element.clientWidth, fontSize: parseFloat(style.fontSize),
        room: element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
        lead: context.measureText(lead).width};
"""
FIELDS = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11",
          "Edit12"]


def reading_lead(text, separator=","):
    """What must show of a field's text for it not to read as another number: a decimal up to its
    first decimal, any other text whole."""
    at = text.find(separator)
    if "E" in text or at < 1 or not text[at - 1].isdigit() or at + 1 >= len(text) or not text[at + 1].isdigit():
        return text
    return text[:at + 2]


class FieldTextTest(PageTest):
    """A field too narrow for its text shows it from its start, in a font in which a whole number
    shows all its digits and a decimal its first decimal; the whole text on hover."""

    def field(self, id, lead):
        return self.browser.script(FIELD_SHOWS, id, lead)

    def assert_readable(self, id):
        value = self.browser.script("return document.getElementById(arguments[0]).value", id)
        lead = reading_lead(value)
        shown = self.field(id, lead)
        with self.subTest(field=id, text=value):
            self.assertEqual(shown["scrollLeft"], 0, shown)
            self.assertLessEqual(shown["lead"], shown["room"], shown)
            cut = shown["scrollWidth"] > shown["clientWidth"]
            if lead == value:
                self.assertFalse(cut, shown)
            self.assertEqual(shown["title"], value if cut else None, shown)
        return shown

    def test_after_ten_million_tosses_every_field_shows_its_whole_number_or_its_decimal_from_the_start(self):
        page = self.page
        page.run("10000000")
        page.click("Button2")  # the focus on a button, out of the fields
        page.settle()
        for id in FIELDS:
            self.assert_readable(id)
        # "10000000" once showed "100000" in the field of the tosses made.
        self.assertLess(self.assert_readable("Edit9")["fontSize"], 16)
        self.assertEqual(page.text("Edit9"), "10000000")

    def test_after_the_longest_run_the_tosses_made_show_all_their_digits(self):
        page = self.page
        page.run("536870910")
        page.click("Button2")
        page.settle()
        for id in FIELDS:
            self.assert_readable(id)
        self.assertEqual(page.text("Edit9"), "536870910")

    def test_the_largest_count_typed_shows_all_its_digits_and_a_long_decimal_its_first_digit(self):
        page = self.page
        page.run("3")
        page.type_into("Edit1", "536870910")
        page.settle()
        shown = self.assert_readable("Edit1")
        self.assertEqual(shown["value"], "536870910")
        # Coin 1's two PILE in three tosses: 66,6666666666667 % beside the lime bar.
        shown = self.assert_readable("Edit11")
        self.assertEqual(shown["value"], "66,6666666666667")
        self.assertEqual(shown["title"], "66,6666666666667")
        # Tab into it: its whole text selected, and its start still in view.
        page.click("Edit10")
        from selenium.webdriver.common.keys import Keys
        self.browser.element("Edit10").send_keys(Keys.TAB)
        page.settle()
        self.assertEqual(self.browser.script("return document.activeElement.id"), "Edit11")
        self.assertEqual(self.field("Edit11", "66,6")["scrollLeft"], 0)
        self.assertEqual(self.browser.script(
            "const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 16])


class PageBoundaryTest(PageTest):
    """What the page's scripts post to the program, and what they refuse (page_events.js,
    page_window.js)."""

    # Replaces QuildraPage.post for one script: returns what it was asked to post, as
    # [kind's name, target handle, details].
    RECORD_POSTS = (
        "const names = Object.fromEntries(Object.entries(QuildraProtocol.eventKind).map(([n, k]) => [k, n]));"
        "const posted = [], post = QuildraPage.post;"
        "QuildraPage.post = (kind, target, details) => posted.push([names[kind], target, details || null]);"
        "try { (ACTION)(); } finally { QuildraPage.post = post; }"
        "return posted;")

    def posts(self, action, *arguments):
        return self.browser.script(self.RECORD_POSTS.replace("ACTION", action), *arguments)

    def handles(self):
        return self.browser.script(
            "return Object.fromEntries(arguments[0].map((id) =>"
            "  [id, QuildraPage.targetOf(document.getElementById(id)).handle]))", list(CONTROLS))

    def test_each_control_has_its_own_handle_and_only_fields_post_what_is_typed(self):
        handles = self.handles()
        self.assertEqual(len(set(handles.values())), len(CONTROLS))
        self.assertNotIn(0, handles.values())
        posted = self.posts(
            "() => { for (const id of arguments[0])"
            "  document.getElementById(id).dispatchEvent(new Event('input', {bubbles: true})); }",
            list(CONTROLS))
        fields = [id for id in CONTROLS if id.startswith("Edit")]
        self.assertEqual(posted, [["input", handles[id], {"text": self.page.text(id)}] for id in fields])

    def test_the_pointer_s_point_on_the_chart_crosses_as_two_numbers(self):
        posted = self.posts(
            "() => { const box = document.getElementById('BoiteDessin'), r = box.getBoundingClientRect();"
            "  box.dispatchEvent(new PointerEvent('pointermove', {clientX: r.left + 37.5, clientY: r.top + 12,"
            "                                                    bubbles: true})); }")
        self.assertEqual(posted, [["hint", self.handles()["BoiteDessin"], {"x": 37, "y": 12}]])

    def test_an_unknown_kind_or_a_caption_for_a_chart_is_an_error(self):
        error = ("try { (ACTION)(); return null; } catch (error) { return error.message; }")
        self.assertEqual(self.browser.script(error.replace("ACTION", "() => _quildra_window_create_control(99, 0)")),
                         "quildra: no element of kind 99")
        box = self.handles()["BoiteDessin"]
        self.assertEqual(
            self.browser.script(error.replace("ACTION", "() => _quildra_window_set_text(arguments[0], 0)"), box),
            f"quildra: the control {box} shows no caption")
        self.assertEqual(
            self.browser.script(error.replace("ACTION", "() => QuildraPage.post(99, 0)")),
            "quildra: no event of kind 99")


class AccessibilityTest(PageTest):
    def test_fields_buttons_and_chart_carry_the_names_of_their_labels(self):
        nodes = self.browser.accessibility_tree()
        fields = sorted(n["name"] for n in nodes if n["role"] == "textbox")
        self.assertEqual(fields, sorted(["Nombre de lancers", "durée tirage milliseconde(s)", "PILE",
                                         "PILE (%)", "FACE", "FACE(%)", "Résultat : PILE", "Résultat : FACE",
                                         "TOTAL", "TOTAL(%)", "Pourcentage de PILE", "Pourcentage de FACE"]))
        # Where one label stands for two fields, each field says what it holds: no two sound alike.
        self.assertEqual(len(set(fields)), len(fields))
        driver = self.browser.driver
        from selenium.webdriver.common.by import By
        for id, name in [("Edit7", "Résultat : PILE"), ("Edit8", "Résultat : FACE"),
                         ("Edit11", "Pourcentage de PILE"), ("Edit12", "Pourcentage de FACE")]:
            self.assertEqual(driver.find_element(By.ID, id).accessible_name, name)
        buttons = sorted(n["name"] for n in nodes if n["role"] == "button")
        self.assertEqual(buttons, sorted(["Départ", "Départ", "Stop", "Stop", "Réduire", "Agrandir", "Fermer",
                                          *VIEW_BUTTONS.values()]))
        # The accessibility tree collapses blanks.
        self.assertIn({"role": "image", "name": " ".join(CHART_CAPTION.split())}, nodes)
        self.assertIn({"role": "region", "name": WINDOW_CAPTION}, nodes)

    def test_the_chart_describes_what_it_shows_and_the_end_of_a_run_is_announced(self):
        page = self.page
        self.assertEqual(page.chart_description(), "Aucun lancer n'a encore été fait.")
        self.assertEqual(page.status(), "")
        page.run("100")
        within, piles = first_run_reading(100)
        self.assertEqual(piles, 54)
        summary = (f"Après 100 lancers : {within} pièces sur 20 dans l'intervalle de fluctuation "
                   "[40,0 % ; 60,0 %]. Pièce 1 : 54,0 % de PILE.")
        self.browser.wait_until(lambda: page.chart_description() == summary, what="the chart's summary")
        self.assertEqual(page.status(), summary)
        self.assertIn({"role": "status", "name": ""}, self.browser.accessibility_tree())

    def test_the_pointer_on_the_chart_reads_the_toss_under_it_at_any_scroll_position(self):
        page = self.page
        page.run("100")
        within, piles = first_run_reading(60)
        page.point_at_chart(603, 120)
        tenths = (2000 * piles + 60) // 120  # 100 · piles / 60 to the nearest tenth
        expected = (f"Lancer 60 : intervalle [37,1 % ; 62,9 %], {within} pièces sur 20 dedans ; "
                    f"pièce 1 : {tenths // 10},{tenths % 10} %")
        self.browser.wait_until(lambda: page.hint() == expected, what=f"the hint '{expected}'")
        # A finger on the far right of the chart, scrolled into view.
        page.scroll_to(1000, 0)
        within, piles = first_run_reading(100)
        self.browser.script(
            "const box = document.getElementById('BoiteDessin'), r = box.getBoundingClientRect();"
            "box.dispatchEvent(new PointerEvent('pointerdown', {pointerType: 'touch', bubbles: true,"
            " clientX: r.left + 995, clientY: r.top + 100}));")
        expected = f"Lancer 100 : intervalle [40,0 % ; 60,0 %], {within} pièces sur 20 dedans ; pièce 1 : 54,0 %"
        self.browser.wait_until(lambda: page.hint() == expected, what=f"the hint '{expected}'")
        self.browser.script(
            "document.getElementById('BoiteDessin').dispatchEvent(new PointerEvent('pointerleave'))")
        self.assertIsNone(page.hint())

    def test_the_error_box_is_an_alert_named_after_the_application(self):
        self.page.type_into("Edit2", "abc")
        self.page.click("Button1")
        self.page.wait_for_box()
        self.assertIn({"role": "alertdialog", "name": TITLE}, self.browser.accessibility_tree())


class TitleTest(unittest.TestCase):
    """The application's title comes from the page's file name, as it comes from the
    executable's on the desktop, from the disk and from a static host alike."""

    def test_the_title_follows_the_page_s_file_name(self):
        folder = tempfile.mkdtemp(prefix="quildra-page-")
        try:
            cases = [("PROJET.Final.html", "Projet"), ("ÉCOLE.HTML", "École"), ("index.html", "index")]
            for name, _ in cases:
                shutil.copy(browser.PAGE, os.path.join(folder, name))
            with browser.Browser() as chromium, browser.static_server(folder) as base:
                page = QuildraPage(chromium)
                for name, title in cases:
                    with self.subTest(name=name):
                        page.open(pathlib.Path(folder, name).as_uri())
                        self.assertEqual(chromium.script("return document.title"), title)
                # The error box's caption is the title too, and a static host gives the same.
                page.open(base + urllib.parse.quote("ÉCOLE.HTML"))
                self.assertEqual(chromium.script("return document.title"), "École")
                page.type_into("Edit2", "x")
                page.click("Button1")
                self.assertEqual(page.wait_for_box().text.splitlines()[0], "École")
                # A folder's address: the host chooses the page; the title is the one the name
                # the page was built with gives.
                page.open(base)
                self.assertEqual(chromium.script("return document.title"), TITLE)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class OpeningWithoutNativeBase64Test(unittest.TestCase):
    """A browser without Uint8Array.fromBase64 has the page's code and fonts, base64 text in the
    page, decoded through fetch: the window opens in its fonts and a run gives the known
    tosses."""

    def test_the_code_and_fonts_decoded_through_fetch_start_the_program(self):
        with browser.Browser() as chromium:
            chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": "delete Uint8Array.fromBase64;"})
            page = QuildraPage(chromium)
            page.open(browser.PAGE.as_uri())
            self.assertEqual(chromium.script("return typeof Uint8Array.fromBase64"), "undefined")
            loaded = chromium.script(
                "return [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family)")
            self.assertCountEqual(loaded, ["Liberation Sans", "Liberation Sans Narrow"])
            page.click("Button1")
            chromium.wait_until(lambda: page.text("Edit9") == "100", what="100 tosses")
            page.settle()
            self.assertEqual((page.text("Edit3"), page.text("Edit5")), ("54", "46"))
            # The labels' widths are measured in the Liberation fonts.
            self.assertEqual((page.width("Labelp"), page.width("Labelf")), (108, 92))
            # Neither the code's nor the fonts' text stays in the page.
            self.assertIsNone(chromium.script(
                "return document.querySelector('#quildra-code, [id^=quildra-font]')"))


class DensePixelsTest(unittest.TestCase):
    """On a screen of two device pixels to a CSS pixel the chart is drawn at the screen's
    resolution, its lines still solid."""

    def test_the_chart_is_sharp_and_solid_at_twice_the_pixels(self):
        with browser.Browser(flags=["--force-device-scale-factor=2"]) as chromium:
            page = QuildraPage(chromium)
            page.open(browser.PAGE.as_uri())
            page.run("100", "0")
            canvas = chromium.script(
                "const c = document.querySelector('#BoiteDessin canvas');"
                "return [c.width, parseFloat(c.style.width), parseFloat(c.style.left), parseFloat(c.style.top)]")
            self.assertEqual(canvas[0], 2 * canvas[1])
            # The 90 % grid line is one device pixel thin.
            column = chromium.canvas_pixels_of("#BoiteDessin canvas", 2 * 400, 2 * 60 - 2, 1, 5)
            self.assertEqual([p[:3] for p in column], [BACKGROUND, BACKGROUND, BLACK, BACKGROUND, BACKGROUND])
            # Below the caption and the texts, every pixel is the background, black or red.
            block = chromium.canvas_pixels_of("#BoiteDessin canvas", 2 * 100, 2 * 100, 2 * 300, 2 * 150)
            self.assertEqual({p[:3] for p in block}, {BACKGROUND, BLACK, RED})


if __name__ == "__main__":
    browser.main(__doc__)
