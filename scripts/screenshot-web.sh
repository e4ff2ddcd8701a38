#!/usr/bin/env bash
# Builds the program's page (web preset, build/web/quildra.html) and takes three pictures of it
# in headless Chromium, into docs/:
# - screenshot-web.png: the program's window after a run with the default settings;
# - screenshot-web-agrandie.png: the page at 1920 × 1080, the window maximised, after a run of
#   1,000 tosses;
# - screenshot-web-telephone.png: a phone's screen (390 × 844, two device pixels to one) after a
#   run with the default settings.
# The runs after the page opens are always the same, so the pictures only change when the page's
# look changes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
output="$root/docs"

"$root/scripts/install-deps.sh" web
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target Quildra

mkdir -p "$output"
# Debian's Python, which has Debian's Selenium.
/usr/bin/python3 - "$root/build/web/quildra.html" "$output" <<'PYTHON'
import pathlib
import sys

sys.path.insert(0, "tests/web")
import browser  # noqa: E402

page, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
idle = "return Boolean(QuildraPage.waiting) && QuildraPage.queue.length === 0"


def run(chromium, tosses, maximised=False):
    """Opens the page, maximises the window if asked, runs `tosses` tosses at no delay and
    waits for the chart."""
    chromium.open(page.as_uri())
    chromium.wait_until(lambda: chromium.script(idle), what="the window")
    if maximised:
        chromium.driver.find_element("css selector", "#Form1 button[aria-label=Agrandir]").click()
    if tosses != "100":
        chromium.type_into("Edit1", tosses)
        chromium.type_into("Edit2", "0")
    chromium.click("Button1")
    chromium.wait_until(lambda: chromium.text_of("Edit9") == tosses, what="the end of the run")
    chromium.wait_until(lambda: chromium.script(idle), what="the chart")
    # The button keeps no focus mark, as after a click on the desktop.
    chromium.script("document.activeElement.blur()")


with browser.Browser() as chromium:
    run(chromium, "100")
    chromium.driver.find_element("css selector", ".quildra-window").screenshot(str(output / "screenshot-web.png"))
with browser.Browser(width=1920, height=1080) as chromium:
    # The browser's window is that of a 1920 × 1080 screen; its page is the whole screen, as in
    # a browser shown full screen on a projector.
    chromium.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 1920, "height": 1080, "deviceScaleFactor": 1, "mobile": False})
    run(chromium, "1000", maximised=True)
    chromium.driver.save_screenshot(str(output / "screenshot-web-agrandie.png"))
with browser.Browser() as chromium:
    chromium.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    run(chromium, "100")
    chromium.driver.save_screenshot(str(output / "screenshot-web-telephone.png"))
PYTHON
echo "Captures d'écran enregistrées dans ${output#"$root"/}/"
