#pragma once

#include <QAbstractScrollArea>

#include "platform/window/form.h"
#include "platform/window/scroll_bar_scale.h"

namespace platform::qt {

// A window's client area on the desktop: a view over the form's content, whose scroll bars
// stand for the form's 64-bit scroll position (one to one while the content fits the bars'
// range, stretched beyond). The controls' widgets are children of the viewport, placed
// relative to the view by their peers.
class QtClientArea : public QAbstractScrollArea {
 public:
  QtClientArea(TForm& form, QWidget* parent);

  // Shows the form's content extent and scroll position on the bars.
  void FollowForm();

 protected:
  // The user moved a bar: the form scrolls.
  void scrollContentsBy(int dx, int dy) override;
  // The viewport's size is the form's view size.
  bool viewportEvent(QEvent* event) override;

 private:
  ScrollBars Bars() const;

  TForm& form_;
  bool following_ = false;
};

}  // namespace platform::qt
