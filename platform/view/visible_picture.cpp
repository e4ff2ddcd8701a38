/*
 * Tracks which parts of the shown area are drawn. Follow and FollowSize drop pixels, Invalidate
 * marks parts stale, Stale and StaleBand list what OnPaint must draw, and Painting marks those
 * parts up to date; invalid_ is kept inside upToDate_.
 */
#include "platform/view/visible_picture.h"

#include <cmath>

#include "platform/view/rectangles.h"

namespace platform {

std::optional<VisiblePicture::Move> VisiblePicture::Follow(const TRect& area, double ratio) {
  if (area == area_ && ratio == ratio_) return std::nullopt;
  Move move{area_, Intersect(area, area_)};
  const double shiftX = (area_.Left - area.Left) * ratio;
  const double shiftY = (area_.Top - area.Top) * ratio;
  // Pixels survive only at an unchanged ratio and a whole-pixel shift: Left moving from 10 to 13
  // at ratio 1.5 gives -4.5, so nothing is kept.
  if (ratio != ratio_ || shiftX != std::round(shiftX) || shiftY != std::round(shiftY)) move.kept = {};
  if (!area.IsEmpty()) {
    // Rounded to the nearest pixel: 101 box pixels at 1.25 give 126.25, so 126; an empty area
    // leaves 0 × 0.
    move.width = static_cast<int>(std::lround((area.Right - area.Left) * ratio));
    move.height = static_cast<int>(std::lround((area.Bottom - area.Top) * ratio));
  }
  area_ = area;
  ratio_ = ratio;
  upToDate_ = Intersect(upToDate_, move.kept);
  invalid_ = Intersect(invalid_, upToDate_);
  return move;
}

bool VisiblePicture::FollowSize(std::int64_t width, std::int64_t height) {
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  MakeStale();
  return true;
}

void VisiblePicture::Invalidate(const TRect& part) {
  invalid_ = Intersect(Union(invalid_, Intersect(part, area_)), upToDate_);
}

std::vector<TRect> VisiblePicture::Stale() const {
  std::vector<TRect> stale = Subtract(area_, upToDate_);
  if (!invalid_.IsEmpty()) stale.push_back(invalid_);
  return stale;
}

std::vector<TRect> VisiblePicture::StaleBand(std::int64_t rows) const {
  std::vector<TRect> stale = Stale();
  if (stale.size() != 1) return stale;
  const TRect& below = stale.front();
  // For example, with area rows 0–1000, rows 0–200 up to date and rows 300, the stale part is
  // 200–1000 and the band is 200–500.
  if (below.Left != area_.Left || below.Right != area_.Right || below.Bottom != area_.Bottom ||
      below.Bottom - below.Top <= rows) {
    return stale;
  }
  return {{below.Left, below.Top, below.Right, below.Top + rows}};
}

void VisiblePicture::Painting(const TRect& bounds) {
  upToDate_ = Intersect(Union(upToDate_, bounds), area_);
  TRect rest;
  // Subtract may split invalid_; the bounding union of what remains stays invalid.
  for (const TRect& part : Subtract(invalid_, bounds)) rest = Union(rest, part);
  invalid_ = rest;
}

}  // namespace platform
