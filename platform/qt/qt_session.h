#pragma once

class QCoreApplication;

namespace platform::qt {

// What the program takes from the desktop session it starts in.

// Before the QApplication: the session's message bus, if the session has one, and never a
// bus of the program's own. With no bus in the environment nor at its usual place
// ($XDG_RUNTIME_DIR/bus, /run/user/UID/bus), libdbus would start one for the X display
// (dbus-launch and a dbus-daemon) when Qt's accessibility looks for a screen reader, and that
// bus would outlive the program; a screen reader is only ever found on the session's own bus.
// The program is then pointed at the place the session's bus would have: the connection fails
// at once and quietly.
void UseOnlyTheSessionsBus();

// Qt's own texts (an edit field's context menu, a scroll bar's) in French, whatever the user's
// language: every other text of the window is French, and a window is read in one language.
// Without Debian's qt6-translations-l10n they stay in English.
void SpeakFrench(QCoreApplication& application);

}  // namespace platform::qt
