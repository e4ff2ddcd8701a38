#pragma once

#include "platform/view/canvas.h"
#include "platform/view/visible_picture.h"

namespace platform {

// The canvas of a paint box that keeps a picture of its part in view (VisiblePicture): during
// a repaint, drawing is clipped to the area being painted; outside one, to the part in view,
// once the picture has followed the view. Each home draws the lines and texts on its pixels.
class PictureCanvas : public TCanvas {
 public:
  TRect ClipRect() const final;

 protected:
  explicit PictureCanvas(const VisiblePicture& picture) : picture_(picture) {}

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

 private:
  const VisiblePicture& picture_;
  bool painting_ = false;
  TRect area_;
};

}  // namespace platform
