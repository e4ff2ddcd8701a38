#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "platform/qt/qt_control.h"
#include "platform/qt/qt_application.h"
#include "platform/window/edit.h"

namespace platform {

namespace qt {

namespace {

// What QLineEdit keeps free on each side of its text, inside its frame.
constexpr int kLineEditMargin = 2;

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

  // The field's font is the one its text is shown in.
  void AppearanceChanged() override {
    QtControl::AppearanceChanged();
    Schedule(kText);
  }

  // QLineEdit shows a text from its start when the text, one pixel for the caret and the font's
  // overhangs fit between its margins; otherwise it scrolls to the caret.
  int TextRoom(const TFont& font) const override {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QFontMetrics metrics(ToQFont(font));
    return contents.width() - 2 * kLineEditMargin - 1 - std::max(0, -metrics.minLeftBearing()) -
           std::max(0, -metrics.minRightBearing());
  }

 protected:
  // The text in the font that fits it, from its start; a text cut off shows whole on hover.
  void ShowOwn(unsigned) override {
    const FieldText shown = edit_.ShownText();
    const QFont font = ToQFont(shown.font);
    if (font != this->font()) setFont(font);
    const QString value = QString::fromStdString(shown.text);
    if (value != text()) {
      setText(value);
      setCursorPosition(0);
    }
    setToolTip(shown.whole ? QString() : value);
  }

  // The whole text is selected when the focus comes by the keyboard only: a click places the
  // cursor, and coming back to the window or closing the field's context menu keeps the
  // selection as it was, so that "Coller" pastes where the user meant. The selection ends at
  // the text's start, which stays in view.
  void focusInEvent(QFocusEvent* event) override {
    QtControl::focusInEvent(event);
    switch (event->reason()) {
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
      case Qt::ShortcutFocusReason: setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size())); break;
      default: break;
    }
  }

  // Left for another control, the field shows its text from the start again.
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
      setCursorPosition(0);
    }
  }

 private:
  TEdit& edit_;
};

}  // namespace

}  // namespace qt

std::unique_ptr<EditPeer> MakeEditPeer(ApplicationPeer& application, TEdit& edit) {
  return std::make_unique<qt::QtEdit>(qt::QtApplicationOf(application), edit);
}

}  // namespace platform
