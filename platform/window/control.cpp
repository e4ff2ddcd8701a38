/*
 * Controls keep their place, size, font, colour, accessible name and enabled state, and tell their
 * peer after each change; a change of bounds also tells the owning form, peer first. A control
 * kept in view has its bounds worked out afresh on each call, from the form's view and its host.
 */
#include "platform/window/control.h"

#include <algorithm>
#include <utility>

#include "platform/view/rectangles.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

namespace {

// A request of -5 gives 0, and one of 2^41 gives 2^40.
std::int64_t ClampExtent(std::int64_t requested) {
  return std::clamp<std::int64_t>(requested, 0, kMaxControlExtent);
}

}  // namespace

TControl::TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, std::int64_t width, std::int64_t height) {
  left_ = left;
  top_ = top;
  width_ = ClampExtent(width);
  height_ = ClampExtent(height);
  // SetBounds notifies even when nothing changed, while SetWidth and SetHeight skip an unchanged
  // clamped size.
  BoundsChanged();
}

void TControl::SetPosition(int left, int top) {
  SetBounds(left, top, width_, height_);
}

void TControl::SetWidth(std::int64_t width) {
  const std::int64_t clamped = ClampExtent(width);
  if (clamped == width_) return;
  width_ = clamped;
  BoundsChanged();
}

void TControl::SetHeight(std::int64_t height) {
  const std::int64_t clamped = ClampExtent(height);
  if (clamped == height_) return;
  height_ = clamped;
  BoundsChanged();
}

void TControl::BoundsChanged() {
  Peer().BoundsChanged();
  owner_.ControlBoundsChanged();
}

TRect TControl::Bounds() const {
  if (!host_) return {left_, top_, left_ + width_, top_ + height_};
  const TRect view = owner_.View();
  const std::int64_t hostRight = host_->Left() + host_->Width();
  // With view 100..900, host right edge 2000, gap 10 and width 50, left is max(900 - 60, 100) =
  // 840; with the host's right edge at 500 it is 440.
  const std::int64_t left = std::max(std::min(view.Right, hostRight) - rightGap_ - width_, view.Left);
  return {left, top_, left + width_, top_ + height_};
}

void TControl::KeepInView(const TControl& host, int rightGap) {
  host_ = &host;
  rightGap_ = rightGap;
  BoundsChanged();
}

TRect TControl::VisiblePart() const {
  const TRect bounds = Bounds();
  const TRect seen = Intersect(owner_.View(), bounds);
  if (seen.IsEmpty()) return {};
  // The intersection is shifted by the bounds' top-left: bounds 840..890 in view 100..900 give
  // 0..50.
  return {seen.Left - bounds.Left, seen.Top - bounds.Top, seen.Right - bounds.Left, seen.Bottom - bounds.Top};
}

TRect TControl::ToView(const TRect& part) const {
  const TPoint view = owner_.ScrollPosition();
  const TRect bounds = Bounds();
  const std::int64_t dx = bounds.Left - view.X;
  const std::int64_t dy = bounds.Top - view.Y;
  // Subtracts the scroll position, so a control at content x 840 with the view scrolled to 100
  // stands at view x 740.
  return {part.Left + dx, part.Top + dy, part.Right + dx, part.Bottom + dy};
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  Peer().AppearanceChanged();
  FontChanged();
}

void TControl::SetColor(TColor color) {
  color_ = color;
  Peer().AppearanceChanged();
}

void TControl::AddAccessibleName(const std::string& caption) {
  // Each caption is joined to the earlier ones by a single space.
  accessibleName_ = accessibleName_.empty() ? caption : accessibleName_ + ' ' + caption;
  Peer().AccessibleNameChanged();
}

void TControl::SetAccessibleName(std::string name) {
  accessibleName_ = std::move(name);
  Peer().AccessibleNameChanged();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Peer().EnabledChanged();
}

void TControl::Refresh() {
  Peer().Repaint();
}

}  // namespace platform
