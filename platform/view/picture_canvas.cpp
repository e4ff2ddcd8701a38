#include "platform/view/picture_canvas.h"

namespace platform {

TRect PictureCanvas::ClipRect() const {
  if (!painting_) FollowView();
  return Clip();
}

bool PictureCanvas::Ready() {
  if (!painting_) FollowView();
  return picture_.HasPixels();
}

void PictureCanvas::DoLine(TPoint from, TPoint to) {
  if (!Ready()) return;
  Drawn(DrawLine(picture_.Pixels(), picture_.Mapping(), from, to, Pen().Color(), Pen().Width()));
}

// A cell starts at the text's point and reaches right and down: a text that starts past the
// clip's right or bottom edge cannot meet it, whatever it measures.
void PictureCanvas::DoTextOut(TPoint at, const std::string& text) {
  if (!Ready()) return;
  const TRect& clip = Clip();
  if (at.X >= clip.Right || at.Y >= clip.Bottom) return;
  const TextCell cell = MeasureCell(text);
  if (cell.Width <= 0 || cell.Height <= 0 || at.X + cell.Width <= clip.Left || at.Y + cell.Height <= clip.Top) {
    return;
  }
  WriteCell(at, cell, text);
}

}  // namespace platform
