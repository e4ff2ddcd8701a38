/*
 * Draws a label as a plain widget: the automatic background fill gives its colour, and the caption
 * is written in the widget's font and text colour, its baseline one ascent below the top. Mouse
 * events pass through the label, and it never takes the focus.
 */
#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/qt_control.h"
#include "platform/qt/qt_application.h"
#include "platform/window/label.h"

namespace platform {

namespace qt {

namespace {

// A label drawn by the window: its rectangle filled with its colour, then its caption.
class QtLabel : public QtControl<QWidget, LabelPeer> {
 public:
  QtLabel(QtApplication& application, TLabel& label) : QtControl(application, label), label_(label) {
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

  void CaptionChanged() override { update(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // An empty caption leaves only the filled background.
    if (label_.Caption().empty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), QString::fromStdString(label_.Caption()));
  }

 private:
  TLabel& label_;
};

}  // namespace

}  // namespace qt

std::unique_ptr<LabelPeer> MakeLabelPeer(ApplicationPeer& application, TLabel& label) {
  return std::make_unique<qt::QtLabel>(qt::QtApplicationOf(application), label);
}

}  // namespace platform
