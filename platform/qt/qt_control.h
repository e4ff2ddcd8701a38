#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_form.h"
#include "platform/window/control.h"

namespace platform::qt {

// What the widgets of every control share: they are children of their window's client area,
// named after the control, and show its place, size, font, colour and accessible name. While
// repaints are held for the next frame (a run at full speed), a new place, size or text is
// shown when the frame comes; the control itself always tells the latest.
template <class Widget, class Peer>
class QtControl : public Widget, public Peer {
 public:
  explicit QtControl(TControl& control) : Widget(&QtFormOf(control.Owner()).ClientArea()), control_(control) {
    this->setObjectName(QString::fromStdString(control.Name()));
  }

  void BoundsChanged() override { Schedule(kBounds); }

  void AppearanceChanged() override {
    this->setFont(ToQFont(control_.Font()));
    QPalette p = this->palette();
    const QColor text = ToQColor(control_.Font().Color);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    const QColor colour = ToQColor(control_.Color());
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    this->setPalette(p);
  }

  void AccessibleNameChanged() override {
    this->setAccessibleName(QString::fromStdString(control_.AccessibleName()));
  }

  void Repaint() override {
    ShowPending();
    this->repaint();
  }

 protected:
  // What a control shows of its state, as bits.
  static constexpr unsigned kBounds = 1;
  static constexpr unsigned kText = 2;

  // Shows `what` now, or when the frame comes if repaints are held.
  void Schedule(unsigned what) {
    // Something is pending only while repaints are held, and is then already to be shown when
    // the frame comes: the frequent case of a run at full speed costs a test.
    if (pending_ & what) return;
    const bool waiting = pending_ != 0;
    pending_ |= what;
    if (!TheQtApplication().Pacer().Holding()) {
      ShowPending();
    } else if (!waiting) {
      TheQtApplication().Pacer().AtNextFrame(this, [this] { ShowPending(); });
    }
  }

  void ShowPending() {
    const unsigned what = pending_;
    pending_ = 0;
    if (what & kBounds) {
      this->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    }
    if (what & ~kBounds) Show(what);
  }

  // Shows the parts of the state a control adds (its text).
  virtual void Show(unsigned what) { (void)what; }

  TControl& control_;

 private:
  unsigned pending_ = 0;
};

}  // namespace platform::qt
