#pragma once

#include <cstdint>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/view/rectangles.h"

namespace platform {

// Where the logical pixels of a paint box fall in a picture of device pixels: the picture shows
// the box's logical area starting at `origin`, `ratio` device pixels to a logical pixel.
struct DeviceMapping {
  TPoint origin;
  double ratio = 1;

  // The device position of a logical point. A logical point stands for the middle of its
  // pixel, a little to the top left of it so that a wide line's edges never fall exactly on the
  // middle of a row or a column.
  double X(double x) const { return (x - origin.X) * ratio + kAliasedShift; }
  double Y(double y) const { return (y - origin.Y) * ratio + kAliasedShift; }
  // The device pixel that holds the logical point (x, y).
  std::int64_t PixelX(std::int64_t x) const;
  std::int64_t PixelY(std::int64_t y) const;
  // The device pixels of a logical rectangle, its edges rounded to the nearest.
  TRect ToDevice(const TRect& logical) const;

  static constexpr double kAliasedShift = 0.5 - 1.0 / 64;
};

// How a picture holds a pixel: as a page's canvas takes it (red, green, blue and alpha bytes,
// in that order), or as a 32-bit word 0xFFRRGGBB, as Qt's RGB32 images do.
enum class PixelOrder { RgbaBytes, XrgbWords };

// A picture in device pixels, and the drawing of the chart on it: solid lines and areas, never
// antialiased, clipped to a set of rectangles. Both homes make their paint boxes' pixels with it
// (the lines; each home writes the texts' cells in its fonts), so that a chart is the same
// picture on the desktop and in the page.
class Raster {
 public:
  explicit Raster(PixelOrder order = PixelOrder::RgbaBytes) : order_(order) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint32_t* Pixels() { return pixels_.data(); }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // A picture of the given size, filled with `background`, its clip the whole picture. Of
  // `previous`, the part that lands inside at `offset` (previous pixel (0, 0) goes to `offset`)
  // is kept.
  void Reset(int width, int height, TColor background);
  void Reset(int width, int height, TColor background, const Raster& previous, TPoint offset);

  // Drawing touches only the pixels inside one of these rectangles (and inside the picture).
  void SetClip(std::vector<TRect> rectangles);
  void ClipToWhole();

  void Fill(const TRect& area, TColor colour);
  // A line `width` device pixels wide, centred on its path between two device positions, with
  // round ends: the pixels whose middle lies within width / 2 of the segment.
  void WideLine(double x0, double y0, double x1, double y1, double width, TColor colour);
  // A line one device pixel wide from pixel (x0, y0) towards pixel (x1, y1), the last one
  // left out. The pixels are those of the whole line, however much of it is clipped.
  void ThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TColor colour);
  // Copies a block of pixels (rows of `area`'s width, in the canvas's byte order) to `area`.
  void Blit(const std::uint32_t* pixels, const TRect& area);

  // A colour as this picture holds it.
  std::uint32_t Pixel(TColor colour) const;
  PixelOrder Order() const { return order_; }

 private:
  // Sets the pixels [left, right) of row y that lie inside the clip.
  void Span(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel);

  PixelOrder order_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<TRect> clip_;
};

// A canvas's line between two points of a paint box, drawn on the picture of its part that
// `mapping` gives: a pen of width 0 or 1 is one device pixel wide, the last pixel left out; a
// wider one is `penWidth` of the box's pixels wide, centred on the path, with round ends.
// Returns the picture's pixels that may have changed.
TRect DrawLine(Raster& raster, const DeviceMapping& mapping, TPoint from, TPoint to, TColor colour,
               int penWidth);

}  // namespace platform
