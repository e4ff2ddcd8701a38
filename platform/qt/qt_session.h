#pragma once

class QCoreApplication;

namespace platform::qt {

// What the program takes from the desktop session it starts in.

// Qt's own texts (an edit field's context menu, a scroll bar's) in French, whatever the user's
// language: every other text of the window is French, and a window is read in one language.
// Without Debian's qt6-translations-l10n they stay in English.
void SpeakFrench(QCoreApplication& application);

}  // namespace platform::qt
