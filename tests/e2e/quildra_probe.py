#!/usr/bin/python3
"""Looks at the running program from outside, as a person with a screen reader would, and
closes its window as a window manager would.

  quildra_probe.py field NAME        prints the text of the edit field named NAME
  quildra_probe.py focus             prints the name of the edit field that has the focus
  quildra_probe.py names             prints the name of every edit field, one a line
  quildra_probe.py buttons           prints the name of every button (a switch included), one a
                                     line, followed by " (indisponible)" when it is not sensitive
  quildra_probe.py description NAME  prints the description of the control named NAME
  quildra_probe.py alert TITLE       prints the text, then the buttons, of the message box TITLE
  quildra_probe.py close WINDOW_ID   asks the window to close (WM_DELETE_WINDOW)
  quildra_probe.py listen FILE       until ended, writes to FILE, one a line, what the program
                                     announces: each notification that shows, as a screen
                                     reader (Orca) speaks it; "ready" goes to standard output
                                     once the listener is registered

The fields and message boxes are read on the accessibility bus (AT-SPI), which the program
joins when QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set. Exit status: 0 when found, 1 when not
(the reason goes to standard error), 2 on a usage error.
"""
import sys

PROGRAM_NAME = "Quildra"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def program():
    import pyatspi
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == PROGRAM_NAME:
            return application
    fail(f"the program '{PROGRAM_NAME}' is not on the accessibility bus")


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def is_showing(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def edit_fields():
    return [a for a in descendants(program()) if a.getRoleName() == "text"]


def field(name):
    for accessible in edit_fields():
        if accessible.name == name:
            print(text_of(accessible))
            return
    fail(f"no edit field named '{name}'")


def names():
    for accessible in edit_fields():
        print(accessible.name)


def focus():
    import pyatspi
    for accessible in edit_fields():
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            print(accessible.name)
            return
    fail("no edit field has the focus")


def buttons():
    import pyatspi
    for accessible in descendants(program()):
        # Qt gives a switch (a checkable button) the role of a check box.
        if accessible.getRoleName() not in ("push button", "toggle button", "check box"):
            continue
        sensitive = accessible.getState().contains(pyatspi.STATE_SENSITIVE)
        print(accessible.name + ("" if sensitive else " (indisponible)"))


def description(name):
    for accessible in descendants(program()):
        if accessible.name == name:
            print(accessible.description)
            return
    fail(f"no control named '{name}'")


def alert(title):
    for window in program():
        if window is None or window.getRoleName() != "alert" or window.name != title:
            continue
        if not is_showing(window):
            continue
        parts = list(descendants(window))
        for label in (a for a in parts if a.getRoleName() == "label"):
            print(label.name)
        for button in (a for a in parts if a.getRoleName() == "push button"):
            print(f"[{button.name}]")
        return
    fail(f"no message box '{title}' is showing")


def close(window_id):
    from Xlib import X, display, protocol
    screen = display.Display()
    window = screen.create_resource_object("window", int(window_id, 0))
    wm_protocols = screen.intern_atom("WM_PROTOCOLS")
    delete_window = screen.intern_atom("WM_DELETE_WINDOW")
    advertised = window.get_full_property(wm_protocols, X.AnyPropertyType)
    if advertised is None or delete_window not in advertised.value:
        fail("the window does not take WM_DELETE_WINDOW: a window manager would kill the program")
    message = protocol.event.ClientMessage(
        window=window, client_type=wm_protocols,
        data=(32, [delete_window, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    screen.sync()


def listen(path):
    import pyatspi
    from gi.repository import GLib
    output = open(path, "w", encoding="utf-8")

    def shown(event):
        try:
            if not event.detail1 or event.source.getRoleName() != "notification":
                return
            if event.host_application.name != PROGRAM_NAME:
                return
            output.write(event.source.name + "\n")
            output.flush()
        except Exception as error:  # the object went away meanwhile
            print(f"{type(error).__name__}: {error}", file=sys.stderr)

    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    GLib.timeout_add_seconds(300, pyatspi.Registry.stop)  # never left running by a failed test
    print("ready", flush=True)
    pyatspi.Registry.start()


COMMANDS = {"field": (field, 1), "names": (names, 0), "buttons": (buttons, 0), "focus": (focus, 0),
            "description": (description, 1), "alert": (alert, 1), "close": (close, 1), "listen": (listen, 1)}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS \
            or len(sys.argv) - 2 != COMMANDS[sys.argv[1]][1]:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    command, _ = COMMANDS[sys.argv[1]]
    try:
        command(*sys.argv[2:])
    except SystemExit:
        raise
    except Exception as error:  # the bus or the X server refused: not found as far as we can tell
        fail(f"{type(error).__name__}: {error}")
