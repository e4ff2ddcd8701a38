#include "platform/window/edit.h"

#include <QFocusEvent>

namespace platform {

TEdit::TEdit(QWidget* parent) : TControl(parent) {
  setFrame(true);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::SetText(const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (value != this->text()) setText(value);
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason) selectAll();
}

}  // namespace platform
