/*
 * Maps a paint box's logical points to device positions and keeps a picture of packed 32-bit
 * pixels with a list of clip rectangles. Fills and both kinds of line end in Span, which writes
 * only inside the clip, and Blit copies under the same clip; SetClip trims each rectangle to the
 * picture, and Reset clips to the whole again after resizing. DrawLine picks the thin or wide line
 * by pen width and returns the box of pixels it may have changed.
 */
#include "platform/view/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// The pixel columns (or rows) whose middle lies in [low, high].
std::int64_t FirstMiddleAtOrAfter(double low) {
  // Pixel k has its middle at k + 0.5: low 2.3 gives ceil(1.8) = 2 (middle 2.5); high 2.3 gives
  // floor(1.8) = 1 (middle 1.5).
  return static_cast<std::int64_t>(std::ceil(low - 0.5));
}
std::int64_t LastMiddleAtOrBefore(double high) {
  return static_cast<std::int64_t>(std::floor(high - 0.5));
}

// Narrows [low, high] to the x where a + b·x lies in [min, max].
void KeepWhereBetween(double a, double b, double min, double max, double& low, double& high) {
  // With no slope the value is the same for every x, so the range stays whole or is emptied.
  if (b == 0) {
    if (a < min || a > max) high = -std::numeric_limits<double>::infinity();
    return;
  }
  double from = (min - a) / b;
  double to = (max - a) / b;
  if (from > to) std::swap(from, to);
  low = std::max(low, from);
  high = std::min(high, to);
}

// Quotient rounded down, for a positive divisor.
__int128 FloorDiv(__int128 n, __int128 d) {
  // Plain division truncates toward zero; for a negative numerator this rounds down instead: -3 /
  // 2 gives -2.
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

}  // namespace

std::int64_t DeviceMapping::PixelX(std::int64_t x) const {
  // With origin 0 and ratio 2, x = 3 lies at 6 + kAliasedShift, pixel 6; at ratio 1.5 it lies just
  // under 5, pixel 4.
  return static_cast<std::int64_t>(std::floor(X(static_cast<double>(x))));
}

std::int64_t DeviceMapping::PixelY(std::int64_t y) const {
  return static_cast<std::int64_t>(std::floor(Y(static_cast<double>(y))));
}

TRect DeviceMapping::ToDevice(const TRect& logical) const {
  const auto edge = [this](std::int64_t value, std::int64_t origin) {
    // Clamping before rounding keeps rectangles far off the picture within int range.
    constexpr double kFar = 1 << 30;  // far outside any picture, and still an int
    return std::llround(std::clamp(static_cast<double>(value - origin) * ratio, -kFar, kFar));
  };
  return {edge(logical.Left, origin.X), edge(logical.Top, origin.Y), edge(logical.Right, origin.X),
          edge(logical.Bottom, origin.Y)};
}

std::uint32_t Raster::Pixel(TColor colour) const {
  // Otherwise red goes to the lowest byte, then green and blue, alpha opaque in the top byte.
  if (order_ == PixelOrder::XrgbWords) return colour | 0xFF000000u;
  return std::uint32_t{RedOf(colour)} | std::uint32_t{GreenOf(colour)} << 8 |
         std::uint32_t{BlueOf(colour)} << 16 | 0xFF000000u;
}

void Raster::Reset(int width, int height, TColor background) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Negative sizes become zero; the clip is reset because old rectangles may lie outside the new
  // size.
  pixels_.assign(static_cast<std::size_t>(width_) * height_, Pixel(background));
  ClipToWhole();
}

void Raster::Reset(int width, int height, TColor background, const Raster& previous, TPoint offset) {
  Reset(width, height, background);
  // With offset (-3, 2), previous column 3 lands in column 0 and previous row 0 in row 2.
  const std::int64_t left = std::max<std::int64_t>(0, offset.X);
  const std::int64_t right = std::min<std::int64_t>(width_, offset.X + previous.width_);
  const std::int64_t top = std::max<std::int64_t>(0, offset.Y);
  const std::int64_t bottom = std::min<std::int64_t>(height_, offset.Y + previous.height_);
  if (left >= right) return;
  for (std::int64_t y = top; y < bottom; ++y) {
    const std::uint32_t* from = previous.pixels_.data() +
                                static_cast<std::size_t>(y - offset.Y) * previous.width_ + (left - offset.X);
    std::copy(from, from + (right - left), pixels_.data() + static_cast<std::size_t>(y) * width_ + left);
  }
}

void Raster::SetClip(std::vector<TRect> rectangles) {
  clip_.clear();
  for (TRect r : rectangles) {
    // Trimming here lets Span and Blit index rows without bounds checks; an empty list draws
    // nothing.
    r = Intersect(r, {0, 0, width_, height_});
    if (!r.IsEmpty()) clip_.push_back(r);
  }
}

void Raster::ClipToWhole() {
  SetClip({{0, 0, width_, height_}});
}

void Raster::Span(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel) {
  for (const TRect& r : clip_) {
    if (y < r.Top || y >= r.Bottom) continue;
    const std::int64_t from = std::max<std::int64_t>(left, r.Left);
    const std::int64_t to = std::min<std::int64_t>(right, r.Right);
    if (from >= to) continue;
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + from, row + to, pixel);
  }
}

void Raster::Fill(const TRect& area, TColor colour) {
  const std::uint32_t pixel = Pixel(colour);
  const std::int64_t top = std::max<std::int64_t>(area.Top, 0);
  // Rows are clamped here; columns are limited by the clip inside Span.
  const std::int64_t bottom = std::min<std::int64_t>(area.Bottom, height_);
  for (std::int64_t y = top; y < bottom; ++y) Span(y, area.Left, area.Right, pixel);
}

// Row by row: the pixels of a row whose middle lies within the radius of the segment form one
// run, the union of what the two end discs and the band between them give on that row.
void Raster::WideLine(double x0, double y0, double x1, double y1, double width, TColor colour) {
  const double radius = width / 2;
  const std::uint32_t pixel = Pixel(colour);
  const std::int64_t top = std::max<std::int64_t>(0, FirstMiddleAtOrAfter(std::min(y0, y1) - radius));
  const std::int64_t bottom =
      std::min<std::int64_t>(height_ - 1, LastMiddleAtOrBefore(std::max(y0, y1) + radius));
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  for (std::int64_t row = top; row <= bottom; ++row) {
    const double y = static_cast<double>(row) + 0.5;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const auto& [cx, cy] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
      const double h = radius * radius - (y - cy) * (y - cy);
      if (h < 0) continue;
      low = std::min(low, cx - std::sqrt(h));
      high = std::max(high, cx + std::sqrt(h));
    }
    if (length > 0) {
      // Along the segment: t = ((x - x0)·dx + (y - y0)·dy) / length² in [0, 1]; across it:
      // ((x - x0)·dy - (y - y0)·dx) / length in [-radius, radius]. Both are linear in x.
      double bandLow = -std::numeric_limits<double>::infinity();
      double bandHigh = std::numeric_limits<double>::infinity();
      // Each term is written as a + b·x: its value at x = 0, plus dx / length² (along) or dy /
      // length (across) per unit of x.
      const double along0 = (-x0 * dx + (y - y0) * dy) / (length * length);
      KeepWhereBetween(along0, dx / (length * length), 0, 1, bandLow, bandHigh);
      const double across0 = (-x0 * dy - (y - y0) * dx) / length;
      KeepWhereBetween(across0, dy / length, -radius, radius, bandLow, bandHigh);
      if (bandLow <= bandHigh) {
        low = std::min(low, bandLow);
        high = std::max(high, bandHigh);
      }
    }
    if (low > high) continue;
    const double limit = static_cast<double>(width_) + 1;
    // Clamping to just outside the picture keeps huge positions out of the integer conversion. A
    // line from (1.48, 5.48) to (9.48, 5.48), width 3, covers rows 4 to 6; on row 4 the band gives
    // [1.48, 9.48], the discs widen it to about [0.34, 10.62], so columns 0 to 10.
    const std::int64_t first = FirstMiddleAtOrAfter(std::max(low, -1.0));
    const std::int64_t last = LastMiddleAtOrBefore(std::min(high, limit));
    if (first <= last) Span(row, first, last + 1, pixel);
  }
}

// Along the longer axis, one pixel per step; across it, the nearest pixel to the exact line
// (halves rounded up), computed from the two ends for every step so that clipping changes
// nothing.
void Raster::ThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TColor colour) {
  const std::uint32_t pixel = Pixel(colour);
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = alongX ? dx : dy;
  const std::int64_t minor = alongX ? dy : dx;
  const std::int64_t step = major > 0 ? 1 : -1;
  const std::int64_t steps = std::llabs(major);  // pixels drawn: 0 … steps - 1
  // The steps that stay within the picture along the major axis.
  const std::int64_t majorStart = alongX ? x0 : y0;
  const std::int64_t majorLimit = alongX ? width_ : height_;
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  if (step > 0) {
    // Steps whose major coordinate leaves the picture are skipped without changing the others'
    // pixels: going right from x0 = -5, drawing starts at step 5.
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    // 128 bits: the ends may lie billions of pixels apart.
    const auto offset = static_cast<std::int64_t>(
        FloorDiv(2 * static_cast<__int128>(i) * minor + steps, __int128{2} * steps));
    const std::int64_t x = alongX ? x0 + i * step : x0 + offset;
    const std::int64_t y = alongX ? y0 + offset : y0 + i * step;
    if (x < 0 || x >= width_ || y < 0 || y >= height_) continue;
    Span(y, x, x + 1, pixel);
  }
}

void Raster::Blit(const std::uint32_t* pixels, const TRect& area) {
  // The source rows are `width` pixels long from area's top-left; each clip rectangle copies the
  // part of area inside it.
  const std::int64_t width = area.Right - area.Left;
  for (const TRect& r : clip_) {
    const TRect part = Intersect(area, r);
    if (part.IsEmpty()) continue;
    const std::int64_t left = part.Left;
    const std::int64_t right = part.Right;
    for (std::int64_t y = part.Top; y < part.Bottom; ++y) {
      const std::uint32_t* from =
          pixels + static_cast<std::size_t>(y - area.Top) * width + (left - area.Left);
      std::copy(from, from + (right - left), pixels_.data() + static_cast<std::size_t>(y) * width_ + left);
    }
  }
}

TRect DrawLine(Raster& raster, const DeviceMapping& mapping, TPoint from, TPoint to, TColor colour,
               int penWidth) {
  double left, top, right, bottom;
  // Pens of width 0 or 1 draw in whole device pixels, so they stay one pixel thin at any ratio.
  if (penWidth <= 1) {
    const std::int64_t x0 = mapping.PixelX(from.X), y0 = mapping.PixelY(from.Y);
    const std::int64_t x1 = mapping.PixelX(to.X), y1 = mapping.PixelY(to.Y);
    raster.ThinLine(x0, y0, x1, y1, colour);
    left = static_cast<double>(std::min(x0, x1));
    top = static_cast<double>(std::min(y0, y1));
    right = static_cast<double>(std::max(x0, x1)) + 1;
    bottom = static_cast<double>(std::max(y0, y1)) + 1;
  } else {
    const double width = penWidth * mapping.ratio;
    const double x0 = mapping.X(static_cast<double>(from.X)), y0 = mapping.Y(static_cast<double>(from.Y));
    const double x1 = mapping.X(static_cast<double>(to.X)), y1 = mapping.Y(static_cast<double>(to.Y));
    raster.WideLine(x0, y0, x1, y1, width, colour);
    // One pixel of margin beyond the radius covers the rounding at each run's ends.
    const double reach = width / 2 + 1;
    left = std::floor(std::min(x0, x1) - reach);
    top = std::floor(std::min(y0, y1) - reach);
    right = std::ceil(std::max(x0, x1) + reach);
    bottom = std::ceil(std::max(y0, y1) + reach);
  }
  const auto within = [](double value, int most) {
    // Clamped to the picture, a line wholly outside yields an empty box.
    return static_cast<std::int64_t>(std::clamp(value, 0.0, 1.0 * most));
  };
  return {within(left, raster.Width()), within(top, raster.Height()), within(right, raster.Width()),
          within(bottom, raster.Height())};
}

}  // namespace platform
