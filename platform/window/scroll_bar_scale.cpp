#include "platform/window/scroll_bar_scale.h"

#include <algorithm>
#include <limits>

#include "platform/window/form.h"

namespace platform {

namespace {

// a · b / c rounded to the nearest, ties up, for a, b, c ≥ 0 and c > 0: the product of a range
// of tens of billions of pixels and a bar value of billions needs more than 64 bits.
std::int64_t ScaleRounded(std::int64_t a, std::int64_t b, std::int64_t c) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * static_cast<unsigned __int128>(b);
  const auto divisor = static_cast<unsigned __int128>(c);
  return static_cast<std::int64_t>((2 * product + divisor) / (2 * divisor));
}

}  // namespace

ScrollBarScale::ScrollBarScale(std::int64_t range, int barMost)
    : range_(std::max<std::int64_t>(range, 0)),
      maximum_(static_cast<int>(std::min<std::int64_t>(range_, std::max(barMost, 0)))) {}

int ScrollBarScale::ToBar(std::int64_t position) const {
  const std::int64_t p = std::clamp<std::int64_t>(position, 0, range_);
  if (!Scaled()) return static_cast<int>(p);
  return static_cast<int>(ScaleRounded(p, maximum_, range_));
}

std::int64_t ScrollBarScale::ToPosition(int value) const {
  const std::int64_t v = std::clamp(value, 0, maximum_);
  if (!Scaled() || maximum_ == 0) return v;
  return ScaleRounded(v, range_, maximum_);
}

TPoint ScrollBars::ToPosition(TPoint bars) const {
  const auto value = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
  };
  return {x.ToPosition(value(bars.X)), y.ToPosition(value(bars.Y))};
}

ScrollBars ScrollBarsOf(const TForm& form, std::int64_t barLimit) {
  const TRect view = form.View();
  const std::int64_t width = view.Right - view.Left;
  const std::int64_t height = view.Bottom - view.Top;
  const auto most = [barLimit](std::int64_t viewed) {
    return static_cast<int>(std::clamp<std::int64_t>(barLimit - viewed, 0, std::numeric_limits<int>::max()));
  };
  return {ScrollBarScale(form.ContentWidth() - width, most(width)),
          ScrollBarScale(form.ContentHeight() - height, most(height))};
}

}  // namespace platform
