/*
 * Swallows the update requests of top-level windows while the frames hold, and keeps each such
 * window once. On the first held window it hands itself to the frames. ShowHeld later posts each
 * still-living window's request again.
 */
#include "platform/qt/held_repaints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace platform::qt {

namespace {

bool IsTopLevelWindow(QObject* object) {
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget && widget->isWindow();
}

}  // namespace

void HeldRepaints::ShowHeld() {
  for (const QPointer<QObject>& window : std::exchange(windows_, {})) {
    // The window's painting machinery still waits for the request it sent: send it again.
    if (window) QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest));
  }
}

bool HeldRepaints::eventFilter(QObject* watched, QEvent* event) {
  if (frames_.Holding() && event->type() == QEvent::UpdateRequest && IsTopLevelWindow(watched)) {
    // Only an empty list registers this object, so the frames get it once per batch; ShowHeld's
    // exchange empties the list again.
    if (windows_.empty()) frames_.AtNextFrame(*this);
    if (std::find(windows_.begin(), windows_.end(), watched) == windows_.end()) windows_.emplace_back(watched);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
