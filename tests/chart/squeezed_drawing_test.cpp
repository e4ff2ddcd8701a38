// The chart on a squeezed toss axis: the real size's chart squeezed, nothing lost and nothing
// added, checked against an independent account of the run (the generator stepped by hand)
// drawn segment by segment, toss after toss, at the axis' abscissas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "chart/chart_geometry.h"
#include "chart/chart_steps.h"
#include "chart/squeezed_curves.h"
#include "chart/toss_axis.h"
#include "chart/toss_scale.h"
#include "platform/view/image_canvas.h"
#include "tests/support/recorded_run.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/reference_run.h"

namespace {

using chart::TossAxis;
using chart::TossScale;
using platform::TPoint;

constexpr int kH = 600;
constexpr std::uint32_t kSeed = 7;

// The 22 series of a run prepared for `prepared` tosses that made `made`, by the reference:
// the tosses not made read 0. [k] as experiment::SeriesSpans numbers them.
std::array<std::vector<std::int32_t>, experiment::kCoins + 2> ReferenceSeries(std::int32_t prepared,
                                                                           std::int32_t made) {
  const test_support::ReferenceRun reference = test_support::SimulateRun(kSeed, made);
  std::array<std::vector<std::int32_t>, experiment::kCoins + 2> series;
  for (int k = 0; k < experiment::kCoins; ++k) series[k] = reference.courbe[k];
  series[experiment::kCoins] = reference.enveloppe_haute;
  series[experiment::kCoins + 1] = reference.enveloppe_basse;
  for (auto& entries : series) entries.resize(static_cast<std::size_t>(prepared) + 1, 0);
  return series;
}

struct DrawingCase {
  TossAxis axis;
  std::int32_t prepared;
  std::int32_t made;
  std::int64_t width;
  std::int64_t clipLeft;
  std::int64_t clipRight;
  double ratio = 1;  // device pixels to one of the chart's
};

void PrintTo(const DrawingCase& c, std::ostream* out) {
  *out << (c.axis == TossAxis::Linear ? "linear" : "log") << " " << c.made << "/" << c.prepared << " tosses, W="
       << c.width << ", clip " << c.clipLeft << ".." << c.clipRight << ", ratio " << c.ratio;
}

TossScale ScaleOf(const DrawingCase& c) {
  return c.axis == TossAxis::Linear ? TossScale::Linear(c.prepared, c.width)
                                    : TossScale::Logarithmic(c.prepared, c.width);
}

class SqueezedChart : public testing::TestWithParam<DrawingCase> {};

// Every pixel of the part in view equals the chart drawn as at the real size, every segment
// from toss to toss, at the squeezed abscissas: the curves' strokes in each column, their pen's
// width and round ends, the joins between columns, the segments across columns between two
// tosses, and a stopped run's fall to the bottom axis.
TEST_P(SqueezedChart, IsTheChartDrawnTossByTossAtTheSqueezedAbscissas) {
  const DrawingCase& c = GetParam();
  experiment::RunState run;
  test_support::RecordRun(run, kSeed, c.prepared, c.made);
  const TossScale scale = ScaleOf(c);
  const platform::TRect area{c.clipLeft, 0, c.clipRight, kH};

  platform::ImageCanvas drawn(area, c.ratio, platform::clBtnFace);
  chart::DrawChart(run, {{c.width, kH}, c.prepared, chart::ChartMode::RepaintWithCurves, scale}, drawn);

  platform::ImageCanvas expected(area, c.ratio, platform::clBtnFace);
  chart::FrameStep(expected, {c.width, kH});
  chart::TossAxisStep(expected, scale, kH);
  const auto series = ReferenceSeries(c.prepared, c.made);
  for (int k = 0; k < experiment::kCoins + 2; ++k) {
    expected.MoveTo(chart::kAxisX, kH);
    expected.Pen().SetColor(k < experiment::kCoins ? platform::clBlack : platform::clRed);
    expected.Pen().SetWidth(chart::kCurvePenWidth);
    for (std::int32_t n = 1; n <= c.prepared; ++n) expected.LineTo(scale.X(n), kH - series[k][n]);
  }
  chart::GridStep(expected, c.width);

  const platform::Raster& got = drawn.Image();
  const platform::Raster& want = expected.Image();
  ASSERT_EQ(got.Width(), want.Width());
  int differences = 0;
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      if (got.At(x, y) != want.At(x, y) && ++differences <= 5) {
        ADD_FAILURE() << "device pixel (" << x << ", " << y << ") differs";
      }
    }
  }
  EXPECT_EQ(differences, 0);
  // Not a picture of nothing: both bounds and some coin are in view.
  int red = 0;
  int black = 0;
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      red += want.At(x, y) == want.Pixel(platform::clRed);
      black += want.At(x, y) == want.Pixel(platform::clBlack);
    }
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(black, 0);
}

std::vector<DrawingCase> DrawingCases() {
  std::vector<DrawingCase> cases;
  for (const TossAxis axis : {TossAxis::Linear, TossAxis::Logarithmic}) {
    for (const auto& [prepared, made] : {std::pair{1000, 1000}, std::pair{1000, 600}}) {
      // Ten tosses a column and more, the overviews of a window and of a large screen, a zoom,
      // and 10 pixels a toss; the clip the whole chart, or a part with edges anywhere.
      cases.push_back({axis, prepared, made, 120, 0, 120});
      cases.push_back({axis, prepared, made, 800, 0, 800});
      cases.push_back({axis, prepared, made, 800, 137, 351});
      cases.push_back({axis, prepared, made, 1900, 0, 1900});
      cases.push_back({axis, prepared, made, 6400, 3011, 3811});
      cases.push_back({axis, prepared, made, 10010, 5995, 6795});
      cases.push_back({axis, prepared, made, 10010, 9300, 10010});
    }
  }
  // Where the stopped run falls to the axis, at a few tosses a column.
  cases.push_back({TossAxis::Linear, 1000, 600, 2500, 1400, 1700});
  // On screens of 1.5 and 2 device pixels to a pixel.
  cases.push_back({TossAxis::Linear, 1000, 1000, 800, 0, 800, 1.5});
  cases.push_back({TossAxis::Logarithmic, 1000, 600, 1900, 0, 1900, 2});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(RunsZoomsAndClips, SqueezedChart, testing::ValuesIn(DrawingCases()));

// What each column shows of a curve, read from the lines drawn: a vertical stroke from its
// highest to its lowest row over the column's tosses wherever the curve moves within the
// column, and none where it keeps one row, for each of the 22 series, as the reference counts
// them.
TEST(SqueezedCurvesStep, EachColumnStrokesFromTheLowestToTheHighestEntryOfItsTosses) {
  for (const auto& [prepared, made] : {std::pair{1000, 1000}, std::pair{1000, 600}}) {
    for (const TossScale& scale : {TossScale::Linear(1000, 120), TossScale::Logarithmic(1000, 300)}) {
      experiment::RunState run;
      test_support::RecordRun(run, kSeed, prepared, made);
      const auto series = ReferenceSeries(prepared, made);
      test_support::RecordingCanvas canvas;
      chart::SqueezedCurvesStep(canvas, run, scale, prepared, true, kH);
      // One curve after another, each from the corner; a stroke is a move then a line on the
      // same column.
      std::vector<std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>>> strokes;
      TPoint moved{-1, -1};
      bool afterMove = false;
      std::size_t segment = 0;
      for (const std::string& op : canvas.Ops()) {
        if (op == "move 5 600") strokes.emplace_back();
        if (op.rfind("move ", 0) == 0) {
          const auto space = op.find(' ', 5);
          moved = {std::stoll(op.substr(5, space - 5)), std::stoll(op.substr(space + 1))};
          afterMove = true;
        } else if (op.rfind("line ", 0) == 0) {
          const TPoint to = canvas.Segments().at(segment++).to;
          if (afterMove && to.X == moved.X && to.Y != moved.Y) strokes.back()[to.X] = {moved.Y, to.Y};
          afterMove = false;
        }
      }
      ASSERT_EQ(strokes.size(), 22u);
      for (int k = 0; k < 22; ++k) {
        SCOPED_TRACE(k);
        std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> expected;
        for (std::int64_t column = 0; column < scale.Width(); ++column) {
          const chart::TossRange tosses = scale.TossesAt(column);
          if (tosses.Empty()) continue;
          const auto [low, high] = std::minmax_element(series[k].begin() + tosses.first,
                                                       series[k].begin() + tosses.last + 1);
          if (*low != *high) expected[column] = {kH - *high, kH - *low};
        }
        EXPECT_EQ(strokes[k], expected);
      }
    }
  }
}

// During a run the curves reach its latest toss only, the axis being that of the count asked.
TEST(SqueezedCurvesStep, DrawsNoFurtherThanThePointsItIsGiven) {
  experiment::RunState run;
  test_support::RecordRun(run, kSeed, 1000, 300);
  const TossScale scale = TossScale::Linear(1000, 1020);  // one toss a column
  test_support::RecordingCanvas canvas;
  chart::SqueezedCurvesStep(canvas, run, scale, 300, true, kH);
  std::int64_t rightmost = 0;
  for (const test_support::Segment& segment : canvas.Segments()) {
    rightmost = std::max({rightmost, segment.from.X, segment.to.X});
  }
  EXPECT_EQ(rightmost, scale.X(300));
  // The same over a clip right of toss 300 draws nothing.
  test_support::RecordingCanvas beyond;
  beyond.SetClipRect({400, 0, 900, kH});
  chart::SqueezedCurvesStep(beyond, run, scale, 300, true, kH);
  EXPECT_TRUE(beyond.Segments().empty());
}

}  // namespace
