#include "platform/window/control.h"

#include <algorithm>
#include <utility>

#include "platform/window/peers.h"

namespace platform {

namespace {

// Clamps a requested extent to what a control placed at `origin` can really have, so that the
// whole control stays within the reach of its window's scroll range.
int ClampExtent(std::int64_t requested, int origin) {
  const std::int64_t limit = std::int64_t{MaxControlExtent()} - std::max(0, origin);
  return static_cast<int>(std::clamp<std::int64_t>(requested, 0, std::max<std::int64_t>(limit, 0)));
}

}  // namespace

TControl::TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, std::int64_t width, std::int64_t height) {
  left_ = left;
  top_ = top;
  width_ = ClampExtent(width, left);
  height_ = ClampExtent(height, top);
  Peer().BoundsChanged();
}

void TControl::SetPosition(int left, int top) {
  SetBounds(left, top, width_, height_);
}

void TControl::SetWidth(std::int64_t width) {
  const int clamped = ClampExtent(width, left_);
  if (clamped == width_) return;
  width_ = clamped;
  Peer().BoundsChanged();
}

void TControl::SetHeight(std::int64_t height) {
  const int clamped = ClampExtent(height, top_);
  if (clamped == height_) return;
  height_ = clamped;
  Peer().BoundsChanged();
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

void TControl::Refresh() {
  Peer().Repaint();
}

}  // namespace platform
