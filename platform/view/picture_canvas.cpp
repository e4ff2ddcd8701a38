#include "platform/view/picture_canvas.h"

namespace platform {

TRect PictureCanvas::ClipRect() const {
  if (painting_) return area_;
  FollowView();
  return picture_.Account().Area();
}

bool PictureCanvas::Ready() {
  if (!painting_) FollowView();
  return picture_.HasPixels();
}

void PictureCanvas::DoLine(TPoint from, TPoint to) {
  if (!Ready()) return;
  Drawn(DrawLine(picture_.Pixels(), picture_.Mapping(), from, to, Pen().Color(), Pen().Width()));
}

}  // namespace platform
