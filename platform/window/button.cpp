/*
 * Keeps a button's caption and switch state, telling its peer after each change; clicks run
 * OnClick through Dispatch.
 */
#include "platform/window/button.h"

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

TButton::TButton(TForm& owner, std::string name)
    : TWinControl(owner, std::move(name)), peer_(MakeButtonPeer(owner.Owner().Peer(), *this)) {}

TButton::~TButton() = default;

ControlPeer& TButton::Peer() const {
  return *peer_;
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->CaptionChanged();
}

void TButton::SetAllowDown(bool allowDown) {
  allowDown_ = allowDown;
  if (!allowDown_) down_ = false;
  peer_->DownChanged();
}

// On a button that is not a switch, down is always false; an unchanged state never reaches the
// peer.
void TButton::SetDown(bool down) {
  down = down && allowDown_;
  if (down == down_) return;
  down_ = down;
  peer_->DownChanged();
}

void TButton::Click() {
  if (Enabled() && OnClick) Owner().Owner().Dispatch([this] { OnClick(this); });
}

}  // namespace platform
