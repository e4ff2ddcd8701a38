#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace platform::qt {

// Lets the windows repaint at most once per display frame while events are handled many
// times a frame (a run at full speed handles them after every toss). Input is handled at
// once; a repaint asked for within a frame is held back until the frame is due, so the next
// frame shows the latest state.
class FramePacer : public QObject {
 public:
  // Handles pending events; repaints only if a frame is due.
  void ProcessEvents();
  // Lets every held repaint through now, for when control goes back to the event loop.
  void Release();

  // True while repaints are held back: a control then shows its new state when the frame is
  // let through, which `AtNextFrame` arranges.
  bool Holding() const { return holding_; }
  void AtNextFrame(QObject* owner, std::function<void()> apply);
  // Lets the next pass repaint, frame due or not: for what the user waits to see, such as a
  // window uncovered, whose picture must not lag by a frame behind the run's changes.
  void FrameDueAtNextPass() { lastFrame_ = {}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool holding_ = false;
  std::vector<QPointer<QObject>> held_;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> deferred_;
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace platform::qt
