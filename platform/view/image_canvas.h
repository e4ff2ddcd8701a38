#pragma once

#include <functional>
#include <string>

#include "platform/view/canvas.h"
#include "platform/view/raster.h"

namespace platform {

// A canvas that draws on an image of its own, off the screen: the part `area` of a surface (in
// the surface's pixels; {0, 0, W, H} for the whole of it) at `ratio` device pixels to one of the
// surface's, on `background`. The lines are the shared raster's, the same pixels as a paint
// box's on the screen; each text's cell is written by `texts`, from a home's fonts, or left out
// when there is none.
class ImageCanvas : public TCanvas {
 public:
  using TextCells =
      std::function<void(Raster& image, const DeviceMapping& mapping, TPoint at, const std::string& text)>;

  ImageCanvas(const TRect& area, double ratio, TColor background, PixelOrder order = PixelOrder::RgbaBytes,
              TextCells texts = {});

  const Raster& Image() const { return image_; }
  const DeviceMapping& Mapping() const { return mapping_; }
  TRect ClipRect() const override { return area_; }

 protected:
  void DoLine(TPoint from, TPoint to) override;
  void DoTextOut(TPoint at, const std::string& text) override;

 private:
  TRect area_;
  DeviceMapping mapping_;
  Raster image_;
  TextCells texts_;
};

}  // namespace platform
