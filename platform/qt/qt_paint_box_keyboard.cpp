// How the user reaches a paint box from the keyboard and opens its menu on the desktop.
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTapAndHoldGesture>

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

// Shift+F10, as the menu key; the shortcuts of the menu's items ("Ctrl+C").
void QtPaintBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    box_.ContextPopup(std::nullopt);
    event->accept();
    return;
  }
  const QString keys = QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText);
  if (box_.ShortCut(keys.toStdString())) {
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
