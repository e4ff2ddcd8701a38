"""The program's page in headless Chromium: its opening, the live views of the longest run, a
run of 10,000,000 tosses at delay 0 through the page's window, the longest run (536,870,910
tosses) in the page's two builds of the program, with WebAssembly SIMD and without, and the
chart's repaint when it is scrolled, after a run of 100 tosses and after one of 10,000,000 (a
chart of a hundred million pixels, whose scroll bar is scaled).

The opening is measured from the page's first byte to the first frame that shows the window,
at a desktop's size and on a phone: the time the window is shown and the tasks longer than 50 ms
before it (the browser's long tasks, which freeze the page), the median of a few openings.

The live views: during the longest run (536,870,910 tosses) at delay 0 with the live overview,
the tasks over 50 ms and the page's memory above the idle page (the WebAssembly heap, which holds
all the program allocates, and the JavaScript heap; a file's page is not isolated enough for
performance.measureUserAgentSpecificMemory); after it, « Vue d'ensemble », « Échelle
logarithmique », « Zoom avant » and a scroll, each from the command to the canvas painted; and
the run with the live overview against the same in « Taille réelle ».

Each task over 50 ms of the live views is told from Chromium's trace (bench/page_tasks.py): its
time on a processor (the rest, the page waited for one that other programs held), the
benchmark's last action before it (a press, a run's start or end), the WebAssembly heap's
growths in it, and the scripts, garbage collections and rendering inside it.

Usage: page_bench.py [--opening|--views|--longest] PAGE [DESKTOP_SECONDS DESKTOP_LONGEST_SECONDS].
Prints one line per figure; given the desktop window's times for the same runs (10,000,000
tosses and the longest), also the page's times against them. With --opening, only the opening;
with --views, only the live views; with --longest, only the longest runs.
"""

import os
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402
import main_thread_tasks  # noqa: E402
import page_tasks  # noqa: E402

IDLE = "return Boolean(QuildraPage.waiting) && QuildraPage.queue.length === 0"

# Presses "Départ" and resolves with the milliseconds until the tosses done show the count: the
# displays are written once a frame, so the figure is within a frame of the run's end. Given a
# name for the run, `arguments[1]`, the press and the end are marked in the page (page_tasks).
TIMED_RUN = """
const [count, name] = arguments;
const tosses = document.getElementById('Edit9');
const act = (what) => name && performance.mark(what);
return new Promise((done) => {
  const start = performance.now();
  act('the start of ' + name);
  document.getElementById('Button1').click();
  const watch = () => {
    // A run that follows another of the same count shows the last one's count until its first
    // frame: the run has ended once the count shows with the program waiting for events again.
    const idle = QuildraPage.waiting && QuildraPage.queue.length === 0;
    if (tosses.value !== count || !idle) return requestAnimationFrame(watch);
    act('the end of ' + name);
    done(performance.now() - start);
  };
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

# Gives a command of the user (a click on the element `id`, or with `id` null a scroll of the
# client area by `step` pixels) and resolves with two figures in milliseconds: until the program
# has handled it and waits again, its picture written to the canvas, and until the browser's
# task that makes the next frame, which paints that canvas, is over (as the opening's window is
# seen shown). The program is woken in a microtask after the command; a message task, never
# clamped, looks again until it waits.
TIMED_COMMAND = """
const [id, step] = arguments;
const idle = () => Boolean(QuildraPage.waiting) && QuildraPage.queue.length === 0;
return new Promise((done) => {
  const look = new MessageChannel();
  const start = performance.now();
  look.port1.onmessage = () => {
    if (!idle()) { look.port2.postMessage(null); return; }
    const handled = performance.now() - start;
    requestAnimationFrame(() => {
      const frameMade = new MessageChannel();
      frameMade.port1.onmessage = () => done([handled, performance.now() - start]);
      frameMade.port2.postMessage(null);
    });
  };
  if (id) {
    document.getElementById(id).click();
  } else {
    const client = document.querySelector('.quildra-client');
    client.scrollLeft += step;
    client.dispatchEvent(new Event('scroll'));
  }
  look.port2.postMessage(null);
});
"""

# Evaluated in every new document before its own scripts: records the long tasks, and the time
# the first frame in which the window (the element Form1) is visible has been made, both in
# milliseconds from the start of the navigation: the end of the browser's task that makes that
# frame, whose animation frame callbacks see the window first (what the program does in that
# task, such as answering the window's new size, comes before the frame's pixels).
OPENING_WATCH = """
window.quildraOpening = {longTasks: [], shown: null};
new PerformanceObserver((list) => {
  for (const task of list.getEntries()) {
    window.quildraOpening.longTasks.push([task.startTime, task.duration]);
  }
}).observe({type: 'longtask'});
const frameMade = new MessageChannel();
frameMade.port1.onmessage = () => { window.quildraOpening.shown = performance.now(); };
const watchFrame = () => {
  const form = document.getElementById('Form1');
  if (form && form.checkVisibility()) frameMade.port2.postMessage(null);
  else requestAnimationFrame(watchFrame);
};
requestAnimationFrame(watchFrame);
"""

# Once the program waits: the opening's figures, after a moment for the last long task's report.
OPENING_RESULT = """
return new Promise((done) => setTimeout(() => {
  const opening = window.quildraOpening;
  const navigation = performance.getEntriesByType('navigation')[0];
  done({shown: opening.shown, firstByte: navigation.responseStart, longTasks: opening.longTasks});
}, 200));
"""

# The sizes the opening is measured at: the browser's window (1280 × 900) and a phone, 390 × 844
# CSS pixels at 3 device pixels each, with a touch screen.
OPENING_SCREENS = (("desktop, 1280 × 900", None), ("phone, 390 × 844 × 3", (390, 844, 3)))
OPENINGS = 7


def opening(page, screen):
    """Opens the page in a new browser, as a visitor does first, on `screen` (width, height and
    device pixel ratio, or None for the browser window's own), and returns the milliseconds from
    the first byte to the window shown, the durations of the long tasks before that, and those
    of the long tasks after it until the program waits with nothing left to do (its first
    picture of the chart made)."""
    with browser.Browser() as chromium:
        driver = chromium.driver
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OPENING_WATCH})
        if screen:
            width, height, ratio = screen
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        chromium.open(page.as_uri())
        chromium.wait_until(lambda: chromium.script(IDLE), timeout=60, what="the program waiting")
        chromium.wait_until(lambda: chromium.script("return window.quildraOpening.shown !== null"),
                            what="the window shown")
        result = chromium.script(OPENING_RESULT)
    shown = result["shown"]
    before = [duration for start, duration in result["longTasks"] if start < shown]
    after = [duration for start, duration in result["longTasks"] if start >= shown]
    return shown - result["firstByte"], before, after


def report_openings(page):
    # A busy processor stretches every task: the figures say how busy it was.
    print(f"Page opening: the processors' load {os.getloadavg()[0]:.1f} ({os.cpu_count()} processors)")
    for name, screen in OPENING_SCREENS:
        results = [opening(page, screen) for _ in range(OPENINGS)]
        shown = statistics.median(milliseconds for milliseconds, _, _ in results)
        counts = [len(before) for _, before, _ in results]
        longest = [max(before, default=0) for _, before, _ in results]
        print(f"Page opening ({name}): window shown {shown:.0f} ms after the first byte (median of"
              f" {len(results)}); tasks over 50 ms before it: {min(counts)}–{max(counts)} per opening,"
              f" the longest {statistics.median(longest):.0f} ms (median), {max(longest):.0f} ms at most"
              " (goal: none)")
        for milliseconds, before, after in results:
            print(f"  shown at {milliseconds:.0f} ms; long tasks before: {', '.join(f'{t:.0f}' for t in before) or 'none'};"
                  f" after, until the program waits: {', '.join(f'{t:.0f}' for t in after) or 'none'}")


RUN = 10_000_000
LONGEST = 536_870_910
FRAME_MS = 1000 / 60
PAIRS = 3
# The view commands after the longest run, in this order, each timed: the element clicked, or
# None for the client area scrolled by 100 pixels.
VIEW_COMMANDS = (("Vue d'ensemble", "BoutonVueEnsemble"), ("Échelle logarithmique", "BoutonLogarithme"),
                 ("Zoom avant", "BoutonZoomAvant"), ("défilement de 100 pixels", None))
VIEW_ROUNDS = 7


def memory(chromium):
    """The page's memory now, in bytes: the WebAssembly heap (everything the program allocates,
    never given back once grown) and the JavaScript heap in use after a garbage collection."""
    chromium.driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
    metrics = chromium.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    javascript = next(m["value"] for m in metrics if m["name"] == "JSHeapUsedSize")
    return chromium.script("return HEAPU8.buffer.byteLength"), javascript


VIEW_NAMES = {"BoutonVueEnsemble": "the live overview", "BoutonTailleReelle": "« Taille réelle »"}
# The views of the paired runs, by the parity of the run's number: run 2 in « Taille réelle ».
PAIR_VIEWS = ("BoutonTailleReelle", "BoutonVueEnsemble")
# Marked before the page's memory is read, which first makes the browser collect its garbage.
MEMORY_MARK = "the benchmark's memory reading (a garbage collection it forces)"


def report_live_views(page):
    """The longest run with the live overview in a fresh page: the tasks over 50 ms during it and
    the page's memory above the idle page; then the view commands after it; then the run with the
    live overview against the same in « Taille réelle », in pairs in the same page. Each long
    task is told with what the page was doing (page_tasks.Watch)."""
    mib = 1024 * 1024
    print(f"Live views: the processors' load {os.getloadavg()[0]:.1f} ({os.cpu_count()} processors)")
    with browser.Browser(trace=main_thread_tasks.TRACE_CATEGORIES) as chromium:
        chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": page_tasks.WATCH})
        chromium.driver.execute_cdp_cmd("Performance.enable", {})
        chromium.driver.set_script_timeout(600)  # the page's longest run lasts tens of seconds
        watch = page_tasks.Watch(chromium)
        runs = 0

        def settle():
            chromium.wait_until(lambda: chromium.script(IDLE), timeout=600, what="the program waiting")

        def press(id):
            watch.act(f"the press on {id}")
            chromium.script("document.getElementById(arguments[0]).click()", id)
            settle()

        def run(view):
            nonlocal runs
            runs += 1
            press(view)
            milliseconds = chromium.script(TIMED_RUN, str(LONGEST), f"run {runs} ({VIEW_NAMES[view]})")
            settle()
            return milliseconds / 1000

        def told(tasks, first=None, last=None):
            for wall, _, story in tasks:
                print(f"    {wall:.0f} ms: {story}")
            if first:
                (major, major_ms), (minor, minor_ms) = watch.collections_between(first, last)
                print(f"    garbage collections: {major} major ({major_ms:.0f} ms on a processor),"
                      f" {minor} minor ({minor_ms:.0f} ms)")

        chromium.open(page.as_uri())
        settle()
        chromium.type_into("Edit1", str(LONGEST))
        chromium.type_into("Edit2", "0")
        settle()
        idle_heap, idle_js = memory(chromium)
        press("BoutonVueEnsemble")
        first = run("BoutonVueEnsemble")
        watch.act(MEMORY_MARK)
        run_heap, run_js = memory(chromium)

        watch.act("the view commands")
        spent = {name: [] for name, _ in VIEW_COMMANDS}
        for _ in range(VIEW_ROUNDS):
            press("BoutonTailleReelle")
            for name, id in VIEW_COMMANDS:
                watch.act(f"« {name} »")
                spent[name].append(chromium.script(TIMED_COMMAND, id, 100))
                settle()
        watch.act(MEMORY_MARK)
        views_heap, views_js = memory(chromium)
        watch.act("the pairs of runs")

        real_size, overview, ratios = [], [], []
        for _ in range(PAIRS):
            real_size.append(run("BoutonTailleReelle"))
            overview.append(run("BoutonVueEnsemble"))
            ratios.append(overview[-1] / real_size[-1])
            watch.collect()
        watch.act("the end")

        tasks = watch.tasks_between("the start of run 1 (the live overview)", MEMORY_MARK)
        longest = max((wall for wall, _, _ in tasks), default=0)
        print(f"Page: longest run ({LONGEST:,} tosses) with the live overview: {first:.2f} s; tasks over 50 ms:"
              f" {len(tasks)}, the longest {longest:.0f} ms (goal: none); over 50 ms on a processor:"
              f" {sum(p > page_tasks.LONG_TASK_MS for _, p, _ in tasks)}")
        told(tasks, "the start of run 1 (the live overview)", MEMORY_MARK)

        for name, _ in VIEW_COMMANDS:
            handled = statistics.median(h for h, _ in spent[name])
            painted = statistics.median(p for _, p in spent[name])
            print(f"Page: after the longest run, « {name} »: handled and on the canvas in {handled:.1f} ms, its"
                  f" frame made {painted:.1f} ms after the command (median of {VIEW_ROUNDS}; a frame:"
                  f" {FRAME_MS:.1f} ms, goal: at most one)")
        tasks = watch.tasks_between("the view commands", MEMORY_MARK)
        print(f"Page: tasks over 50 ms during the view commands: {len(tasks)}"
              f"{', the longest ' + format(max(w for w, _, _ in tasks), '.0f') + ' ms' if tasks else ''}")
        told(tasks, "the view commands", MEMORY_MARK)
        heap, javascript = max(run_heap, views_heap), max(run_js, views_js)
        above = (heap - idle_heap + javascript - idle_js) / mib
        print(f"Page: memory above the idle page ({idle_heap / mib:.1f} MiB of WebAssembly heap, {idle_js / mib:.1f}"
              f" MiB of JavaScript heap): WebAssembly heap +{(heap - idle_heap) / mib:.1f} MiB, JavaScript heap"
              f" +{(javascript - idle_js) / mib:.1f} MiB, together {above:.1f} MiB (goal: at most 64 MiB, ratio"
              f" {above / 64:.2f})")

        # The same runs' long tasks, in both views: a busy processor stretches every task. A run's
        # tasks are those from its start to the next one's, the press on the next run's view included.
        print(f"Page: longest run with the live overview {statistics.median(overview):.2f} s against"
              f" « Taille réelle » {statistics.median(real_size):.2f} s (medians of {PAIRS} pairs): ratio"
              f" {statistics.median(ratios):.2f} (goal: at most 1.25)")
        for view, name in VIEW_NAMES.items():
            tasks = []
            spans = [(f"the start of run {k} ({name})",
                     f"the start of run {k + 1} ({VIEW_NAMES[PAIR_VIEWS[(k + 1) % 2]]})" if k + 1 < 2 + 2 * PAIRS
                     else "the end")
                    for k in range(2, 2 + 2 * PAIRS) if VIEW_NAMES[PAIR_VIEWS[k % 2]] == name]
            for first, last in spans:
                tasks += watch.tasks_between(first, last)
            print(f"  tasks over 50 ms in these runs with {name}: {len(tasks) / PAIRS:.1f} a run,"
                  f" the longest {max((w for w, _, _ in tasks), default=0):.0f} ms; over 50 ms on a processor:"
                  f" {sum(p > page_tasks.LONG_TASK_MS for _, p, _ in tasks)}")
            told(tasks)
            for first, last in spans:
                (major, major_ms), (minor, minor_ms) = watch.collections_between(first, last)
                print(f"    {first}: garbage collections {major} major ({major_ms:.0f} ms on a processor),"
                      f" {minor} minor ({minor_ms:.0f} ms)")
        print(f"Live views: the processors' load after them {os.getloadavg()[0]:.1f}")


# The page's two builds of the program, as what is taken from Chromium before the page's scripts
# run: a browser without WebAssembly SIMD validates no module that uses it, and gets the build
# without (page_shell.html.in).
BUILDS = (("SIMD", ""), ("scalar", "WebAssembly.validate = () => false;"))
LONGEST_PAIRS = 3


def timed_run(page, count, taken=""):
    """Opens the page in a new browser, from which `taken` is taken first, and returns the
    seconds a run of `count` tosses at delay 0 takes through its window."""
    with browser.Browser() as chromium:
        if taken:
            chromium.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": taken})
        chromium.open(page.as_uri())
        chromium.wait_until(lambda: chromium.script(IDLE), timeout=60, what="the program waiting")
        chromium.type_into("Edit1", str(count))
        chromium.type_into("Edit2", "0")
        return chromium.script(TIMED_RUN, str(count)) / 1000


def report_longest_runs(page, desktop):
    """The longest run in the page's two builds, one right after the other, a few times."""
    print(f"Page: the longest run: the processors' load {os.getloadavg()[0]:.1f} ({os.cpu_count()} processors)")
    times = {name: [] for name, _ in BUILDS}
    for _ in range(LONGEST_PAIRS):
        for name, taken in BUILDS:
            times[name].append(timed_run(page, LONGEST, taken))
    for name, _ in BUILDS:
        seconds = statistics.median(times[name])
        print(f"Page ({name} build): run of {LONGEST:,} tosses at delay 0, through the window: {seconds:.2f} s"
              f" (median of {LONGEST_PAIRS}: {', '.join(f'{t:.2f}' for t in times[name])})")
        if desktop:
            print(f"Page ({name} build) against the desktop window ({desktop:.2f} s): {seconds / desktop:.2f}"
                  " (goal: at most 2)")
    ratios = [scalar / simd for simd, scalar in zip(times["SIMD"], times["scalar"])]
    print(f"Page: the scalar build's time against the SIMD build's: {statistics.median(ratios):.2f} (median of the pairs)")
    print(f"Page: the processors' load after the longest runs {os.getloadavg()[0]:.1f}")


def main():
    arguments = sys.argv[1:]
    only = arguments.pop(0) if arguments[:1] in (["--opening"], ["--views"], ["--longest"]) else None
    if len(arguments) not in (1, 3):
        sys.exit(__doc__)
    page = pathlib.Path(arguments[0]).resolve()
    desktop, desktop_longest = (float(a) for a in arguments[1:]) if len(arguments) == 3 else (None, None)
    if only in (None, "--opening"):
        report_openings(page)
    if only in (None, "--views"):
        report_live_views(page)
    if only in (None, "--longest"):
        report_longest_runs(page, desktop_longest)
    if only:
        return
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
