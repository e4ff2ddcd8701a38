/*
 * Stores the pen's state and the current position, then passes each change on to the canvas's
 * virtual hooks.
 */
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

void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
  pos_ = {x, y};
  DoMoveTo(pos_);
}

void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
  // The old position is kept so DoLine gets both ends after pos_ moves.
  const TPoint from = pos_;
  pos_ = {x, y};
  DoLine(from, pos_);
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text) {
  DoTextOut({x, y}, text);
}

}  // namespace platform
