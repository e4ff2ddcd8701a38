/*
 * Records each size request as given, then keeps the clamped value, so a test sees both what was
 * asked and what stood; Refresh counts, then calls the callback.
 */
#include "tests/support/recording_surface.h"

#include <algorithm>

namespace test_support {

std::int64_t RecordingSurface::Clamp(std::int64_t extent) const {
  return std::clamp<std::int64_t>(extent, 0, maxExtent_);
}

void RecordingSurface::SetWidth(std::int64_t width) {
  sizeRequests_.push_back("width " + std::to_string(width));
  // For example, a width of -5 is recorded as "width -5" but kept as 0.
  width_ = Clamp(width);
}

void RecordingSurface::SetHeight(std::int64_t height) {
  sizeRequests_.push_back("height " + std::to_string(height));
  height_ = Clamp(height);
}

void RecordingSurface::Refresh() {
  ++refreshCount_;
  if (onRefresh_) onRefresh_();
}

}  // namespace test_support
