#pragma once

#include <QLineEdit>
#include <string>

#include "platform/view/text_field.h"
#include "platform/window/control.h"
#include "platform/window/held_value.h"

namespace platform {

// A one-line edit field with a sunken border. It selects its whole text whenever it gets
// the keyboard focus other than by a mouse click. A text set while repaints are held shows
// at the next frame; Text() gives it at once.
class TEdit : public TControl<QLineEdit>, public TTextField {
 public:
  static constexpr bool kDrawnByWindow = false;

  explicit TEdit(QWidget* parent);

  std::string Text() const override;
  void SetText(const std::string& text) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Apply(const std::string& text);
  HeldValue<std::string> held_;
};

}  // namespace platform
