// The chart drawn from what a run recorded and a view: what each mode shows, at the view's size,
// and nothing written back into the run state.
#include "chart/chart_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                    ModeCase{"RepaintWithCurves", ChartMode::RepaintWithCurves, "F" + std::string(22, 'C') + "G",
                             true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
