#include "platform/window/edit.h"

#include <QFocusEvent>

namespace platform {

TEdit::TEdit(QWidget* parent) : TControl(parent) {
  setFrame(true);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  // What the user types is newer than a text kept for the next frame.
  connect(this, &QLineEdit::textEdited, this, [this] { held_.Drop(); });
}

std::string TEdit::Text() const {
  if (const auto& held = held_.Pending()) return *held;
  return text().toStdString();
}

void TEdit::SetText(const std::string& text) {
  if (!held_.Hold(this, text, [this](const std::string& value) { Apply(value); })) Apply(text);
}

void TEdit::Apply(const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (value != this->text()) setText(value);
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) selectAll();
}

}  // namespace platform
