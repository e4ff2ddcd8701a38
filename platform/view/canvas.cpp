#include "platform/view/canvas.h"

namespace platform {

void TPen::SetColor(TColor color) {
  color_ = color;
  owner_.PenChanged();
}

void TPen::SetWidth(int width) {
  width_ = width;
  owner_.PenChanged();
}

void TCanvas::MoveTo(int x, int y) {
  pos_ = {x, y};
  DoMoveTo(pos_);
}

void TCanvas::LineTo(int x, int y) {
  const TPoint from = pos_;
  pos_ = {x, y};
  DoLine(from, pos_);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  DoTextOut({x, y}, text);
}

}  // namespace platform
