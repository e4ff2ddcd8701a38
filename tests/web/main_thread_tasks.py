"""The tasks of a page's main thread in Chromium's trace, each with its time on the clock and
its time on a processor: a task over 50 ms holds the page, but on a busy machine most of such a
task can be the thread waiting for a processor that other programs hold, which the page cannot
help. Read from a browser made with `TRACE_CATEGORIES` (browser.Browser's `trace`)."""

import collections

# The tasks of each thread (with their processor time), what ran inside them (scripts, garbage
# collections, style, layout and paint) and the page's marks (performance.mark).
TRACE_CATEGORIES = "toplevel,devtools.timeline,blink.user_timing,v8"
TASK = "ThreadControllerImpl::RunTask"

Task = collections.namedtuple("Task", "start wall processor inside")
Task.__doc__ = """A task of the main thread: its start (µs of the trace's clock), its milliseconds on
the clock and on a processor, and the complete events inside it on the same thread, by start."""


def page_thread(events, mark):
    """The (process, thread) on which the page made the mark named `mark`: its main thread."""
    for event in events:
        if event.get("cat", "").startswith("blink.user_timing") and event.get("name") == mark:
            return event["pid"], event["tid"]
    raise LookupError(f"no mark {mark!r} in the trace")


def tasks_of(events, thread):
    """The tasks of `thread` in the trace, by start."""
    mine = sorted((e for e in events if (e.get("pid"), e.get("tid")) == thread and e.get("ph") == "X"),
                  key=lambda e: e["ts"])
    tasks = []
    for event in mine:
        if event["name"] != TASK:
            if tasks and event["ts"] < tasks[-1].start + tasks[-1].wall * 1000:
                tasks[-1].inside.append(event)
            continue
        tasks.append(Task(event["ts"], event.get("dur", 0) / 1000, event.get("tdur", 0) / 1000, []))
    return tasks


def marks_of(events, thread):
    """The page's marks on `thread`, as (µs of the trace's clock, name), by time."""
    return sorted((e["ts"], e["name"]) for e in events
                  if (e.get("pid"), e.get("tid")) == thread and e.get("ph") in ("I", "R")
                  and e.get("cat", "").startswith("blink.user_timing"))
