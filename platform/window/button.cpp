#include "platform/window/button.h"

#include <QKeyEvent>

#include "platform/window/application.h"

namespace platform {

TButton::TButton(QWidget* parent) : TControl(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) Application->Dispatch([this] { OnClick(this); });
  });
}

void TButton::keyPressEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace platform
