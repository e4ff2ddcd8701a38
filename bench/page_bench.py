"""The program's page in headless Chromium: a run of 10,000,000 tosses at delay 0 through the
page's window, and the chart's repaint when it is scrolled, after a run of 100 tosses and after
one of 10,000,000 (a chart of a hundred million pixels, whose scroll bar is scaled).

Usage: page_bench.py PAGE [DESKTOP_SECONDS]. Prints one line per figure; given the desktop
window's time for the same run, also the page's time against it.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

IDLE = "return Boolean(QuildraPage.waiting) && QuildraPage.queue.length === 0"

# Presses "Départ" and resolves with the milliseconds until the tosses done show the count: the
# displays are written once a frame, so the figure is within a frame of the run's end.
TIMED_RUN = """
const count = arguments[0];
const tosses = document.getElementById('Edit9');
return new Promise((done) => {
  const start = performance.now();
  document.getElementById('Button1').click();
  const watch = () => tosses.value === count ? done(performance.now() - start) : requestAnimationFrame(watch);
  requestAnimationFrame(watch);
});
"""

# Scrolls the client area back and forth by `step` pixels around `left`, `times` times, and
# resolves with the milliseconds the program took to handle each scroll: the strip brought
# into view drawn through the chart's repaint and shown on the canvas. The scroll event is sent
# at once, and the program handles it in the microtask that follows.
TIMED_SCROLLS = """
const [left, step, times] = arguments;
const client = document.querySelector('.quildra-client');
return (async () => {
  const spent = [];
  for (let i = 0; i < times; i++) {
    client.scrollLeft = left + (i % 2) * step;
    const start = performance.now();
    client.dispatchEvent(new Event('scroll'));
    await Promise.resolve();
    spent.push(performance.now() - start);
  }
  spent.sort((a, b) => a - b);
  return spent[Math.floor(spent.length / 2)];
})();
"""


RUN = 10_000_000


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1]).resolve()
    desktop = float(sys.argv[2]) if len(sys.argv) == 3 else None
    with browser.Browser() as chromium:
        def settle():
            chromium.wait_until(lambda: chromium.script(IDLE), timeout=600, what="the program waiting")

        def run(count):
            chromium.open(page.as_uri())
            settle()
            chromium.type_into("Edit1", count)
            chromium.type_into("Edit2", "0")
            milliseconds = chromium.script(TIMED_RUN, count)
            settle()
            return milliseconds

        run("100")
        small = chromium.script(TIMED_SCROLLS, 0, 100, 41)
        seconds = run(str(RUN)) / 1000
        large = chromium.script(TIMED_SCROLLS, 5_000_000, 100, 41)
        print(f"Page: run of {RUN:,} tosses at delay 0, through the window: {seconds:.2f} s")
        if desktop:
            print(f"Page against the desktop window ({desktop:.2f} s): {seconds / desktop:.2f} (goal: at most 2)")
        print(f"Page: chart scrolled by 100 pixels, repaint and display: {large:.2f} ms after {RUN:,}"
              f" tosses, {small:.2f} ms after 100")


if __name__ == "__main__":
    main()
