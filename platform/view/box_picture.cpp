/*
 * Keeps a paint box's raster in step with its VisiblePicture account. Follow lets the account
 * decide the move, rebuilds the raster at the new size, copies the kept pixels across at their new
 * device offset and records the mapping; PaintStale asks the account for stale parts, clips to and
 * clears them, then has them painted.
 */
#include "platform/view/box_picture.h"

#include <cmath>
#include <utility>

#include "platform/view/rectangles.h"

namespace platform {

std::optional<VisiblePicture::Move> BoxPicture::Follow(const TRect& area, double ratio, TColor background) {
  const auto move = account_.Follow(area, ratio);
  if (!move) return move;
  Raster next(pixels_.Order());
  if (move->kept.IsEmpty()) {
    next.Reset(move->width, move->height, background);
  } else {
    // The offset is (previous origin minus area origin) times ratio, rounded: previous left 100,
    // area left 40, ratio 2 gives 120.
    next.Reset(move->width, move->height, background, pixels_,
               {std::llround(static_cast<double>(move->previous.Left - area.Left) * ratio),
                std::llround(static_cast<double>(move->previous.Top - area.Top) * ratio)});
  }
  pixels_ = std::move(next);
  mapping_ = {{area.Left, area.Top}, ratio};
  return move;
}

TRect BoxPicture::PaintStale(TColor background, const Painter& paint, std::int64_t rows) {
  const std::vector<TRect> stale = account_.StaleBand(rows);
  if (stale.empty()) return {};
  std::vector<TRect> device;
  TRect bounds;
  for (const TRect& part : stale) {
    device.push_back(mapping_.ToDevice(part));
    bounds = Union(bounds, part);
  }
  pixels_.SetClip(device);
  for (const TRect& part : device) pixels_.Fill(part, background);
  account_.Painting(bounds);
  paint(stale, bounds);
  pixels_.ClipToWhole();
  return Intersect(mapping_.ToDevice(bounds), {0, 0, pixels_.Width(), pixels_.Height()});
}

}  // namespace platform
