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

  TNotifyEvent OnClick;
  // A click as the user makes it: OnClick runs, and what it throws is shown in the error box.
  void Click();

  ControlPeer& Peer() const override;

 private:
  std::string caption_;
  std::unique_ptr<ButtonPeer> peer_;
};

// What a home shows a button with, made by the home (its file of the button defines
// MakeButtonPeer).
class ButtonPeer : public ControlPeer {
 public:
  virtual void CaptionChanged() = 0;
};
std::unique_ptr<ButtonPeer> MakeButtonPeer(ApplicationPeer& application, TButton& button);

}  // namespace platform
