#pragma once

#include <cstdint>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/view/rectangles.h"

namespace platform::web {

// Where the logical pixels of a paint box fall in a picture of device pixels: the picture shows
// the box's logical area starting at `origin`, `ratio` device pixels to a logical pixel.
struct DeviceMapping {
  TPoint origin;
  double ratio = 1;

  // The device position of a logical point. As on the desktop's non-antialiased painting, a
  // logical point stands for the middle of its pixel, a little to the top left of it so that
  // a wide line's edges never fall exactly on the middle of a row or a column.
  double X(double x) const { return (x - origin.X) * ratio + kAliasedShift; }
  double Y(double y) const { return (y - origin.Y) * ratio + kAliasedShift; }
  // The device pixel that holds the logical point (x, y).
  std::int64_t PixelX(std::int64_t x) const;
  std::int64_t PixelY(std::int64_t y) const;
  // The device pixels of a logical rectangle, its edges rounded to the nearest.
  TRect ToDevice(const TRect& logical) const;

  static constexpr double kAliasedShift = 0.5 - 1.0 / 64;
};

// A picture in device pixels, as a canvas takes them (red, green, blue, alpha bytes), and the
// drawing of a paint box on it: solid lines and areas, never antialiased, clipped to a set of
// rectangles.
class Raster {
 public:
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
  static std::uint32_t Pixel(TColor colour);

 private:
  // Sets the pixels [left, right) of row y that lie inside the clip.
  void Span(std::int64_t y, std::int64_t left, std::int64_t right, std::uint32_t pixel);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::vector<TRect> clip_;
};

}  // namespace platform::web
