#pragma once

// What tests may see of the Qt desktop behind the window layer: the widgets that show a window
// and its controls, the scroll area, and a paint box's picture. The program itself never
// includes this.

#include <QRect>
#include <chrono>

#include "platform/view/canvas.h"
#include "platform/window/frames.h"

class QAbstractScrollArea;
class QWidget;

namespace platform {
class TApplication;
class TControl;
class TForm;
class TPaintBox;
}  // namespace platform

namespace platform::qt {
class QtApplication;
}  // namespace platform::qt

namespace platform::qt::test_hook {

QWidget& Window(const TForm& form);
QWidget& ClientArea(const TForm& form);
QAbstractScrollArea& ScrollArea(const TForm& form);
QWidget& Widget(const TControl& control);

// The part of the box its widget shows, inside its window's view, in box coordinates; as a QRect
// for boxes narrower than 2^31 pixels.
TRect ShownPart(const TPaintBox& box);
QRect VisibleRect(const TPaintBox& box);
// The box's hint: a tooltip window, shown or hidden.
QWidget& Hint(const TPaintBox& box);
// While it lives, every call of ProcessMessages handles the pending events, as a run with a
// pause of a millisecond or more does, instead of at most one pass per millisecond: for tests
// that act after a given toss.
class ScopedEventPassAtEveryCall {
 public:
  explicit ScopedEventPassAtEveryCall(TApplication& application);
  ~ScopedEventPassAtEveryCall();
  ScopedEventPassAtEveryCall(const ScopedEventPassAtEveryCall&) = delete;
  ScopedEventPassAtEveryCall& operator=(const ScopedEventPassAtEveryCall&) = delete;

 private:
  QtApplication& application_;
};

// While it lives, the desktop's display frames go by when the test says (`NextFrame`), not with
// the real clock: what a run shows is held until then, and the next event pass shows the state of
// that moment. For tests that look at the frames a run shows.
class ScopedFrameClock {
 public:
  explicit ScopedFrameClock(TApplication& application);
  ~ScopedFrameClock();
  ScopedFrameClock(const ScopedFrameClock&) = delete;
  ScopedFrameClock& operator=(const ScopedFrameClock&) = delete;

  // The next event pass shows a frame.
  void NextFrame() { now_ += kFrameInterval; }

 private:
  Frames& frames_;
  Frames::Clock home_;
  std::chrono::nanoseconds now_;
};

// As when the window is uncovered: the box's visible part is drawn afresh by OnPaint at the
// next repaint.
void Uncover(TPaintBox& box);

}  // namespace platform::qt::test_hook
