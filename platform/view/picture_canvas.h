#pragma once

#include <string>

#include "platform/view/box_picture.h"
#include "platform/view/canvas.h"

namespace platform {

// The canvas of a paint box that keeps a picture of its part in view (BoxPicture): during a
// repaint, drawing is clipped to the area being painted; outside one, to the part in view, once
// the picture has followed the view. The lines are the shared raster's; each home measures and
// writes the texts' cells in its fonts and shows the pixels drawn. A text is measured only when
// it may meet the clip, and written only when it does.
class PictureCanvas : public TCanvas {
 public:
  TRect ClipRect() const final;

 protected:
  // A text's cell in the box's font, in the box's pixels: its extent, and its baseline's height
  // below its top.
  struct TextCell {
    int Width = 0;
    int Height = 0;
    int Ascent = 0;
  };

  explicit PictureCanvas(BoxPicture& picture) : picture_(picture) {}

  void BeginPaint(const TRect& area) {
    painting_ = true;
    area_ = area;
  }
  void EndPaint() { painting_ = false; }
  bool Painting() const { return painting_; }
  // The area being painted, in the box's pixels, during a repaint.
  const TRect& PaintedArea() const { return area_; }

  // Brings the picture to the part of the box in view now.
  virtual void FollowView() const = 0;
  // Pixels of the picture that drawing may have changed: outside a repaint, they are to be
  // shown.
  virtual void Drawn(const TRect& device) = 0;

  // Outside a repaint, the picture first follows the view. False when it has no pixel (nothing
  // of the box in view).
  bool Ready();

  // The home's part of writing a text: the extent of its cell in the box's font, then the cell
  // drawn with its top-left corner at `at`, once it is known to meet the clip.
  virtual TextCell MeasureCell(const std::string& text) = 0;
  virtual void WriteCell(TPoint at, const TextCell& cell, const std::string& text) = 0;

  void DoLine(TPoint from, TPoint to) final;
  void DoTextOut(TPoint at, const std::string& text) final;

 private:
  // Where drawing shows, the picture having followed the view.
  const TRect& Clip() const { return painting_ ? area_ : picture_.Account().Area(); }

  BoxPicture& picture_;
  bool painting_ = false;
  TRect area_;
};

}  // namespace platform
