#pragma once

#include <QPushButton>
#include <string>

#include "platform/window/control.h"

namespace platform {

// A push button. OnClick runs for a click, for the space bar and for Enter while it has the
// keyboard focus.
class TButton : public TControl<QPushButton> {
 public:
  static constexpr bool kDrawnByWindow = false;

  explicit TButton(QWidget* parent);

  std::string Caption() const { return text().toStdString(); }
  void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

  TNotifyEvent OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform
