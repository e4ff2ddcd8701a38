#include "platform/qt/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace platform::qt {

namespace {

// About one frame of a 60 Hz display.
constexpr std::chrono::milliseconds kFrameInterval(16);

bool IsTopLevelWindow(QObject* object) {
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget && widget->isWindow();
}

}  // namespace

void FramePacer::ProcessEvents() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastFrame_ >= kFrameInterval) {
    Release();
    lastFrame_ = now;
  } else {
    holding_ = true;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The handler that called goes on: what it changes from now on waits for the next frame,
  // rather than being shown change by change until its next pass.
  holding_ = true;
}

void FramePacer::AtNextFrame(QObject* owner, std::function<void()> apply) {
  deferred_.emplace_back(owner, std::move(apply));
}

void FramePacer::Release() {
  holding_ = false;
  for (auto& [owner, apply] : std::exchange(deferred_, {})) {
    if (owner) apply();
  }
  for (const QPointer<QObject>& window : std::exchange(held_, {})) {
    // The window's painting machinery still waits for the request it sent: send it again.
    if (window) QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest));
  }
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (holding_ && event->type() == QEvent::UpdateRequest && IsTopLevelWindow(watched)) {
    if (std::find(held_.begin(), held_.end(), watched) == held_.end()) held_.emplace_back(watched);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt
