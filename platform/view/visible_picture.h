#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/view/canvas.h"

namespace platform {

// The picture a paint box keeps of the part of it in view, in device pixels: however wide the
// box (a chart of billions of pixels), only that part is drawn and kept. When the part in view
// or the device pixel ratio changes, the part still in view keeps its pixels if they fall on
// whole device pixels of the new picture; the rest is stale, for OnPaint to draw. Each home
// keeps the pixels; this keeps the account of which are up to date.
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

  // The whole part shown is to be drawn afresh by OnPaint: shown again, uncovered, refreshed.
  void MakeStale() {
    upToDate_ = {};
    invalid_ = {};
  }
  // The box's pixels in `part` are to be drawn afresh by OnPaint, the rest of the picture staying
  // as it is: a picture that changes in one place only (the columns a run's latest tosses reach).
  // Parts invalidated before they are drawn add up to the rectangle that holds them all.
  void Invalidate(const TRect& part);
  // The box's size is now width × height: a new size makes the whole part stale. True when it
  // changed.
  bool FollowSize(std::int64_t width, std::int64_t height);
  // The parts of the area shown that OnPaint has not drawn since they became stale or came
  // into view, or were invalidated: at most five rectangles.
  std::vector<TRect> Stale() const;
  // The stale parts when a large picture is drawn in bands of at most `rows` of the box's rows,
  // one after the other: while what is stale is every row of the area below those up to date
  // (all of them at first), its next `rows`; otherwise every stale part.
  std::vector<TRect> StaleBand(std::int64_t rows) const;
  // OnPaint is about to draw every stale part: the whole area is up to date, unless OnPaint
  // itself makes it stale again (by resizing the box).
  void Painting() {
    upToDate_ = area_;
    invalid_ = {};
  }
  // OnPaint is about to draw the stale parts within `bounds`, all of them or a band: those are
  // up to date (an invalidated part not wholly within `bounds` keeps the rest of it stale).
  void Painting(const TRect& bounds);

 private:
  TRect area_;
  double ratio_ = 1;
  TRect upToDate_;
  TRect invalid_;  // invalidated inside upToDate_, not drawn since
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
};

}  // namespace platform
