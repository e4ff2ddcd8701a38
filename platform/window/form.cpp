/*
 * TForm keeps a window's state, forwards each change to its FormPeer and owns the controls. The
 * scrollable content reaches the controls' farthest edges, the view size comes from the home, and
 * FitView keeps the scroll position inside the content. Any change of these three calls
 * ScrollChanged. Closing goes through CloseRequested, which defers while a handler runs; Closed
 * ends the application when the main form closes.
 */
#include "platform/window/form.h"

#include <algorithm>

#include "platform/window/application.h"
#include "platform/window/peers.h"

namespace platform {

// owner_ is declared before peer_, so it is bound when MakeFormPeer reads its peer; Application
// must be set.
TForm::TForm() : owner_(*Application), peer_(MakeFormPeer(owner_.Peer(), *this)) {}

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
  std::vector<TControl*> order;
  for (const auto& control : controls_) {
    // Controls with a negative tab order stay out of the keyboard order.
    if (control->TabOrder() >= 0) order.push_back(control.get());
  }
  // The stable sort keeps creation order among equal tab orders.
  std::stable_sort(order.begin(), order.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  peer_->TabOrderChanged(order);
  // OnCreate is dispatched through the application, not called here.
  if (OnCreate) owner_.Dispatch([this] { OnCreate(this); });
}

void TForm::Adopt(std::unique_ptr<TControl> control) {
  // Font and colour are set before the peer hears of the control, as ControlAdded expects.
  control->SetFont(font_);
  control->SetColor(color_);
  controls_.push_back(std::move(control));
  peer_->ControlAdded(*controls_.back());
  ControlBoundsChanged();
}

TRect TForm::View() const {
  return {position_.X, position_.Y, position_.X + viewWidth_, position_.Y + viewHeight_};
}

void TForm::SetViewSize(int width, int height) {
  // A negative size counts as zero.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == viewWidth_ && height == viewHeight_) return;
  viewWidth_ = width;
  viewHeight_ = height;
  // A larger view can lower the farthest scroll position, so the position is fitted again.
  FitView(position_);
  peer_->ScrollChanged();
}

void TForm::ScrollTo(std::int64_t x, std::int64_t y) {
  const TPoint before = position_;
  FitView({x, y});
  if (position_ != before) peer_->ScrollChanged();
}

namespace {

// The start of a view of `view` pixels at `at`, moved as little as shows [begin, end), its
// beginning first.
std::int64_t Reveal(std::int64_t at, int view, std::int64_t begin, std::int64_t end) {
  // Example: at 0, view 100, range [150, 300) gives at 200, then min with 150 gives 150: a range
  // wider than the view shows its beginning.
  if (end > at + view) at = end - view;
  return std::min(at, begin);
}

}  // namespace

void TForm::ScrollIntoView(const TControl& control) {
  const TRect bounds = control.Bounds();
  // The controls kept in view over this one stand where the view is across it: only their
  // rows are to be seen with it.
  std::int64_t top = bounds.Top;
  std::int64_t bottom = bounds.Bottom;
  for (const auto& kept : controls_) {
    // Only the rows of controls kept over this one widen the range, vertically.
    if (!kept->KeptOver(control)) continue;
    top = std::min<std::int64_t>(top, kept->Top());
    bottom = std::max(bottom, kept->Top() + kept->Height());
  }
  ScrollTo(Reveal(position_.X, viewWidth_, bounds.Left, bounds.Right), Reveal(position_.Y, viewHeight_, top, bottom));
}

void TForm::ControlBoundsChanged() {
  std::int64_t right = 0;
  std::int64_t bottom = 0;
  for (const auto& control : controls_) {
    // A control kept in view follows its host: it is placed again whatever changed.
    if (control->KeptInView()) {
      control->Peer().BoundsChanged();
      continue;
    }
    // Controls kept in view do not count toward the content's extent.
    right = std::max(right, control->Left() + control->Width());
    bottom = std::max(bottom, control->Top() + control->Height());
  }
  // An unchanged extent does not notify the peer.
  if (right == contentWidth_ && bottom == contentHeight_) return;
  contentWidth_ = right;
  contentHeight_ = bottom;
  FitView(position_);
  peer_->ScrollChanged();
}

void TForm::FitView(TPoint wanted) {
  // Example: content 500 wide, view 200, so x is clamped to [0, 300]; content narrower than the
  // view gives 0.
  position_ = {std::clamp<std::int64_t>(wanted.X, 0, std::max<std::int64_t>(contentWidth_ - viewWidth_, 0)),
               std::clamp<std::int64_t>(wanted.Y, 0, std::max<std::int64_t>(contentHeight_ - viewHeight_, 0))};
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
  // With no handler running, the window closes at once.
  if (!owner_.InHandler()) return true;
  // A running handler (a run lets events through) finishes first.
  owner_.DeferClose(*this);
  return false;
}

void TForm::Closed() {
  if (owner_.MainForm() == this) owner_.Terminate();
}

}  // namespace platform
