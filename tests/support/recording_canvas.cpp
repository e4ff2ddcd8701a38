/*
 * Implements RecordingCanvas. The TCanvas base calls the Do* hooks and PenChanged, and each
 * appends one readable entry to ops_. Lines are also kept as Segments, with both ends and the pen
 * in use when they were drawn. ColourText formats colours for the pen entries.
 */
#include "tests/support/recording_canvas.h"

#include <cstdio>

namespace test_support {

std::string ColourText(platform::TColor colour) {
  // "#rrggbb" is seven characters plus the terminating NUL, which fills the eight-byte buffer
  // exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", platform::RedOf(colour), platform::GreenOf(colour),
                platform::BlueOf(colour));
  return text;
}

namespace {

std::string Point(platform::TPoint p) {
  return std::to_string(p.X) + " " + std::to_string(p.Y);
}

}  // namespace

// The recorded pen starts as the canvas's initial pen, so the first setter is compared against
// real values.
RecordingCanvas::RecordingCanvas() : recordedColour_(Pen().Color()), recordedWidth_(Pen().Width()) {}

void RecordingCanvas::Clear() {
  ops_.clear();
  segments_.clear();
}

void RecordingCanvas::PenChanged() {
  const platform::TColor colour = Pen().Color();
  const int width = Pen().Width();
  // Colour is checked first, so if both colour and width differed, only the colour change would be
  // recorded.
  if (colour != recordedColour_) {
    ops_.push_back("pen color " + ColourText(colour));
  } else if (width != recordedWidth_) {
    ops_.push_back("pen width " + std::to_string(width));
  } else {
    ops_.push_back("pen unchanged " + ColourText(colour) + " width " + std::to_string(width));
  }
  // The pen is saved after every entry, so the next PenChanged compares against this one.
  recordedColour_ = colour;
  recordedWidth_ = width;
}

void RecordingCanvas::DoMoveTo(platform::TPoint to) {
  ops_.push_back("move " + Point(to));
}

void RecordingCanvas::DoLine(platform::TPoint from, platform::TPoint to) {
  // The op keeps only the end point, as the canvas format lists, while the segment keeps both ends
  // and the current pen.
  ops_.push_back("line " + Point(to));
  segments_.push_back({from, to, Pen().Color(), Pen().Width()});
}

void RecordingCanvas::DoTextOut(platform::TPoint at, const std::string& text) {
  ops_.push_back("text " + Point(at) + " " + text);
}

}  // namespace test_support
