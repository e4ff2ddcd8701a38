/*
 * Reaches from the window layer's objects to the Qt objects behind them, for tests. It casts each
 * object's peer to its Qt class. Two scoped types swap the application's event-pass interval and
 * frame clock for the test's, and put them back when they are destroyed.
 */
#include "platform/qt/test_hook.h"

#include <utility>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_paint_box.h"
#include "platform/window/application.h"

namespace platform::qt::test_hook {

namespace {

// static_cast: the peer is taken to be a QtPaintBox, with no check at run time.
QtPaintBox& PeerOf(const TPaintBox& box) {
  return static_cast<QtPaintBox&>(box.Peer());
}

}  // namespace

QWidget& Window(const TForm& form) {
  return QtFormOf(form);
}

QWidget& ClientArea(const TForm& form) {
  return QtFormOf(form).ClientArea();
}

QAbstractScrollArea& ScrollArea(const TForm& form) {
  return QtFormOf(form).ScrollArea();
}

QWidget& Widget(const TControl& control) {
  return WidgetOf(control);
}

TRect ShownPart(const TPaintBox& box) {
  return PeerOf(box).ShownPart();
}

QRect VisibleRect(const TPaintBox& box) {
  const TRect part = ShownPart(box);
  // Width is Right minus Left: Left 10 and Right 110 give a width of 100.
  return {static_cast<int>(part.Left), static_cast<int>(part.Top), static_cast<int>(part.Right - part.Left),
          static_cast<int>(part.Bottom - part.Top)};
}

QWidget& Hint(const TPaintBox& box) {
  // Only direct children are searched, and the result is dereferenced, so the box must have one.
  return *Widget(box).findChild<QWidget*>("quildra-hint", Qt::FindDirectChildrenOnly);
}

ScopedEventPassAtEveryCall::ScopedEventPassAtEveryCall(TApplication& application)
    : application_(dynamic_cast<QtApplication&>(application.Peer())) {
  application_.SetEventPassInterval(std::chrono::microseconds(0));
}

ScopedEventPassAtEveryCall::~ScopedEventPassAtEveryCall() {
  // Restores the default interval, not whatever interval was in force before.
  application_.SetEventPassInterval(QtApplication::kEventPassInterval);
}

// Members are initialised in declaration order. The clock that ReplaceClock hands back is kept in
// home_ and read once, so the test's time starts where the real clock stood.
ScopedFrameClock::ScopedFrameClock(TApplication& application)
    : frames_(dynamic_cast<QtApplication&>(application.Peer()).Frames()),
      home_(frames_.ReplaceClock([this] { return now_; })),
      now_(home_()) {}

ScopedFrameClock::~ScopedFrameClock() {
  frames_.ReplaceClock(std::move(home_));
}

void Uncover(TPaintBox& box) {
  PeerOf(box).InvalidateScreen();
}

}  // namespace platform::qt::test_hook
