"""The chart's menu in the program's page (quildra.html), in Chromium, as a person uses it: the
chart reached with Tab, its menu opened by Shift+F10, the menu key, a right click and a long press
of a finger, walked with the keyboard, « Enregistrer l'image… » downloading the chart's picture as
the canvas shows it with its sentence below, « Copier l'image » and Ctrl+C putting that picture on
the clipboard, and « Enregistrer les données… » downloading the run's counts. Run once at each
device pixel ratio (1 and 2: DEVICE_SCALE_FACTOR).

Usage: page_chart_menu_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import math
import os
import struct
import zlib
import pathlib
import shutil
import tempfile
import time

import browser
import quildra_page_test as page_test

COPY_IMAGE = "Copier l'image"
SAVE_IMAGE = "Enregistrer l'image…"
SAVE_DATA = "Enregistrer les données…"
FILE_NAME = "intervalle-de-fluctuation-100-lancers.csv"
IMAGE_NAME = "intervalle-de-fluctuation-100-lancers.png"
SCALE = os.environ.get("DEVICE_SCALE_FACTOR", "1")

# The picture of the chart's canvas that the screen shows, row after row, as RGBA bytes: the
# canvas stands at the top-left corner of the chart's part in view and only grows, so what lies
# past the box or the client area's view is hidden.
CANVAS = """
const box = document.getElementById('BoiteDessin');
const canvas = box.querySelector('canvas');
const client = box.closest('.quildra-client');
const ratio = canvas.width / parseFloat(canvas.style.width);
const c = canvas.getBoundingClientRect(), b = box.getBoundingClientRect(), v = client.getBoundingClientRect();
const right = Math.min(c.right, b.right, v.left + client.clientLeft + client.clientWidth);
const bottom = Math.min(c.bottom, b.bottom, v.top + client.clientTop + client.clientHeight);
const width = Math.round((right - c.left) * ratio), height = Math.round((bottom - c.top) * ratio);
return [width, height, Array.from(canvas.getContext('2d').getImageData(0, 0, width, height).data)];
"""

READ_IMAGE = """
const done = arguments[0];
navigator.clipboard.read().then(async (items) => {
  const bytes = new Uint8Array(await (await items[0].getType('image/png')).arrayBuffer());
  done(Array.from(bytes));
}).catch((e) => done('pas encore : ' + e.name));
"""


def read_png(data):
    """A PNG of 8-bit RGBA or RGB pixels (the browser's clipboard writes RGB) without interlace,
    decoded: (width, height, rows of RGBA bytes, its texts by keyword). Every chunk's CRC is
    checked."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, texts = 8, b"", {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind}"
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
            size = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        elif kind == b"iTXt":
            keyword, rest = body.split(b"\0", 1)
            assert rest[:2] == b"\0\0", "a compressed text"
            _, _, text = rest[2:].split(b"\0", 2)
            texts[keyword.decode()] = text.decode("utf-8")
        at += 12 + length
    raw, stride, rows = zlib.decompress(idat), width * size, []
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up, corner = previous[i], previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                near = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 0xFF
        rows.append(bytes(line) if size == 4 else
                    b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        previous = line
    return width, height, rows, texts

MENU = """
const menu = document.querySelector('.quildra-menu[role=menu]');
if (!menu) return null;
const r = menu.getBoundingClientRect();
return {items: Array.from(menu.querySelectorAll('[role^=menuitem]'), (i) => [i.textContent,
          i.getAttribute('aria-disabled') === 'true']).slice(0, 3),
        count: menu.querySelectorAll('[role^=menuitem]').length,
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


class ChartMenuTest(page_test.PageTest):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="quildra-downloads-")
        cls.addClassCleanup(shutil.rmtree, cls.downloads, ignore_errors=True)
        cls.browser_options = {"downloads": cls.downloads, "flags": (f"--force-device-scale-factor={SCALE}",)}
        super().setUpClass()

    def menu(self):
        return self.browser.script(MENU)

    def wait_for_menu(self):
        return self.browser.wait_until(self.menu, what="the chart's menu")

    def chart_origin(self):
        return self.browser.script(
            "const r = document.getElementById('BoiteDessin').getBoundingClientRect(); return [r.left, r.top]")

    def test_tab_reaches_the_chart_after_the_last_button_and_shift_f10_opens_its_menu(self):
        from selenium.webdriver.common.keys import Keys
        self.browser.element("Button5").click()
        self.page.keys(Keys.TAB)
        self.assertEqual(self.page.active(), "BoiteDessin")
        self.page.shift_f10()
        menu = self.wait_for_menu()
        # Before any toss there is nothing to take out; the first item has the focus.
        self.assertEqual(menu["items"], [[COPY_IMAGE + "Ctrl+C", True], [SAVE_IMAGE, True], [SAVE_DATA, True]])
        self.assertEqual((menu["focused"], menu["focusedText"]), ("menuitem", COPY_IMAGE + "Ctrl+C"))
        left, top = self.chart_origin()
        self.assertTrue(left <= menu["left"] <= left + 20 and top <= menu["top"] <= top + 20, menu)
        # Screen readers find a menu named after the chart, and its item by its caption.
        nodes = self.browser.accessibility_tree()
        self.assertIn({"role": "menu", "name": " ".join(page_test.CHART_CAPTION.split())}, nodes)
        for item in (SAVE_IMAGE, SAVE_DATA):
            self.assertIn({"role": "menuitem", "name": item}, nodes)
        # A disabled item does nothing; Escape closes the menu and gives the chart the focus back.
        self.page.keys(Keys.ENTER)
        self.assertIsNotNone(self.menu())
        self.page.keys(Keys.ESCAPE)
        self.assertIsNone(self.menu())
        self.assertEqual(self.page.active(), "BoiteDessin")
        # The menu key opens it too.
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": "ContextMenu", "code": "ContextMenu", "windowsVirtualKeyCode": 93})
        self.assertEqual(self.wait_for_menu()["count"], 8)  # then the views' (page_chart_view_test.py)
        self.page.keys(Keys.ESCAPE)

    def test_a_right_click_opens_the_menu_at_the_pointer_and_a_click_elsewhere_closes_it(self):
        from selenium.webdriver.common.action_chains import ActionChains
        left, top = self.chart_origin()
        actions = ActionChains(self.browser.driver)
        # High enough in the page for the whole menu, with the views' items, to open there.
        actions.w3c_actions.pointer_action.move_to_location(int(left + 300), int(top + 100))
        actions.w3c_actions.pointer_action.click(button=2)
        actions.perform()
        menu = self.wait_for_menu()
        self.assertEqual((menu["left"], menu["top"]), (int(left + 300), int(top + 100)))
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
        self.page.keys(Keys.TAB)
        self.page.shift_f10()
        self.assertEqual(self.wait_for_menu()["items"],
                         [[COPY_IMAGE + "Ctrl+C", False], [SAVE_IMAGE, False], [SAVE_DATA, False]])
        self.page.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER)
        path = pathlib.Path(self.downloads, FILE_NAME)
        self.browser.wait_until(path.exists, what="the download")
        self.assertEqual(path.read_bytes(), expected_file(100))
        self.assertEqual(self.page.active(), "BoiteDessin")
        self.assertEqual(self.page.text("Edit9"), "100")

    def canvas(self):
        width, height, pixels = self.browser.script(CANVAS)
        return width, height, [bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height)]

    def assert_shown(self, rows, shown):
        width, height, canvas_rows = shown
        self.assertGreaterEqual(len(rows), height)
        differing = [y for y in range(height) if rows[y] != canvas_rows[y]]
        self.assertEqual(differing[:5], [], f"rows differing from the canvas: {len(differing)}")

    def test_saving_the_image_downloads_the_canvas_s_pixels_with_the_sentence_below(self):
        from selenium.webdriver.common.keys import Keys
        self.page.run("100")
        self.focus_chart()
        shown = self.canvas()
        self.page.shift_f10()
        self.wait_for_menu()
        self.page.keys(Keys.ARROW_DOWN, Keys.ENTER)
        path = pathlib.Path(self.downloads, IMAGE_NAME)
        self.browser.wait_until(path.exists, what="the download")
        self.browser.wait_until(lambda: path.stat().st_size > 0, what="the whole file")
        width, height, rows, texts = read_png(path.read_bytes())
        self.assertEqual(width, shown[0])
        self.assert_shown(rows, shown)
        sentence = self.page.chart_description()
        self.assertTrue(texts["Description"].startswith("Après 100 lancers : "), texts)
        self.assertEqual(texts["Description"], sentence)
        # The band below: the window's colour, with the sentence's dark pixels in it.
        band = rows[shown[1]:]
        self.assertGreaterEqual(len(band), 16 * float(SCALE))
        dark = sum(1 for row in band for i in range(0, len(row), 4) if max(row[i:i + 3]) < 100)
        light = sum(1 for row in band for i in range(0, len(row), 4) if tuple(row[i:i + 3]) == (240, 240, 240))
        self.assertGreater(dark, 50)
        self.assertGreater(light, len(band) * width * 3 // 4)
        self.assertEqual(self.page.active(), "BoiteDessin")

    def test_ctrl_c_on_the_chart_and_copy_image_put_the_canvas_s_pixels_on_the_clipboard(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        page = pathlib.Path(browser.PAGE)
        with browser.static_server(str(page.parent)) as base:
            origin = base.rstrip("/")
            for permission in ({"name": "clipboard-read"}, {"name": "clipboard-write"}):
                self.browser.driver.execute_cdp_cmd("Browser.setPermission", {
                    "permission": permission, "setting": "granted", "origin": origin})
            self.page.open(base + page.name)
            self.page.run("1000")
            # « Taille réelle » copies the part in view; the overview, the whole run as it shows it.
            for view, how in (("BoutonTailleReelle", "Ctrl+C"), ("BoutonTailleReelle", "menu"),
                              ("BoutonVueEnsemble", "Ctrl+C")):
                self.browser.element(view).click()
                self.page.settle()
                self.focus_chart()
                shown = self.canvas()
                chart = self.browser.script(
                    "return document.getElementById('BoiteDessin').getBoundingClientRect().width")
                if view == "BoutonVueEnsemble":
                    self.assertAlmostEqual(shown[0], chart * float(SCALE), delta=1.0)
                self.browser.driver.execute_async_script(
                    "navigator.clipboard.writeText('vide').then(arguments[0], arguments[0])")
                if how == "Ctrl+C":
                    ActionChains(self.browser.driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
                else:
                    self.page.shift_f10()
                    self.wait_for_menu()
                    self.page.keys(Keys.ENTER)
                png = self.browser.wait_until(
                    lambda: (lambda r: r if isinstance(r, list) else None)(
                        self.browser.driver.execute_async_script(READ_IMAGE)),
                    timeout=10, what="the image on the clipboard")
                width, height, rows, _ = read_png(bytes(png))
                self.assertEqual((width, height), shown[:2], how)
                self.assert_shown(rows, shown)
                self.assertIsNone(self.page.message_box(), how)


if __name__ == "__main__":
    browser.main(__doc__)
