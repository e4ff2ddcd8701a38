#pragma once

#include <cstdint>
#include <string>

#include "platform/view/color.h"

namespace platform {

// Coordinates are 64-bit: a chart of hundreds of millions of tosses is tens of billions of
// pixels wide, and is drawn at its own abscissas.
struct TPoint {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive.
struct TRect {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;
  std::int64_t Bottom = 0;
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

class TCanvas;

// The pen of a canvas: every change is passed on to the canvas at once.
class TPen {
 public:
  explicit TPen(TCanvas& owner) : owner_(owner) {}
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  TColor Color() const { return color_; }
  int Width() const { return width_; }
  void SetColor(TColor color);
  // 0 and 1 both draw the thinnest line, one pixel wide.
  void SetWidth(int width);

 private:
  TCanvas& owner_;
  TColor color_ = clBlack;
  int width_ = 1;
};

// A drawing surface: solid, non-antialiased lines and texts on an opaque background.
// Lines wider than one pixel are centred on their path and have round ends.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  TPoint PenPos() const { return pos_; }

  void MoveTo(std::int64_t x, std::int64_t y);
  // Draws from the current position to (x, y), which becomes the current position.
  void LineTo(std::int64_t x, std::int64_t y);
  // Writes the text with its top-left corner at (x, y), in the canvas's font, over a
  // cell filled with the canvas's brush colour.
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text);

  // The part of the surface where drawing can show now: only what meets it needs drawing.
  virtual TRect ClipRect() const = 0;

 protected:
  virtual void PenChanged() {}
  virtual void DoMoveTo(TPoint to) { (void)to; }
  virtual void DoLine(TPoint from, TPoint to) = 0;
  virtual void DoTextOut(TPoint at, const std::string& text) = 0;

 private:
  friend class TPen;
  TPen pen_{*this};
  TPoint pos_;
};

}  // namespace platform
