#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

#include "platform/window/frames.h"

namespace platform::qt {

// Holds the windows' repaints back while the frames hold (between the event passes of a run),
// so that a window repaints at most once per display frame, showing the latest state. Input is
// handled at once.
class HeldRepaints : public QObject, private HeldChange {
 public:
  explicit HeldRepaints(Frames& frames) : frames_(frames) {}
  ~HeldRepaints() override { frames_.Forget(*this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowHeld() override;

  Frames& frames_;
  std::vector<QPointer<QObject>> windows_;
};

}  // namespace platform::qt
