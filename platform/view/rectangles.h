#pragma once

#include <vector>

#include "platform/view/canvas.h"

namespace platform {

// Rectangles: their common part (empty when none), the smallest one holding both (an empty one
// adds nothing), and what is left of `from` without `hole`, as at most four rectangles.
TRect Intersect(const TRect& a, const TRect& b);
TRect Union(const TRect& a, const TRect& b);
std::vector<TRect> Subtract(const TRect& from, const TRect& hole);

}  // namespace platform
