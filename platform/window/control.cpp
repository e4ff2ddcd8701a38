#include "platform/window/control.h"

#include <algorithm>
#include <utility>

#include "platform/view/rectangles.h"
#include "platform/window/form.h"
#include "platform/window/peers.h"

namespace platform {

namespace {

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

TRect TControl::VisiblePart() const {
  const TRect bounds{left_, top_, left_ + width_, top_ + height_};
  const TRect seen = Intersect(owner_.View(), bounds);
  if (seen.IsEmpty()) return {};
  return {seen.Left - left_, seen.Top - top_, seen.Right - left_, seen.Bottom - top_};
}

TRect TControl::ToView(const TRect& part) const {
  const TPoint view = owner_.ScrollPosition();
  const std::int64_t dx = left_ - view.X;
  const std::int64_t dy = top_ - view.Y;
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
  accessibleName_ = accessibleName_.empty() ? caption : accessibleName_ + ' ' + caption;
  Peer().AccessibleNameChanged();
}

void TControl::SetAccessibleName(std::string name) {
  accessibleName_ = std::move(name);
  Peer().AccessibleNameChanged();
}

void TControl::Refresh() {
  Peer().Repaint();
}

}  // namespace platform
