#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/view/color.h"
#include "platform/view/raster.h"
#include "platform/view/visible_picture.h"

namespace platform {

// The pixels a paint box keeps of its part in view, made by the shared raster in either home,
// and their account (VisiblePicture): the home only shows them on the screen.
class BoxPicture {
 public:
  explicit BoxPicture(PixelOrder order) : pixels_(order) {}

  // The part of the box in view is now `area` at `ratio` device pixels to one of the box's: the
  // pixels still in view are kept when they fall on whole device pixels of the new picture, the
  // rest is `background` and stale. Nothing when the picture shows that part already.
  std::optional<VisiblePicture::Move> Follow(const TRect& area, double ratio, TColor background);

  // Fills every stale part with `background`, keeps drawing inside those parts and runs `paint`
  // with them and their bounds, in the box's pixels (OnPaint draws them). Returns the device
  // pixels that may have changed; empty when nothing was stale. Given `rows`, a picture stale
  // below some row is drawn in bands of that many of the box's rows, one band per call
  // (VisiblePicture::StaleBand).
  using Painter = std::function<void(const std::vector<TRect>& parts, const TRect& bounds)>;
  TRect PaintStale(TColor background, const Painter& paint,
                   std::int64_t rows = std::numeric_limits<std::int64_t>::max());

  VisiblePicture& Account() { return account_; }
  const VisiblePicture& Account() const { return account_; }
  Raster& Pixels() { return pixels_; }
  const Raster& Pixels() const { return pixels_; }
  // From the box's pixels to the picture's.
  const DeviceMapping& Mapping() const { return mapping_; }
  bool HasPixels() const { return pixels_.Width() > 0 && pixels_.Height() > 0; }

 private:
  VisiblePicture account_;  // shows account_.Area()
  Raster pixels_;
  DeviceMapping mapping_;
};

}  // namespace platform
