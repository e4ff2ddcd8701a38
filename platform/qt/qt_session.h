#pragma once

class QCoreApplication;

namespace platform::qt {

// What the program takes from the desktop session it starts in.

// Before the QApplication: the session's message bus, if the session has one, and never a
// bus of the program's own. With no bus address in the environment, libdbus looks for the bus
// at $XDG_RUNTIME_DIR/bus and, finding none, starts one for the X display (dbus-launch and a
// dbus-daemon) when Qt's accessibility looks for a screen reader; that bus outlives the
// program, and no screen reader is ever on it. The program is instead given the address of
// the session's bus at its usual place ($XDG_RUNTIME_DIR/bus, or /run/user/UID/bus outside a
// login): the connection reaches it, or fails at once and quietly.
void UseOnlyTheSessionsBus();

// Qt's own texts (an edit field's context menu, a scroll bar's) in French, whatever the user's
// language: every other text of the window is French, and a window is read in one language.
// Without Debian's qt6-translations-l10n they stay in English.
void SpeakFrench(QCoreApplication& application);

}  // namespace platform::qt
