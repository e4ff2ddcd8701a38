#pragma once

#include <cstdint>

#include "platform/view/canvas.h"

namespace platform {

class TForm;

// How a scroll position of a window's client area, in pixels, stands on a toolkit's scroll bar
// whose values end at `barMost`. While the scroll range (the content's extent less the part in
// view) fits, a bar value is a pixel. Beyond, the bar's values stretch over the whole range, so
// that every part of the content can still be scrolled into view: a bar value then stands for
// range / barMost pixels, and a value read from the bar is rounded to the nearest pixel.
class ScrollBarScale {
 public:
  ScrollBarScale(std::int64_t range, int barMost);

  // The bar's largest value; its smallest is 0.
  int Maximum() const { return maximum_; }
  bool Scaled() const { return range_ > maximum_; }

  // The bar value showing `position` (clamped to the range), rounded to the nearest.
  int ToBar(std::int64_t position) const;
  // The position a bar value stands for (clamped to the bar), rounded to the nearest. Bar
  // values and positions go there and back: ToBar(ToPosition(v)) == v.
  std::int64_t ToPosition(int value) const;

 private:
  std::int64_t range_;
  int maximum_;
};

// The two scroll bars of a window's client area, whose values end where `barLimit` less the view
// does: each axis's range is the window's content less its view.
struct ScrollBars {
  ScrollBarScale x;
  ScrollBarScale y;

  // The bar values showing a scroll position, and the position bar values stand for.
  TPoint ToBars(TPoint position) const { return {x.ToBar(position.X), y.ToBar(position.Y)}; }
  TPoint ToPosition(TPoint bars) const;
};
ScrollBars ScrollBarsOf(const TForm& form, std::int64_t barLimit);

}  // namespace platform
