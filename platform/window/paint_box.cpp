#include "platform/window/paint_box.h"

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

TPaintBox::TPaintBox(TForm& owner, std::string name)
    : TGraphicControl(owner, std::move(name)), peer_(owner.Owner().Peer().CreatePaintBoxPeer(*this)) {}

TPaintBox::~TPaintBox() = default;

ControlPeer& TPaintBox::Peer() const {
  return *peer_;
}

TCanvas& TPaintBox::Canvas() {
  return peer_->Canvas();
}

void TPaintBox::Paint() {
  TApplication& application = Owner().Owner();
  application.RepaintDone(application.Invoke([this] {
    if (OnPaint) OnPaint(this);
  }));
}

}  // namespace platform
