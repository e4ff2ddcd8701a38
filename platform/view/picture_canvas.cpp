#include "platform/view/picture_canvas.h"

namespace platform {

TRect PictureCanvas::ClipRect() const {
  if (painting_) return area_;
  FollowView();
  return picture_.Area();
}

}  // namespace platform
