#pragma once

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_form.h"
#include "platform/window/control.h"
#include "platform/window/frames.h"

namespace platform::qt {

// A rectangle of the view as a widget's geometry, brought within a widget's reach (WithinReach).
QRect ToWidgetGeometry(const TRect& inView);

// The keyboard focus, shown as a ring of two pixels along the widget's edge, over its own frame:
// the layout does not move. Its blue stands out from every colour around it (the window's grey,
// the fields' white, lime and yellow, the frames' black, greys and white), a contrast of 4.6:1 at
// least. `r` is the ring's outer edge: the widget's own by default.
inline void DrawFocusRing(QWidget& widget, const QRect& r) {
  const QColor blue(0, 90, 200);
  QPainter p(&widget);
  p.fillRect(QRect(r.left(), r.top(), r.width(), 2), blue);
  p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), blue);
  p.fillRect(QRect(r.left(), r.top(), 2, r.height()), blue);
  p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), blue);
}
inline void DrawFocusRing(QWidget& widget) {
  DrawFocusRing(widget, widget.rect());
}

// The text of a disabled control: the classic greyed text (clGrayText).
inline const QColor kGreyedText(128, 128, 128);

// What the widgets of every control share: they are children of their window's client area,
// named after the control, and show its place relative to the view, its size, font, colour and
// accessible name. While the frames hold (a run at full speed), a new place, size or text is
// shown when the frame comes; the control itself always tells the latest.
template <class Widget, class Peer>
class QtControl : public Widget, public Peer, protected HeldState {
 public:
  QtControl(QtApplication& application, TControl& control)
      : Widget(&QtFormOf(control.Owner()).ClientArea()), HeldState(application.Frames()), control_(control) {
    this->setObjectName(QString::fromStdString(control.Name()));
  }

  // The control's place or size, or the view, changed.
  void BoundsChanged() override { Schedule(kBounds); }

  void AppearanceChanged() override {
    this->setFont(ToQFont(control_.Font()));
    QPalette p = this->palette();
    const QColor text = ToQColor(control_.Font().Color);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    // A disabled control's text is greyed, whatever its font's colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      p.setColor(QPalette::Disabled, role, kGreyedText);
    }
    const QColor colour = ToQColor(control_.Color());
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    this->setPalette(p);
  }

  void AccessibleNameChanged() override {
    this->setAccessibleName(QString::fromStdString(control_.AccessibleName()));
  }

  // Qt greys a disabled widget, takes the focus from it and has it heard as unavailable.
  void EnabledChanged() override { this->setEnabled(control_.Enabled()); }

  void Repaint() override {
    ShowHeld();
    this->repaint();
  }

 protected:
  // A control the keyboard moves to is scrolled into view.
  void focusInEvent(QFocusEvent* event) override {
    Widget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
      control_.Owner().ScrollIntoView(control_);
    }
  }

  void Show(unsigned what) override {
    if (what & kBounds) Place();
    if (what & ~kBounds) ShowOwn(what);
  }

  // Places the widget over the whole control, relative to the view.
  virtual void Place() {
    this->setGeometry(ToWidgetGeometry(control_.ToView({0, 0, control_.Width(), control_.Height()})));
  }

  // Shows the parts of the state a control adds (its text).
  virtual void ShowOwn(unsigned what) { (void)what; }

  // A control that has the keyboard focus shows it.
  void paintEvent(QPaintEvent* event) override {
    Widget::paintEvent(event);
    if (this->hasFocus()) DrawFocusRing(*this, FocusRing());
  }

  // Where the focus ring's outer edge runs: along the widget's edge, over its frame.
  virtual QRect FocusRing() const { return this->rect(); }

  TControl& control_;
};

}  // namespace platform::qt
