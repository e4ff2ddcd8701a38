#include "platform/window/label.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

TLabel::TLabel(QWidget* parent) : TControl(parent) {
  setAutoFillBackground(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  AdjustSize();
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  AdjustSize();
  update();
}

void TLabel::SetWidth(std::int64_t width) {
  if (!heldWidth_.Hold(this, width, [this](std::int64_t value) { TControl::SetWidth(value); })) {
    TControl::SetWidth(width);
  }
}

int TLabel::Width() const {
  if (const auto& held = heldWidth_.Pending()) return ClampExtent(*held, Left());
  return TControl::Width();
}

void TLabel::SetFocusControl(QWidget* control) {
  const QString caption = QString::fromStdString(caption_);
  const QString named = control->accessibleName();
  control->setAccessibleName(named.isEmpty() ? caption : named + u' ' + caption);
}

void TLabel::SetFont(const TFont& font) {
  TControl::SetFont(font);
  AdjustSize();
}

void TLabel::AdjustSize() {
  heldWidth_.Drop();
  const QFontMetrics metrics(font());
  const QString text = caption_.empty() ? QStringLiteral(" ") : QString::fromStdString(caption_);
  resize(metrics.horizontalAdvance(text), metrics.height());
}

void TLabel::paintEvent(QPaintEvent*) {
  if (caption_.empty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), QString::fromStdString(caption_));
}

}  // namespace platform
