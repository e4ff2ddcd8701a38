#!/usr/bin/env bash
# Builds the program's page (web preset, build/web/quildra.html), opens it in headless Chromium,
# presses « Départ » for a run with the default settings, waits until the run is over and saves
# the program's window as docs/screenshot-web.png. The first run after the page opens is always
# the same, so the picture only changes when the page's look changes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
output="$root/docs/screenshot-web.png"

"$root/scripts/install-deps.sh" web
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target Quildra

mkdir -p "$(dirname "$output")"
# Debian's Python, which has Debian's Selenium.
/usr/bin/python3 - "$root/build/web/quildra.html" "$output" <<'PYTHON'
import pathlib
import sys

sys.path.insert(0, "tests/web")
import browser  # noqa: E402

page, output = pathlib.Path(sys.argv[1]), sys.argv[2]
idle = "return Boolean(QuildraPage.waiting) && QuildraPage.queue.length === 0"
with browser.Browser() as chromium:
    chromium.open(page.as_uri())
    chromium.wait_until(lambda: chromium.script(idle), what="the window")
    chromium.click("Button1")
    chromium.wait_until(lambda: chromium.text_of("Edit9") == "100", what="the end of the run")
    chromium.wait_until(lambda: chromium.script(idle), what="the chart")
    # The button keeps no focus mark, as after a click on the desktop.
    chromium.script("document.activeElement.blur()")
    chromium.driver.find_element("css selector", ".quildra-window").screenshot(output)
PYTHON
echo "Capture d'écran enregistrée : ${output#"$root"/}"
