#include "platform/qt/qt_client_area.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace platform::qt {

namespace {

// What an arrow of a bar scrolls, in pixels.
constexpr std::int64_t kLinePixels = 20;

// Sets a bar's range, steps and value for `scale`, `view` pixels in view at `position`.
void Show(QScrollBar& bar, const ScrollBarScale& scale, int view, std::int64_t position) {
  bar.setRange(0, scale.Maximum());
  bar.setPageStep(std::max(scale.ToBar(view), 1));
  bar.setSingleStep(std::max(scale.ToBar(kLinePixels), 1));
  bar.setValue(scale.ToBar(position));
}

}  // namespace

QtClientArea::QtClientArea(TForm& form, QWidget* parent) : QAbstractScrollArea(parent), form_(form) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  // The view is the window's colour (a scroll area's view would be a field's, white).
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
}

// Qt's bars take any value an int holds.
ScrollBars QtClientArea::Bars() const {
  return ScrollBarsOf(form_, std::numeric_limits<int>::max());
}

void QtClientArea::FollowForm() {
  following_ = true;
  const ScrollBars bars = Bars();
  const TPoint position = form_.ScrollPosition();
  Show(*horizontalScrollBar(), bars.x, viewport()->width(), position.X);
  Show(*verticalScrollBar(), bars.y, viewport()->height(), position.Y);
  following_ = false;
}

void QtClientArea::scrollContentsBy(int, int) {
  if (following_) return;
  const TPoint position = Bars().ToPosition({horizontalScrollBar()->value(), verticalScrollBar()->value()});
  form_.ScrollTo(position.X, position.Y);
}

bool QtClientArea::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) form_.SetViewSize(viewport()->width(), viewport()->height());
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace platform::qt
