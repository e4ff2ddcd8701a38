#include "platform/window/form.h"

#include <algorithm>

#include "platform/window/application.h"
#include "platform/window/peers.h"

namespace platform {

TForm::TForm() : owner_(*Application), peer_(owner_.Peer().CreateFormPeer(*this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->CaptionChanged();
}

void TForm::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  peer_->BoundsChanged();
}

void TForm::SetColor(TColor color) {
  color_ = color;
  peer_->AppearanceChanged();
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  peer_->AppearanceChanged();
}

void TForm::SetIcon(const char* const* xpm) {
  icon_ = xpm;
  peer_->IconChanged();
}

void TForm::DoCreate() {
  std::vector<TWinControl*> order;
  for (const auto& control : controls_) {
    auto* focusable = dynamic_cast<TWinControl*>(control.get());
    if (focusable && focusable->TabOrder() >= 0) order.push_back(focusable);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
  peer_->TabOrderChanged(order);
  if (OnCreate) owner_.Dispatch([this] { OnCreate(this); });
}

void TForm::Adopt(std::unique_ptr<TControl> control) {
  control->SetFont(font_);
  control->SetColor(color_);
  controls_.push_back(std::move(control));
  peer_->ControlAdded(*controls_.back());
}

void TForm::Show() {
  peer_->Show();
}

void TForm::Close() {
  peer_->Close();
}

bool TForm::Visible() const {
  return peer_->Visible();
}

bool TForm::CloseRequested() {
  if (!owner_.InHandler()) return true;
  // A running handler (a run lets events through) finishes first.
  owner_.DeferClose(*this);
  return false;
}

void TForm::Closed() {
  if (owner_.MainForm() == this) owner_.Terminate();
}

}  // namespace platform
