#pragma once

#include <memory>
#include <string>

#include "platform/window/control.h"

namespace platform {

class ButtonPeer;

// A push button. A click by the mouse, the space bar or Enter while it has the keyboard focus
// runs OnClick.
class TButton : public TWinControl {
 public:
  TButton(TForm& owner, std::string name);
  ~TButton() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // A button that stays pressed or not, as a switch: assistive technologies say which. Only a
  // button made a switch (SetAllowDown) has a state; a click does not change it by itself, the
  // handler does (SetDown).
  bool AllowDown() const { return allowDown_; }
  void SetAllowDown(bool allowDown);
  bool Down() const { return down_; }
  void SetDown(bool down);

  TNotifyEvent OnClick;
  // A click as the user makes it: OnClick runs, and what it throws is shown in the error box.
  // A disabled button does nothing.
  void Click();

  ControlPeer& Peer() const override;

 private:
  std::string caption_;
  bool allowDown_ = false;
  bool down_ = false;
  std::unique_ptr<ButtonPeer> peer_;
};

// What a home shows a button with, made by the home (its file of the button defines
// MakeButtonPeer).
class ButtonPeer : public ControlPeer {
 public:
  virtual void CaptionChanged() = 0;
  // Whether the button is a switch, or whether it is down, changed (TButton::Down).
  virtual void DownChanged() = 0;
};
std::unique_ptr<ButtonPeer> MakeButtonPeer(ApplicationPeer& application, TButton& button);

}  // namespace platform
