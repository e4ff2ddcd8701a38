/*
 * Test helpers for chart drawings. ReadDrawing walks a RecordingCanvas's op log, pairs each "line"
 * op with the next recorded Segment, and sorts segments into frame, curves and grid by pen width.
 * The other functions build the curves, frame ops and grid segments that tests compare against.
 */
#include "tests/chart/drawing.h"

namespace chart_test {

using platform::TPoint;
using test_support::Segment;

void PrintTo(const Curve& curve, std::ostream* out) {
  *out << test_support::ColourText(curve.colour) << " through";
  for (const TPoint& p : curve.points) *out << " (" << p.X << ", " << p.Y << ")";
}

Drawing ReadDrawing(const test_support::RecordingCanvas& canvas, int H) {
  Drawing drawing;
  // The move that starts a curve. For H = 600 this is "move 5 600".
  const std::string corner = "move 5 " + std::to_string(H);
  std::size_t nextSegment = 0;
  auto note = [&](char part) {
    // A letter is added only when it differs from the last one, so a run of frame or grid lines
    // counts as one piece.
    if (drawing.order.empty() || drawing.order.back() != part) drawing.order += part;
  };
  bool inCurve = false;
  int penOpsAfterCorner = 0;
  for (const std::string& op : canvas.Ops()) {
    if (op.rfind("pen ", 0) == 0) {
      // A curve takes the colour its pen is given right after the move, even with no line.
      const auto hash = op.find('#');
      // Only the first two pen ops after the corner can set the curve's colour. The colour is read
      // from the six hex digits after '#'.
      if (inCurve && penOpsAfterCorner++ < 2 && hash != std::string::npos) {
        drawing.curves.back().colour =
            static_cast<platform::TColor>(std::stoul(op.substr(hash + 1, 6), nullptr, 16));
      }
      continue;
    }
    if (op == corner) {
      drawing.curves.emplace_back();
      drawing.order += 'C';
      inCurve = true;
      penOpsAfterCorner = 0;
      continue;
    }
    if (op.rfind("line ", 0) != 0) continue;
    // Line ops and segments are assumed to match one to one, in order. at() throws if there are
    // fewer segments than line ops.
    const Segment& segment = canvas.Segments().at(nextSegment++);
    if (segment.width == 3 && inCurve) {
      Curve& curve = drawing.curves.back();
      // A '?' flags a curve segment drawn in a colour other than the curve's.
      if (segment.colour != curve.colour) drawing.order += '?';
      curve.points.push_back(segment.to);
    } else if (segment.width == 4) {
      inCurve = false;
      drawing.frame.push_back(segment);
      note('F');
    } else if (segment.width == 0) {
      inCurve = false;
      drawing.grid.push_back(segment);
      note('G');
    } else {
      drawing.order += '?';
    }
  }
  return drawing;
}

Curve ExpectedCurve(const experiment::SeriesView& series, std::int32_t points, platform::TColor colour, int H) {
  Curve curve{colour, {}};
  // Toss k lies at x = 10k. For example, k = 3, H = 600 and series[3] = 40 give the point (30,
  // 560).
  for (std::int32_t k = 1; k <= points; ++k) curve.points.push_back({10 * k, H - series[k]});
  return curve;
}

std::vector<Curve> ExpectedCurves(experiment::RunState& state, std::int32_t points, int H,
                                  bool withInterval) {
  std::vector<Curve> curves;
  for (const experiment::RunSeries& coin : state.courbe) {
    curves.push_back(ExpectedCurve(coin, points, platform::clBlack, H));
  }
  if (withInterval) {
    curves.push_back(ExpectedCurve(state.enveloppe_haute, points, platform::clRed, H));
    curves.push_back(ExpectedCurve(state.enveloppe_basse, points, platform::clRed, H));
  }
  return curves;
}

std::vector<std::string> FrameOps(std::int64_t W, int H, int milieu) {
  const std::string h = std::to_string(H);
  return {"pen color #000000",
          "pen width 4",
          "text 10 0 100%",
          "text 10 " + std::to_string(H - 25) + " 0%",
          "move 5 0",
          "line 5 " + h,
          "line " + std::to_string(W) + " " + h,
          "text 10 " + std::to_string(milieu) + " 50%"};
}

std::vector<Segment> GridSegments(std::int64_t largeur) {
  std::vector<Segment> grid;
  // Row i lies at y = 60·i, so the lines run from y = 60 to y = 540.
  for (int i = 1; i <= 9; ++i) grid.push_back({{0, 60 * i}, {largeur, 60 * i}, platform::clBlack, 0});
  return grid;
}

void DirtyPen(test_support::RecordingCanvas& canvas) {
  canvas.Pen().SetColor(platform::RGB(0x12, 0x34, 0x56));
  canvas.Pen().SetWidth(7);
  canvas.Clear();
}

}  // namespace chart_test
