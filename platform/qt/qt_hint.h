#pragma once

#include <QLabel>
#include <QRect>
#include <QTimer>

namespace platform::qt {

// A paint box's hint on the desktop: a tooltip window of its own, in the box's font (the
// window's), wrapped to the width of the window's view and placed whole inside that view by the
// shared rule (TipPlace), which Qt's own tooltip, placed within the screen, cannot be. It goes
// away after a while, when the pointer leaves the box or when the box is hidden.
class QtHint : public QLabel {
 public:
  explicit QtHint(QWidget& box);

  // Shows `text` for the pointer at the global point `pointer`, whole inside the global
  // rectangle `view`.
  void ShowAt(const QString& text, QPoint pointer, const QRect& view);

 private:
  QTimer expiry_;
};

}  // namespace platform::qt
