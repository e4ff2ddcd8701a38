#pragma once

#include <cstdint>

#include "platform/view/canvas.h"

namespace platform {

// Where a tip (a paint box's hint) of width × height stands when shown for the pointer at
// `pointer`, so that it lies whole inside `view`, the visible part of the window, at every
// pointer position: right of the pointer and below its arrow when there is room, left of it when
// it would pass the view's right edge, above it when it would pass the bottom edge, and against
// the view's far edge when neither side has room. A tip wider or higher than the view is cut to
// it: a home wraps the tip's text to the view's width before it measures the tip.
// All in one set of coordinates, the view's or an element's.
TRect TipPlace(TPoint pointer, std::int64_t width, std::int64_t height, const TRect& view);

// How far the tip stands from the pointer: right of it and below it (clear of the pointer's
// arrow), and left of it or above it when it is turned round.
inline constexpr std::int64_t kTipRightOfPointer = 12;
inline constexpr std::int64_t kTipBelowPointer = 20;
inline constexpr std::int64_t kTipBeforePointer = 4;

}  // namespace platform
