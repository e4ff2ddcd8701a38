/*
 * TLabel sizes itself to its measured caption when built, when its caption changes and when its
 * font changes. Only caption changes are passed to the peer.
 */
#include "platform/window/label.h"

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

TLabel::TLabel(TForm& owner, std::string name)
    : TGraphicControl(owner, std::move(name)), peer_(MakeLabelPeer(owner.Owner().Peer(), *this)) {
  AdjustSize();
}

TLabel::~TLabel() = default;

ControlPeer& TLabel::Peer() const {
  return *peer_;
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->CaptionChanged();
  AdjustSize();
}

void TLabel::SetFocusControl(TControl& control) {
  // The caption is added to the control's accessible name.
  control.AddAccessibleName(caption_);
}

void TLabel::FontChanged() {
  AdjustSize();
}

void TLabel::AdjustSize() {
  // An empty caption is measured as one blank, so the label keeps a blank's width and a line's
  // height.
  const TextExtent extent = MeasureText(Font(), caption_.empty() ? std::string(" ") : caption_);
  // The label keeps its place and takes the measured size.
  SetBounds(Left(), Top(), extent.Width, extent.Height);
}

}  // namespace platform
