/*
 * Links a paint box to the peer its home makes for it. The peer handles the canvas, invalidation
 * and accessibility. User actions the home reports (hints, keys, zoom, the menu) reach the box's
 * handlers through Application->Dispatch, and repaints reach OnPaint through Invoke and
 * RepaintDone.
 */
#include "platform/window/paint_box.h"

#include <cmath>

#include "platform/window/application.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"
#include "platform/window/popup_menu.h"

namespace platform {

TPaintBox::TPaintBox(TForm& owner, std::string name)
    : TGraphicControl(owner, std::move(name)), peer_(MakePaintBoxPeer(owner.Owner().Peer(), *this)) {}

TPaintBox::~TPaintBox() = default;

ControlPeer& TPaintBox::Peer() const {
  return *peer_;
}

TCanvas& TPaintBox::Canvas() {
  return peer_->Canvas();
}

void TPaintBox::Paint() {
  TApplication& application = Owner().Owner();
  // Whatever Invoke returns for the OnPaint call goes to RepaintDone, which reports a throw once
  // the repaint is over.
  application.RepaintDone(application.Invoke([this] {
    if (OnPaint) OnPaint(this);
  }));
}

void TPaintBox::SetAccessibleDescription(std::string description, bool announce) {
  description_ = std::move(description);
  peer_->AccessibleDescriptionChanged(announce);
}

std::string TPaintBox::HintAt(std::int64_t x, std::int64_t y) {
  std::string hint;
  Application->Dispatch([&] {
    if (OnHint) hint = OnHint(x, y);
  });
  return hint;
}

void TPaintBox::ContextPopup(std::optional<TPoint> at) {
  if (PopupMenu) PopupMenu->Popup(*this, at);
}

bool TPaintBox::ShortCut(const std::string& keys) {
  return PopupMenu && PopupMenu->RunShortCut(keys);
}

bool TPaintBox::KeyDown(const std::string& keys) {
  // A shortcut of the popup menu wins: when one runs, OnKeyDown is not called and the keys count
  // as used.
  if (ShortCut(keys)) return true;
  bool used = false;
  Application->Dispatch([&] {
    if (OnKeyDown) used = OnKeyDown(keys);
  });
  return used;
}

void TPaintBox::Zoom(double factor, std::int64_t x) {
  // A factor of zero or below, NaN (which fails factor > 0) or exactly 1 asks for no change, so
  // OnZoom does not run.
  if (!(factor > 0) || factor == 1) return;
  Application->Dispatch([&] {
    if (OnZoom) OnZoom(factor, x);
  });
}

double TPaintBox::WheelZoomFactor(double notches) {
  // Two notches give 1.25² = 1.5625 and one notch back gives 0.8, so turns back and forth cancel.
  return std::pow(1.25, notches);
}

void TPaintBox::Invalidate() {
  peer_->Invalidate({0, 0, Width(), Height()});
}

void TPaintBox::Invalidate(const TRect& part) {
  // An empty rectangle never reaches the peer.
  if (!part.IsEmpty()) peer_->Invalidate(part);
}

}  // namespace platform
