/*
 * Rectangle arithmetic for the views: empty overlaps become the default rectangle, and empty
 * pieces are dropped.
 */
#include "platform/view/rectangles.h"

#include <algorithm>

namespace platform {

TRect Intersect(const TRect& a, const TRect& b) {
  const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                     std::min(a.Bottom, b.Bottom)};
  return common.IsEmpty() ? TRect{} : common;
}

TRect Union(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

std::vector<TRect> Subtract(const TRect& from, const TRect& hole) {
  if (from.IsEmpty()) return {};
  const TRect cut = Intersect(from, hole);
  if (cut.IsEmpty()) return {from};
  // From {0, 0, 10, 10} without {3, 3, 6, 6}: {0, 0, 10, 3}, {0, 6, 10, 10}, {0, 3, 3, 6} and {6,
  // 3, 10, 6}, which never overlap.
  std::vector<TRect> left;
  // The bands above and below the hole, then the parts beside it.
  for (const TRect& part :
       {TRect{from.Left, from.Top, from.Right, cut.Top},
        TRect{from.Left, cut.Bottom, from.Right, from.Bottom},
        TRect{from.Left, cut.Top, cut.Left, cut.Bottom}, TRect{cut.Right, cut.Top, from.Right, cut.Bottom}}) {
    if (!part.IsEmpty()) left.push_back(part);
  }
  return left;
}

TRect WithinReach(const TRect& area, std::int64_t most) {
  const std::int64_t left = std::clamp(area.Left, -most, most);
  const std::int64_t top = std::clamp(area.Top, -most, most);
  // Size comes from the original extent: with most 100, {-500, 20, -400, 50} becomes {-100, 20, 0,
  // 50}.
  return {left, top, left + std::clamp<std::int64_t>(area.Right - area.Left, 0, most),
          top + std::clamp<std::int64_t>(area.Bottom - area.Top, 0, most)};
}

}  // namespace platform
