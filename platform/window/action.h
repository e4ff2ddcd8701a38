#pragma once

#include <string>

#include "platform/window/notify_event.h"

namespace platform {

// A command the user gives from a menu, or by its shortcut: a caption, a shortcut and a handler.
// The menu that offers it makes it once and keeps it (TPopupMenu::Add), and shows its latest
// caption and state at every opening.
class TAction : public TObject {
 public:
  explicit TAction(std::string caption, std::string shortCut = {})
      : caption_(std::move(caption)), shortCut_(std::move(shortCut)) {}
  TAction(const TAction&) = delete;
  TAction& operator=(const TAction&) = delete;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  // The keys that run the action, as a menu writes them ("Ctrl+C"); empty for none.
  const std::string& ShortCut() const { return shortCut_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // An action that is a switch (SetAllowChecked) shows whether it is on: a menu checks its item.
  bool AllowChecked() const { return allowChecked_; }
  void SetAllowChecked(bool allowChecked) { allowChecked_ = allowChecked; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }

  TNotifyEvent OnExecute;
  // Runs OnExecute through TApplication::Dispatch, when the action is enabled: what the
  // handler throws is shown in the error box and the program goes on.
  void Execute();

 private:
  std::string caption_;
  std::string shortCut_;
  bool enabled_ = true;
  bool allowChecked_ = false;
  bool checked_ = false;
};

}  // namespace platform
