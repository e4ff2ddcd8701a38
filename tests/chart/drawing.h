#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "experiment/run_state.h"
#include "platform/view/canvas.h"
#include "tests/support/recording_canvas.h"

namespace chart_test {

// A chart drawing read back from a RecordingCanvas by its pens: the frame is drawn 4 pixels
// wide, the curves 3 and the grid 0, and every curve starts with a move to the corner
// (5, H).
struct Curve {
  platform::TColor colour = platform::clBlack;
  // The points after the corner, in order.
  std::vector<platform::TPoint> points;
  friend bool operator==(const Curve&, const Curve&) = default;
};

void PrintTo(const Curve& curve, std::ostream* out);

struct Drawing {
  std::vector<test_support::Segment> frame;
  std::vector<Curve> curves;
  std::vector<test_support::Segment> grid;
  // What was drawn, in order, one letter per part: "F" frame, "C" curve, "G" grid, a part
  // drawn in several pieces counting once per piece ("FCCG").
  std::string order;
};

Drawing ReadDrawing(const test_support::RecordingCanvas& canvas, int H);

// The curve the chart must show for entries 1..points of `series`.
Curve ExpectedCurve(const experiment::SeriesView& series, std::int32_t points, platform::TColor colour, int H);
// The 20 black coin curves then the 2 red interval curves.
std::vector<Curve> ExpectedCurves(experiment::RunState& state, std::int32_t points, int H, bool withInterval);

// The ops of the frame for W × H, "50%" at `milieu`, from a pen that was neither black nor
// 4 pixels wide.
std::vector<std::string> FrameOps(std::int64_t W, int H, int milieu);
// The grid's nine horizontal lines to `largeur`: (0, 60 i) → (largeur, 60 i).
std::vector<test_support::Segment> GridSegments(std::int64_t largeur);

// Gives the canvas's pen a colour and a width no step uses, then forgets what was recorded,
// so that every pen setting a step makes shows.
void DirtyPen(test_support::RecordingCanvas& canvas);

}  // namespace chart_test
