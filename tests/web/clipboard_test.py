"""The clipboard of the page's home in Chromium (clipboard_page.html): a text and an image put on
it are what another page reads back; refused by the browser, the error box says so in French.

Usage: clipboard_test.py PAGE [TEST ...]. Exits with 77 (skipped) when PAGE, Chromium,
chromium-driver or Selenium is missing.
"""

import unittest

import browser
import quildra_page_test as page_test


READ_TEXT = "const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done('refusé: ' + e.name));"
READ_IMAGE = """
const done = arguments[0];
navigator.clipboard.read().then(async (items) => {
  const blob = await items[0].getType('image/png');
  const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  done([bitmap.width, bitmap.height, Array.from(context.getImageData(0, 0, bitmap.width, 1).data)]);
}).catch((e) => done('pas encore : ' + e.name));  // refused, or the image not there yet: asked again
"""


class ClipboardTest(unittest.TestCase):
    def permission(self, setting, origin):
        """Grants or denies the page's origin the clipboard, as a person does in the browser's
        settings."""
        for permission in ({"name": "clipboard-read"}, {"name": "clipboard-write"},
                           {"name": "clipboard-write", "allowWithoutSanitization": True}):
            self.chromium.driver.execute_cdp_cmd("Browser.setPermission", {
                "permission": permission, "setting": setting, "origin": origin})

    def test_text_and_image_reach_the_clipboard_and_a_refusal_is_told(self):
        with browser.Browser() as chromium, browser.static_server(str(browser.PAGE.parent)) as base:
            self.chromium = chromium
            page = page_test.QuildraPage(chromium)
            origin = base.rstrip("/")
            self.permission("granted", origin)
            chromium.open(base + browser.PAGE.name)
            chromium.wait_until(lambda: chromium.script("return document.getElementById('Texte')"),
                                what="the page's window")
            page.settle()

            page.click("Texte")
            page.settle()
            self.assertEqual(chromium.driver.execute_async_script(READ_TEXT), "Après 100 lancers : 20 pièces sur 20")

            page.click("Image")
            page.settle()
            width, height, pixels = chromium.wait_until(
                lambda: (lambda r: r if isinstance(r, list) else None)(chromium.driver.execute_async_script(READ_IMAGE)),
                timeout=10, what="the image on the clipboard")
            self.assertEqual((width, height), (2, 1))
            self.assertEqual(pixels[0:4], [255, 0, 0, 255])
            self.assertEqual((pixels[6], pixels[7]), (255, 128))

            self.permission("denied", origin)
            page.click("Texte")
            box = page.wait_for_box()
            self.assertIn("Le navigateur n'a pas permis d'utiliser le presse-papiers.", box.text)


if __name__ == "__main__":
    browser.main(__doc__)
