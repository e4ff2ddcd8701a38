/*
 * Checks the chart's drawing steps against a recording surface and canvas that log each operation
 * as text and each line as a segment. Resize sets and reads back the surface size, FrameStep and
 * GridStep draw the axes and grid, and CurveStep draws one stored series as a polyline from the
 * axes' corner. The expected logs are built here or by chart_test helpers. Pens are dirtied first,
 * so each step must set its own colour and width. The clipped-curve fixture draws a whole curve
 * once, redraws it under many clip rectangles and compares each result with the full drawing.
 */
#include "chart/chart_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/chart/drawing.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/recording_surface.h"
#include "tests/support/stored_series.h"

namespace {

using platform::TPoint;
using platform::TRect;
using test_support::RecordingCanvas;
using test_support::RecordingSurface;
using test_support::Segment;
using test_support::StoredSeries;

// Wraps raw entries so each test can state its series inline.
StoredSeries SeriesOf(const std::vector<std::int32_t>& entries) {
  return StoredSeries(entries);
}

// --- Resize ---------------------------------------------------------------------------------

struct ResizeCase {
  const char* name;
  std::int64_t width;
  std::int64_t maxExtent;
  std::int64_t W;
  std::int64_t H;
};

// gtest prints a failing case with this instead of its raw bytes.
void PrintTo(const ResizeCase& c, std::ostream* out) {
  *out << "width " << c.width << " asked, largest extent " << c.maxExtent << ": " << c.W << " x " << c.H;
}

class Resize : public testing::TestWithParam<ResizeCase> {};

// The surface may grant less than asked. With a largest extent of 500, asking 5000 wide gives W
// 500, and the fixed height request of 600 also comes back as 500.
TEST_P(Resize, SetsTheWidthThenTheHeightAndReadsBothBack) {
  const ResizeCase& c = GetParam();
  RecordingSurface area;
  area.SetMaxExtent(c.maxExtent);
  const chart::Extent extent = chart::Resize(area, c.width);
  EXPECT_EQ(area.SizeRequests(),
            (std::vector<std::string>{"width " + std::to_string(c.width), "height 600"}));
  EXPECT_EQ(extent.W, c.W);
  EXPECT_EQ(extent.H, c.H);
}

// The cases cover a width past 32 bits that must survive unchanged, a request past the surface's
// largest extent that is capped, and a negative width that comes back as 0.
INSTANTIATE_TEST_SUITE_P(
    Widths, Resize,
    testing::Values(ResizeCase{"Plain", 1010, RecordingSurface::kDefaultMaxExtent, 1010, 600},
                    ResizeCase{"BeyondTwoToThe31", 3'000'000'000, RecordingSurface::kDefaultMaxExtent,
                               3'000'000'000, 600},
                    ResizeCase{"BeyondTheLargestExtent", std::int64_t{1} << 41, RecordingSurface::kDefaultMaxExtent,
                               std::int64_t{1} << 40, 600},
                    ResizeCase{"Negative", -10, RecordingSurface::kDefaultMaxExtent, 0, 600},
                    ResizeCase{"SmallScreen", 5000, 500, 500, 500}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Frame ----------------------------------------------------------------------------------

TEST(FrameStep, DrawsTheAxesAndTheirTextsWithAThickBlackPen) {
  RecordingCanvas canvas;
  // Leaves a stray colour and width on the pen, so the expected ops prove that FrameStep sets both
  // itself.
  chart_test::DirtyPen(canvas);
  chart::FrameStep(canvas, {1000, 600});
  EXPECT_EQ(canvas.Ops(), chart_test::FrameOps(1000, 600, 300));
}

struct MiddleCase {
  int H;
  std::int32_t milieu;  // H / 2, a half going to the even neighbour
};

void PrintTo(const MiddleCase& c, std::ostream* out) {
  *out << "H " << c.H << ": milieu " << c.milieu;
}

class FrameMiddle : public testing::TestWithParam<MiddleCase> {};

TEST_P(FrameMiddle, FiftyPercentGoesHalfWayDown) {
  RecordingCanvas canvas;
  chart_test::DirtyPen(canvas);
  chart::FrameStep(canvas, {700, GetParam().H});
  EXPECT_EQ(chart::Milieu(GetParam().H), GetParam().milieu);
  EXPECT_EQ(canvas.Ops(), chart_test::FrameOps(700, GetParam().H, GetParam().milieu));
}

// Halves round to the even neighbour: 601 gives 300.5, then 300; 599 gives 299.5, then 300; 603
// gives 301.5, then 302; 1 gives 0; 3 gives 2.
INSTANTIATE_TEST_SUITE_P(Heights, FrameMiddle,
                         testing::Values(MiddleCase{600, 300}, MiddleCase{601, 300}, MiddleCase{599, 300},
                                         MiddleCase{603, 302}, MiddleCase{1, 0}, MiddleCase{3, 2}),
                         [](const auto& info) { return "H" + std::to_string(info.param.H); });

// --- Grid -----------------------------------------------------------------------------------

class GridStep : public testing::TestWithParam<std::int64_t> {};

TEST_P(GridStep, NineThinBlackLinesAcrossTheChart) {
  const std::int64_t largeur = GetParam();
  RecordingCanvas canvas;
  chart_test::DirtyPen(canvas);
  chart::GridStep(canvas, largeur);
  // The pen is set before any line, in the order colour, then width.
  std::vector<std::string> expected{"pen color #000000", "pen width 0"};
  for (int i = 1; i <= 9; ++i) {
    // The lines sit at y = 60, 120, ..., 540, each from x 0 to the full width.
    expected.push_back("move 0 " + std::to_string(60 * i));
    expected.push_back("line " + std::to_string(largeur) + " " + std::to_string(60 * i));
  }
  EXPECT_EQ(canvas.Ops(), expected);
  EXPECT_EQ(canvas.Segments(), chart_test::GridSegments(largeur));
}

// The widths include 0 and one past 2^32, so the line end must be carried without narrowing.
INSTANTIATE_TEST_SUITE_P(Widths, GridStep, testing::Values(1000, 0, 16777215, 5'368'709'100));

// --- One curve ------------------------------------------------------------------------------

struct CurveCase {
  const char* name;
  std::int32_t points;
  int H;
  platform::TColor colour;
  int lines;  // how many of the stored entries are drawn
};

void PrintTo(const CurveCase& c, std::ostream* out) {
  *out << c.points << " points, H " << c.H << ", colour " << test_support::ColourText(c.colour) << ": "
       << c.lines << " lines";
}

class CurveStep : public testing::TestWithParam<CurveCase> {
 protected:
  // Entry 0 is never drawn: every curve starts from the corner of the axes.
  const StoredSeries series = SeriesOf({999, 600, 300, 0, 450, 120});
};

TEST_P(CurveStep, JoinsTheCornerToEveryStoredPoint) {
  const CurveCase& c = GetParam();
  RecordingCanvas canvas;
  chart_test::DirtyPen(canvas);
  chart::CurveStep(canvas, series, c.points, c.colour, c.H);

  // The move to the corner (5, H) comes before the pen is set.
  std::vector<std::string> expected{"move 5 " + std::to_string(c.H),
                                    "pen color " + test_support::ColourText(c.colour), "pen width 3"};
  for (int k = 1; k <= c.lines; ++k) {
    expected.push_back("line " + std::to_string(10 * k) + " " + std::to_string(c.H - series[k]));
  }
  EXPECT_EQ(canvas.Ops(), expected);
  if (c.lines > 0) {
    EXPECT_EQ(canvas.Segments().front().from, (TPoint{5, c.H}));
  }
}

INSTANTIATE_TEST_SUITE_P(Points, CurveStep,
                         testing::Values(CurveCase{"All", 5, 600, platform::clBlack, 5},
                                         CurveCase{"Some", 3, 600, platform::clRed, 3},
                                         CurveCase{"OtherHeight", 5, 601, platform::clRed, 5},
                                         CurveCase{"One", 1, 600, platform::clBlack, 1},
                                         CurveCase{"None", 0, 600, platform::clBlack, 0},
                                         CurveCase{"Negative", -1, 600, platform::clRed, 0},
                                         CurveCase{"MoreThanStored", 50, 600, platform::clBlack, 5},
                                         CurveCase{"Largest", 2147483647, 600, platform::clRed, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurveStepOfAnEmptySeries, DrawsNoLine) {
  RecordingCanvas canvas;
  // An empty series and one holding only entry 0 both have no drawable point, even when 100 points
  // are asked.
  for (const StoredSeries& series : {SeriesOf({}), SeriesOf({0})}) {
    canvas.Clear();
    chart::CurveStep(canvas, series, 100, platform::clBlack, 600);
    EXPECT_TRUE(canvas.Segments().empty());
  }
}

// --- One curve in part of the chart ---------------------------------------------------------
//
// A width-3 pen with round ends paints up to 1.5 pixels around the path: a segment that
// comes within 1 pixel of the clip rectangle must be drawn, and one that stays more than a
// pen width (3 pixels) away from it must not be. Only the horizontal extent is held to
// that second rule: a curve is culled by tosses, not by height.

bool Meets(const Segment& s, const TRect& clip, int margin, bool vertically) {
  // Grows the segment's bounding box by the margin on every side before testing overlap.
  const std::int64_t left = std::min(s.from.X, s.to.X) - margin;
  const std::int64_t right = std::max(s.from.X, s.to.X) + margin;
  const std::int64_t top = std::min(s.from.Y, s.to.Y) - margin;
  const std::int64_t bottom = std::max(s.from.Y, s.to.Y) + margin;
  // Clip Right and Bottom are exclusive, hence the minus 1. A segment spanning x 10 to 20 misses
  // the clip [22, 23) with margin 1 (right 21), but meets it with margin 3 (right 23).
  const bool across = right >= clip.Left && left <= clip.Right - 1;
  const bool down = bottom >= clip.Top && top <= clip.Bottom - 1;
  return across && (!vertically || down);
}

class ClippedCurve : public testing::Test {
 protected:
  static constexpr int kH = 600;
  static constexpr std::int32_t kTosses = 1000;

  void SetUp() override {
    // Entry 0 stays 0. Entry k is (k * 37) % 601, always within 0 to 600, so every point lies
    // between the axis and the top. For example, k = 17 gives 629 % 601 = 28.
    series.Entries().assign(kTosses + 1, 0);
    for (std::int32_t k = 1; k <= kTosses; ++k) series.Entries()[k] = (k * 37) % 601;
    chart::CurveStep(canvas, series, kTosses, platform::clRed, kH);
    full = canvas.Segments();
    // The unclipped drawing must have one segment for each toss; later checks compare against it
    // by index.
    ASSERT_EQ(full.size(), static_cast<std::size_t>(kTosses));
  }

  // Draws the curve again within `clip` and checks what was drawn against the full drawing.
  void CheckWithin(const TRect& clip, bool vertically) {
    SCOPED_TRACE("clip [" + std::to_string(clip.Left) + ", " + std::to_string(clip.Right) + ") x [" +
                 std::to_string(clip.Top) + ", " + std::to_string(clip.Bottom) + ")");
    canvas.Clear();
    canvas.SetClipRect(clip);
    chart::CurveStep(canvas, series, kTosses, platform::clRed, kH);
    const std::vector<Segment>& drawn = canvas.Segments();
    const std::vector<std::string>& ops = canvas.Ops();
    // Even a clip that draws nothing still logs the corner move and both pen settings.
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0], "move 5 600");

    // What is drawn is one stretch of the full curve, started from its first point.
    std::size_t first = 0;
    if (!drawn.empty()) {
      // The first drawn segment locates where the drawn stretch begins in the full curve. The
      // whole stretch must then match the full curve from that point.
      const auto at = std::find(full.begin(), full.end(), drawn.front());
      ASSERT_NE(at, full.end()) << "a segment the full drawing does not have";
      first = static_cast<std::size_t>(at - full.begin());
      ASSERT_LE(first + drawn.size(), full.size());
      EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), full.begin() + static_cast<std::ptrdiff_t>(first)));
      if (first > 0) {
        // When drawing skips the early segments, the fourth op must move the pen to the stretch's
        // first point rather than draw a line from the corner.
        EXPECT_EQ(ops[3],
                  "move " + std::to_string(full[first].from.X) + " " + std::to_string(full[first].from.Y));
      }
    }
    for (std::size_t k = 0; k < full.size(); ++k) {
      const bool wasDrawn = !drawn.empty() && k >= first && k < first + drawn.size();
      // A segment within 1 pixel of the clip must be drawn, a rule that ignores height unless the
      // test asks for it.
      if (Meets(full[k], clip, 1, vertically)) {
        EXPECT_TRUE(wasDrawn) << "segment " << k + 1 << " missing";
      }
      if (wasDrawn) {
        // A drawn segment may lie at most 3 pixels from the clip sideways; height is never checked
        // here.
        EXPECT_TRUE(Meets(full[k], clip, 3, false)) << "segment " << k + 1 << " drawn, far off";
      }
    }
  }

  StoredSeries series;
  RecordingCanvas canvas;
  std::vector<Segment> full;
};

TEST_F(ClippedCurve, StripsDrawExactlyTheSegmentsThatMeetThem) {
  const std::int64_t big = RecordingCanvas::kHugeExtent;
  for (int left : {-50, 0, 3, 100, 5000, 9985, 9998}) {
    // Offsets 0 to 9 place the strip's left edge at every phase of the 10-pixel toss spacing.
    for (int offset = 0; offset < 10; ++offset) {
      for (int width : {1, 7, 10, 25, 300}) {
        CheckWithin({left + offset, -big, left + offset + width, big}, false);
      }
    }
  }
  // The last point is at x 10000, so nothing meets this strip within 3 pixels and nothing may be
  // drawn.
  CheckWithin({10020, -big, 20000, big}, false);  // beyond the last point
  // This strip covers x below 0 only, while the curve begins at x 5. No segment comes within 3
  // pixels, so none may be drawn.
  CheckWithin({-100, -big, 0, big}, false);       // before the axis
}

TEST_F(ClippedCurve, RectanglesLoseNoSegmentThatMeetsThem) {
  for (int left : {0, 97, 4321}) {
    for (int width : {1, 13, 200}) {
      // These bands, one in the middle and one at the top edge, also require every segment that
      // meets them vertically to be drawn.
      CheckWithin({left, 250, left + width, 350}, true);
      CheckWithin({left, -20, left + width, 2}, true);
    }
  }
}

// Entries the series does not hold are never read, whatever the clip.
TEST(CurveStepBeyondTheSeries, ReadsOnlyStoredEntries) {
  const StoredSeries series = SeriesOf({0, 60, 120});
  RecordingCanvas canvas;
  // The clips lie partly, mostly or wholly past the last stored point. The curve may still end no
  // further than x 20, the abscissa of entry 2.
  for (const TRect clip : {TRect{15, 0, 40, 600}, TRect{25, 0, 1000, 600}, TRect{500, 0, 1000, 600}}) {
    canvas.Clear();
    canvas.SetClipRect(clip);
    chart::CurveStep(canvas, series, 100, platform::clBlack, 600);
    for (const Segment& s : canvas.Segments()) EXPECT_LE(s.to.X, 20);
  }
}

}  // namespace
