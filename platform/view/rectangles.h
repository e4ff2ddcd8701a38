#pragma once

#include <vector>

#include "platform/view/canvas.h"

namespace platform {

// Rectangles: their common part (empty when none), the smallest one holding both (an empty one
// adds nothing), and what is left of `from` without `hole`, as at most four rectangles.
TRect Intersect(const TRect& a, const TRect& b);
TRect Union(const TRect& a, const TRect& b);
std::vector<TRect> Subtract(const TRect& from, const TRect& hole);

// A rectangle of a view brought within a toolkit's reach: its corner clamped to [-most, most],
// its size to [0, most]. One that lies far outside the view (a control scrolled billions of
// pixels away, at most `most` wide or high) stays outside it.
TRect WithinReach(const TRect& area, std::int64_t most);

}  // namespace platform
