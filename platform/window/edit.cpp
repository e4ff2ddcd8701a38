#include "platform/window/edit.h"

#include "platform/window/peers.h"

namespace platform {

TEdit::TEdit(TForm& owner, std::string name)
    : TWinControl(owner, std::move(name)), peer_(CreateEditPeer(*this)) {}

TEdit::~TEdit() = default;

ControlPeer& TEdit::Peer() const {
  return *peer_;
}

void TEdit::SetText(const DisplayText& text) {
  text_ = text;
  peer_->TextChanged();
}

}  // namespace platform
