// How the user reaches a paint box from the keyboard, opens its menu and zooms on it on the
// desktop.
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QTapAndHoldGesture>
#include <QWheelEvent>
#include <cmath>

#include "platform/qt/qt_paint_box.h"

namespace platform::qt {

namespace {

// The focus ring every control shows, along the edge of the box's widget (the part in view) while
// the box has the focus; the box's picture stays as it is under it, and the pointer goes through.
class FocusFrame : public QWidget {
 public:
  explicit FocusFrame(QWidget& box) : QWidget(&box) {
    setObjectName("FocusFrame");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    box.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto& box = static_cast<QWidget&>(*watched);
    switch (event->type()) {
      case QEvent::FocusIn:
        setGeometry(box.rect());
        show();
        raise();
        break;
      case QEvent::FocusOut: hide(); break;
      case QEvent::Resize: setGeometry(box.rect()); break;
      default: break;
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override { DrawFocusRing(*this); }
};

}  // namespace

void QtPaintBox::AddFocusFrame() {
  new FocusFrame(*this);  // owned by the box's widget
}

// A right click opens the menu at the pointer; the menu key, from the keyboard's place.
void QtPaintBox::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    box_.ContextPopup(TPoint{placed_.Left + event->pos().x(), placed_.Top + event->pos().y()});
  } else {
    box_.ContextPopup(std::nullopt);
  }
  event->accept();
}

namespace {

// Keys as a menu writes them ("Ctrl+C", "Left", "PgUp"), the keypad's like the others'; "+" and
// "-" as typed, whichever key and Shift made them; empty for a modifier pressed alone.
QString KeysOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta: return {};
    default: break;
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if ((event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus) &&
      !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    return event.key() == Qt::Key_Plus ? QStringLiteral("+") : QStringLiteral("-");
  }
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())))
      .toString(QKeySequence::PortableText);
}

}  // namespace

// Shift+F10, as the menu key; the shortcuts of the menu's items ("Ctrl+C") and the keys the box
// takes ("+", "Left", "Home").
void QtPaintBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    box_.ContextPopup(std::nullopt);
    event->accept();
    return;
  }
  const QString keys = KeysOf(*event);
  if (!keys.isEmpty() && box_.KeyDown(keys.toStdString())) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The wheel with Ctrl zooms around the pointer (120 units a notch); without Ctrl it scrolls the
// client area, as elsewhere.
void QtPaintBox::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
    event->ignore();
    return;
  }
  const double factor = TPaintBox::WheelZoomFactor(event->angleDelta().y() / 120.0);
  box_.Zoom(factor, placed_.Left + static_cast<std::int64_t>(std::floor(event->position().x())));
  event->accept();
}

// A trackpad's pinch (a native gesture, where the system gives one) and two fingers on a touch
// screen zoom around the point between them.
bool QtPaintBox::Pinch(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() != Qt::ZoomNativeGesture) return false;
    box_.Zoom(1 + gesture->value(), placed_.Left + static_cast<std::int64_t>(std::floor(gesture->position().x())));
    return true;
  }
  if (event->type() != QEvent::Gesture) return false;
  auto* gestures = static_cast<QGestureEvent*>(event);
  auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture));
  if (!pinch) return false;
  if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
    const QPoint at = mapFromGlobal(pinch->centerPoint().toPoint());
    box_.Zoom(pinch->scaleFactor(), placed_.Left + at.x());
  }
  gestures->accept(pinch);
  return true;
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
