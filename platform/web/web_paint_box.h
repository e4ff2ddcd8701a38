#pragma once

#include <cstdint>
#include <memory>

#include "platform/view/box_picture.h"
#include "platform/web/web_control.h"
#include "platform/window/paint_box.h"

namespace platform::web {

// The paint box in the page: an element of the box's size, or of the part of it in view when
// the box is larger than the page lays out (a chart of billions of pixels), and a canvas over
// the part in view only, however wide the box. The picture of that part is kept in device
// pixels, made by the shared raster (the texts' cells by the page): areas shown, scrolled into
// view, resized or refreshed are cleared and drawn by OnPaint; what is still in view when the
// page scrolls keeps its pixels; drawing outside OnPaint lands on the picture and shows at the
// next frame.
class WebPaintBox : public WebControl<PaintBoxPeer> {
 public:
  WebPaintBox(WebApplication& application, TPaintBox& box);
  ~WebPaintBox() override;

  TCanvas& Canvas() override;
  void BoundsChanged() override;
  void Repaint() override;
  void ViewChanged() override;
  void AccessibleDescriptionChanged(bool announce) override;
  const BoxPicture& ShownPicture() override;
  void Invalidate(const TRect& part) override;

 protected:
  void PaintRequested() override;
  void HintRequested(int x, int y) override;
  // The pointer's or the finger's point on the element is a point of the box, from where the
  // element stands.
  void MenuRequested(bool atPoint, int x, int y) override {
    box_.ContextPopup(atPoint ? std::optional<TPoint>(TPoint{element_.Left + x, element_.Top + y}) : std::nullopt);
  }
  void ShortCutPressed(const std::string& keys) override { box_.KeyDown(keys); }
  void ZoomRequested(int x, int y, double factor) override {
    (void)y;
    box_.Zoom(factor, element_.Left + x);
  }
  void Show(unsigned what) override;

 private:
  class PageCanvas;
  static constexpr unsigned kPicture = kFirstHomeBit;
  static constexpr unsigned kRepaint = kFirstHomeBit << 1;  // the invalidated parts drawn afresh
  // The device pixels of a band: a phone's chart at three device pixels, some two million
  // pixels, takes the browser tens of milliseconds to draw and show; in bands, each pass of the
  // event loop stays well under the 50 ms that freeze a page.
  static constexpr std::int64_t kBandPixels = std::int64_t{1} << 20;

  // The part of the box its element covers, in the box's pixels.
  TRect ElementPart() const;
  // The picture follows the part of the box in view.
  void Follow();
  // Clears what is not up to date and has OnPaint draw it; in bands, a large picture's next band
  // only, the next pass of the event loop drawing the band after it.
  enum class Whole { kAtOnce, kInBands };
  void PaintStale(Whole whole = Whole::kAtOnce);
  // Device pixels of the picture changed: they show at the next frame.
  void Changed(const TRect& device);

  TPaintBox& box_;
  // The picture of the part in view, picture_.Account().Area().
  BoxPicture picture_{PixelOrder::RgbaBytes};
  TRect element_;          // the part of the box the element covers
  TRect changed_;          // the picture's pixels not shown yet
  bool placed_ = false;    // whether the canvas stands over the picture's area
  std::unique_ptr<PageCanvas> canvas_;
};

}  // namespace platform::web
