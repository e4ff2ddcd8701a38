"""What the page was doing in each task over 50 ms, from Chromium's trace (main_thread_tasks): the
task's time on the clock and on a processor (the rest it waited for one, which other programs
held), the benchmark's last action before it (each press, each run's start and end, marked in
the page), the WebAssembly heap's growths in it, and what ran inside it: the page's scripts,
garbage collections, style, layout and paint.

`WATCH` is evaluated in the page before its own scripts; `Watch` writes one line per long task.
"""

import main_thread_tasks

# Marks each growth of a WebAssembly memory, once made, with the megabytes added and the time it
# took: "heap grown by … MiB in … ms".
GROWN = "heap grown by"
WATCH = """{
const GROWN = '%s';
const grow = WebAssembly.Memory.prototype.grow;
WebAssembly.Memory.prototype.grow = function(pages) {
  const start = performance.now();
  const result = grow.call(this, pages);
  performance.mark(`${GROWN} ${(pages / 16).toFixed(1)} MiB in ${(performance.now() - start).toFixed(1)} ms`);
  return result;
};
}""" % GROWN

LONG_TASK_MS = 50
# What is worth naming inside a long task: what took this long at least, outside the rest.
SHOWN_MS = 2


class Watch:
    """The long tasks of the page's main thread, told by what happened around and inside them, in
    a browser made with main_thread_tasks.TRACE_CATEGORIES."""

    def __init__(self, chromium):
        self.chromium = chromium
        self.events = []
        self.marks = []

    def act(self, name):
        """Marks the benchmark's action `name` now."""
        self.chromium.script("performance.mark(arguments[0])", name)

    def collect(self):
        """Takes the trace recorded so far from the browser (it keeps it until taken)."""
        self.events += self.chromium.trace_events()

    def tasks_between(self, first, last=None):
        """The tasks over 50 ms from the mark named `first` to the next one named `last` (or the
        end of what was collected), each (milliseconds, on a processor, its story)."""
        return [(task.wall, task.processor, self._story(task))
                for task in self._between(first, last) if task.wall > LONG_TASK_MS]

    def collections_between(self, first, last=None):
        """The garbage collections of the page's main thread between the same marks: for the major
        ones, then the minor ones, how many and their milliseconds on a processor."""
        inside = [e for task in self._between(first, last) for e in task.inside]
        return [(len(found), sum(e.get("tdur", 0) for e in found) / 1000)
                for found in ([e for e in inside if e["name"] == kind] for kind in ("MajorGC", "MinorGC"))]

    def _between(self, first, last):
        self.collect()
        thread = main_thread_tasks.page_thread(self.events, first)
        self.marks = main_thread_tasks.marks_of(self.events, thread)
        start = next(time for time, name in self.marks if name == first)
        end = next((time for time, name in self.marks if name == last and time > start), float("inf"))
        return [task for task in main_thread_tasks.tasks_of(self.events, thread) if start <= task.start < end]

    def _story(self, task):
        end = task.start + task.wall * 1000
        parts = [f"on a processor {task.processor:.0f} ms"]
        before = [(time, name) for time, name in self.marks if time <= task.start and not name.startswith(GROWN)]
        if before:
            time, name = before[-1]
            parts.append(f"{(task.start - time) / 1e6:.2f} s after {name}")
        parts += [name for time, name in self.marks if task.start <= time <= end and name.startswith(GROWN)]
        shown, covered = [], task.start
        for event in task.inside:
            if event["ts"] < covered:
                continue
            covered = event["ts"] + event.get("dur", 0)
            if event.get("dur", 0) >= SHOWN_MS * 1000:
                shown.append(f"{_named(event)} {event['dur'] / 1000:.0f} ms"
                             f" ({event.get('tdur', 0) / 1000:.0f} on a processor)")
        parts.append("inside: " + (", ".join(shown) or f"nothing over {SHOWN_MS} ms"))
        collections = [e for e in task.inside if e["name"] in ("MajorGC", "MinorGC") and e.get("dur", 0) >= 1000]
        for event in collections:
            sizes = event.get("args", {})
            parts.append(f"{event['name']} {event['dur'] / 1000:.0f} ms ({event.get('tdur', 0) / 1000:.0f} on a"
                         f" processor), JavaScript heap {sizes.get('usedHeapSizeBefore', 0) / 2**20:.1f} →"
                         f" {sizes.get('usedHeapSizeAfter', 0) / 2**20:.1f} MiB, {sizes.get('type', '')}")
        return "; ".join(parts)




def _named(event):
    data = event.get("args", {}).get("data")
    if isinstance(data, dict):
        detail = data.get("functionName") or data.get("type")
        if detail:
            return f"{event['name']} {detail}"
    return event["name"]
