// The chart drawn from what a run recorded and a view: what each mode shows, at the view's size,
// and nothing written back into the run state.
#include "chart/chart_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/view/image_canvas.h"
#include "tests/chart/drawing.h"
#include "tests/support/recorded_run.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/state_snapshot.h"

namespace {

using chart::ChartMode;
using chart_test::ExpectedCurves;
using chart_test::ReadDrawing;

struct ModeCase {
  const char* name;
  ChartMode mode;
  std::string order;  // what is drawn, in order (drawing.h)
  bool interval;      // whether the two red curves are among the curves
  bool grid;
};

class DrawChart : public testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    test_support::RecordRun(state, 0, 100, 100);
    // Marks that no drawing may change.
    state.nombre_lancers = 77;
    state.milieu = -1;
    state.largeur = 88;
    chart_test::DirtyPen(canvas);
  }

  experiment::RunState state;
  test_support::RecordingCanvas canvas;
};

TEST_P(DrawChart, ShowsWhatTheModeShowsAtTheViewsSizeAndWritesNoRunState) {
  const ModeCase& c = GetParam();
  // A view unlike the window's: 700 pixels high, curves over 40 tosses, 2,000 pixels wide.
  const chart::ChartView view{{2000, 700}, 40, c.mode};
  const test_support::StateSnapshot before = test_support::Snapshot(state);
  chart::DrawChart(state, view, canvas);

  EXPECT_EQ(test_support::Snapshot(state), before);
  const std::vector<std::string> frame = chart_test::FrameOps(2000, 700, 350);
  ASSERT_GE(canvas.Ops().size(), frame.size());
  EXPECT_EQ(std::vector<std::string>(canvas.Ops().begin(), canvas.Ops().begin() + frame.size()), frame);
  const auto drawing = ReadDrawing(canvas, 700);
  EXPECT_EQ(drawing.order, c.order);
  if (c.order.find('C') != std::string::npos) {
    EXPECT_EQ(drawing.curves, ExpectedCurves(state, 40, 700, c.interval));
  }
  EXPECT_EQ(drawing.grid, c.grid ? chart_test::GridSegments(2000) : std::vector<test_support::Segment>{});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DrawChart,
    testing::Values(ModeCase{"Creation", ChartMode::Creation, "F" + std::string(20, 'C'), false, false},
                    ModeCase{"EndOfRun", ChartMode::EndOfRun, "F" + std::string(22, 'C'), true, false},
                    ModeCase{"Repaint", ChartMode::Repaint, "FG", false, true},
                    ModeCase{"RepaintWithCurves", ChartMode::RepaintWithCurves,
                             "F" + std::string(22, 'C') + "G", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The same drawing makes an image of the whole chart off the screen, at any resolution: each
// element at its place, scaled by the image's device pixels to one of the chart's.
TEST(DrawChartOffTheScreen, MakesAnImageOfTheWholeChartAtAnyResolution) {
  experiment::RunState state;
  test_support::RecordRun(state, 0, 100, 100);
  const chart::ChartView view{{1000, 600}, 100, ChartMode::RepaintWithCurves};
  const int upper = 600 - state.enveloppe_haute[60];  // the upper bound after toss 60
  ASSERT_NE(upper % 60, 0);
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    platform::ImageCanvas image({0, 0, 1000, 600}, ratio, platform::clBtnFace);
    chart::DrawChart(state, view, image);
    const platform::Raster& pixels = image.Image();
    ASSERT_EQ(pixels.Width(), 1000 * ratio);
    ASSERT_EQ(pixels.Height(), 600 * ratio);
    const auto at = [&](int x, int y) {
      return pixels.At(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    };
    EXPECT_EQ(at(600, upper), pixels.Pixel(platform::clRed));
    EXPECT_EQ(at(777, 120), pixels.Pixel(platform::clBlack));  // the grid over everything
    EXPECT_EQ(at(5, 200), pixels.Pixel(platform::clBlack));    // the left axis
    EXPECT_EQ(at(995, 598), pixels.Pixel(platform::clBlack));  // the bottom axis, at the far end
    EXPECT_EQ(at(990, 150), pixels.Pixel(platform::clBtnFace));
  }
}

}  // namespace
