/*
 * Gives a canvas an off-screen raster of the area's size times the ratio, each side rounded to the
 * nearest pixel (100 wide at 1.5 gives 150), mapped from the area's top-left; lines use the shared
 * drawer, texts only the optional callback.
 */
#include "platform/view/image_canvas.h"

#include <cmath>
#include <utility>

namespace platform {

ImageCanvas::ImageCanvas(const TRect& area, double ratio, TColor background, PixelOrder order,
                         TextCells texts)
    : area_(area), mapping_{{area.Left, area.Top}, ratio}, image_(order), texts_(std::move(texts)) {
  if (area.IsEmpty()) return;
  image_.Reset(static_cast<int>(std::lround(static_cast<double>(area.Right - area.Left) * ratio)),
               static_cast<int>(std::lround(static_cast<double>(area.Bottom - area.Top) * ratio)),
               background);
}

void ImageCanvas::DoLine(TPoint from, TPoint to) {
  DrawLine(image_, mapping_, from, to, Pen().Color(), Pen().Width());
}

void ImageCanvas::DoTextOut(TPoint at, const std::string& text) {
  if (texts_) texts_(image_, mapping_, at, text);
}

}  // namespace platform
