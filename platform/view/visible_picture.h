#pragma once

#include <optional>

#include "platform/view/canvas.h"

namespace platform {

// The picture a paint box keeps of the part of it in view, in device pixels: however wide the
// box (a chart of millions of tosses), only that part is drawn and kept. When the part in view
// or the device pixel ratio changes, the part still in view keeps its pixels if they fall on
// whole device pixels of the new picture; the rest is stale, for OnPaint to draw.
class VisiblePicture {
 public:
  // How the picture follows a new part in view.
  struct Move {
    TRect previous;  // the part the old picture showed, in the box's pixels
    TRect kept;      // the part whose pixels the new picture keeps (empty when none)
    int width = 0;   // the new picture's size, in device pixels
    int height = 0;
  };

  // The part of the box in view is now `area` (in the box's pixels), at `ratio` device pixels to
  // one of the box's: how the picture follows it, or nothing when it shows that part already.
  std::optional<Move> Follow(const TRect& area, double ratio);

  // The part of the box the picture shows, and its device pixels to one of the box's.
  const TRect& Area() const { return area_; }
  double Ratio() const { return ratio_; }

 private:
  TRect area_;
  double ratio_ = 1;
};

}  // namespace platform
