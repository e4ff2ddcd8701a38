#include "platform/view/tip_place.h"

#include <algorithm>

namespace platform {

namespace {

// The start of a tip of `size` on one axis, from `low` to `high`: `after` past the pointer, else
// `before` short of it, else against the far edge.
std::int64_t PlaceOnAxis(std::int64_t pointer, std::int64_t size, std::int64_t low, std::int64_t high,
                         std::int64_t after, std::int64_t before) {
  if (pointer + after + size <= high) return std::max(pointer + after, low);
  if (pointer - before - size >= low) return pointer - before - size;
  return std::max(low, high - size);
}

}  // namespace

TRect TipPlace(TPoint pointer, std::int64_t width, std::int64_t height, const TRect& view) {
  width = std::clamp<std::int64_t>(width, 0, std::max<std::int64_t>(view.Right - view.Left, 0));
  height = std::clamp<std::int64_t>(height, 0, std::max<std::int64_t>(view.Bottom - view.Top, 0));
  const std::int64_t left =
      PlaceOnAxis(pointer.X, width, view.Left, view.Right, kTipRightOfPointer, kTipBeforePointer);
  const std::int64_t top = PlaceOnAxis(pointer.Y, height, view.Top, view.Bottom, kTipBelowPointer, kTipBeforePointer);
  return {left, top, left + width, top + height};
}

}  // namespace platform
