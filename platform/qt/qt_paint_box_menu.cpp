// How the user opens a paint box's menu on the desktop.
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QTapAndHoldGesture>

#include "platform/qt/qt_paint_box.h"

namespace platform::qt {

// A right click opens the menu at the pointer; the menu key, from the keyboard's place.
void QtPaintBox::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    box_.ContextPopup(TPoint{placed_.Left + event->pos().x(), placed_.Top + event->pos().y()});
  } else {
    box_.ContextPopup(std::nullopt);
  }
  event->accept();
}

// Shift+F10, as the menu key.
void QtPaintBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    box_.ContextPopup(std::nullopt);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A finger held on the box opens the menu where it rests.
bool QtPaintBox::PressAndHold(QEvent* event) {
  if (event->type() != QEvent::Gesture) return false;
  auto* gestures = static_cast<QGestureEvent*>(event);
  auto* hold = static_cast<QTapAndHoldGesture*>(gestures->gesture(Qt::TapAndHoldGesture));
  if (!hold) return false;
  if (hold->state() == Qt::GestureFinished) {
    const QPoint at = mapFromGlobal(hold->position().toPoint());
    box_.ContextPopup(TPoint{placed_.Left + at.x(), placed_.Top + at.y()});
  }
  gestures->accept(hold);
  return true;
}

}  // namespace platform::qt
