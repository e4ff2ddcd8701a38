#include <QFocusEvent>
#include <QLineEdit>

#include "platform/qt/qt_control.h"
#include "platform/qt/qt_application.h"
#include "platform/window/edit.h"

namespace platform {

namespace qt {

namespace {

class QtEdit : public QtControl<QLineEdit, EditPeer> {
 public:
  QtEdit(QtApplication& application, TEdit& edit) : QtControl(application, edit), edit_(edit) {
    setFrame(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { edit_.TextEditedByUser(text.toStdString()); });
  }

  void TextChanged() override { Schedule(kText); }

 protected:
  void ShowOwn(unsigned) override {
    const QString value = QString::fromStdString(edit_.Text());
    if (value != text()) setText(value);
  }

  // The whole text is selected when the focus comes by the keyboard only: a click places the
  // cursor, and coming back to the window or closing the field's context menu keeps the
  // selection as it was, so that "Coller" pastes where the user meant.
  void focusInEvent(QFocusEvent* event) override {
    QtControl::focusInEvent(event);
    switch (event->reason()) {
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
      case Qt::ShortcutFocusReason: selectAll(); break;
      default: break;
    }
  }

 private:
  TEdit& edit_;
};

}  // namespace

std::unique_ptr<EditPeer> QtApplication::CreateEditPeer(TEdit& edit) {
  return std::make_unique<QtEdit>(*this, edit);
}

}  // namespace qt

}  // namespace platform
