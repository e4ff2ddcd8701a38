// The window's passes in the views the user can choose: the chart area sized by the view, the
// run state stored at the same moments as at the real size, the curves from the first toss in
// a squeezed view and, during a run, only up to its latest toss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_passes.h"
#include "platform/runtime/errors.h"
#include "tests/support/recorded_run.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_run.h"
#include "tests/support/state_snapshot.h"
#include "tests/support/text_field_stub.h"

namespace {

using chart::ChartViewChoice;
using chart::ViewInWindow;
using test_support::RecordingSurface;
using test_support::TextFieldStub;

ViewInWindow Overview(std::int64_t visible, bool logarithmic = false, bool runUnderWay = false) {
  ViewInWindow view;
  view.choice.ShowOverview();
  view.choice.SetLogarithmic(logarithmic);
  view.visibleWidth = visible;
  view.runUnderWay = runUnderWay;
  return view;
}

// The right-most abscissa a curve's line reaches (width 3: the curves' pen).
std::int64_t RightmostCurvePoint(const RecordingSurface& area) {
  std::int64_t rightmost = -1;
  for (const test_support::Segment& segment : area.Canvas().Segments()) {
    if (segment.width == 3) rightmost = std::max({rightmost, segment.from.X, segment.to.X});
  }
  return rightmost;
}

int CurveSegments(const RecordingSurface& area) {
  return static_cast<int>(std::count_if(area.Canvas().Segments().begin(), area.Canvas().Segments().end(),
                                        [](const test_support::Segment& s) { return s.width == 3; }));
}

class ViewPass : public testing::Test {
 protected:
  void SetUp() override {
    state.milieu = -1;
    state.nombre_lancers = 77;
    state.largeur = 88;
  }

  experiment::RunState state;
  TextFieldStub count{"1000"};
  RecordingSurface area;
};

TEST_F(ViewPass, TheOverviewRepaintFitsTheVisibleWidthAndStoresWhatTheRealSizeStores) {
  test_support::RecordRun(state, 0, 1000, 1000);
  chart::RepaintPass(state, count, area, Overview(800));
  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 800", "height 600"}));
  EXPECT_EQ(state.nombre_lancers, 1000);
  EXPECT_EQ(state.largeur, 800);
  EXPECT_EQ(state.milieu, 300);
  EXPECT_EQ(RightmostCurvePoint(area), 790);  // toss 1,000, inside the chart
  // The grid reaches across the chart, last.
  const auto& segments = area.Canvas().Segments();
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.back().to, (platform::TPoint{800, 540}));
  EXPECT_EQ(chart::ShownScale(state, Overview(800).choice).X(1000), 790);
}

TEST_F(ViewPass, TheZoomedRepaintTakesTheZoomsWidth) {
  test_support::RecordRun(state, 0, 1000, 1000);
  ViewInWindow view = Overview(800, true);
  view.choice.Zoom(4, {1000, 800, 800, 0}, 0);
  chart::RepaintPass(state, count, area, view);
  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 3200", "height 600"}));
  EXPECT_EQ(state.largeur, 3200);
  EXPECT_EQ(chart::ShownScale(state, view.choice).Axis(), chart::TossAxis::Logarithmic);
}

// The real size keeps its guard (coin 1's tenth toss); a squeezed view shows every run from its
// first toss.
TEST_F(ViewPass, ASqueezedRepaintDrawsTheCurvesOfARunWithoutPileInItsFirstTenTosses) {
  const std::uint32_t seed = test_support::FirstSeedWhere(
      10, [](const test_support::ReferenceRun& run) { return run.piles[10] == 0; });
  test_support::RecordRun(state, seed, 1000, 1000);
  chart::RepaintPass(state, count, area);
  EXPECT_EQ(CurveSegments(area), 0);
  RecordingSurface overview;
  chart::RepaintPass(state, count, overview, Overview(800));
  EXPECT_GT(CurveSegments(overview), 0);
  // Before the first toss, a squeezed view too shows the frame and the grid only.
  state.prepare_series(1000);
  RecordingSurface empty;
  chart::RepaintPass(state, count, empty, Overview(800));
  EXPECT_EQ(CurveSegments(empty), 0);
}

// During a run the curves reach its latest toss, the axis that of the count asked for; once
// it is over, a stopped run's curves run on along the bottom axis to the count.
TEST_F(ViewPass, DuringARunTheCurvesReachTheLatestTossAndAStoppedRunsTailLiesOnTheAxis) {
  test_support::RecordRun(state, 0, 1000, 300);
  const chart::TossScale scale = chart::TossScale::Logarithmic(1000, 800);
  chart::RepaintPass(state, count, area, Overview(800, true, true));
  EXPECT_EQ(RightmostCurvePoint(area), scale.X(300));

  RecordingSurface after;
  chart::RepaintPass(state, count, after, Overview(800, true, false));
  EXPECT_EQ(RightmostCurvePoint(after), scale.X(1000));
  bool tailOnTheAxis = false;
  for (const test_support::Segment& segment : after.Canvas().Segments()) {
    tailOnTheAxis |= segment.width == 3 && segment.to == platform::TPoint{scale.X(1000), 600};
  }
  EXPECT_TRUE(tailOnTheAxis);

  // The end-of-run pass draws the whole count, even while the window still counts the run as
  // under way.
  RecordingSurface end;
  state.nombre_lancers = 1000;
  chart::EndOfRunPass(state, count, end, Overview(800, true, true));
  EXPECT_EQ(end.SizeRequests(), (std::vector<std::string>{"width 800", "height 600"}));
  EXPECT_EQ(RightmostCurvePoint(end), scale.X(1000));
}

TEST_F(ViewPass, TheEndOfRunPassInTheOverviewStoresOnlyMilieu) {
  test_support::RecordRun(state, 0, 1000, 1000);
  state.nombre_lancers = 1000;
  chart::EndOfRunPass(state, count, area, Overview(1900));
  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 1900", "height 600"}));
  EXPECT_EQ(state.milieu, 300);
  EXPECT_EQ(state.largeur, 88);
  EXPECT_EQ(state.nombre_lancers, 1000);
  EXPECT_EQ(RightmostCurvePoint(area), 1890);
}

TEST_F(ViewPass, ABadCountFailsBeforeAnythingIsSizedOrDrawnInEveryView) {
  test_support::RecordRun(state, 0, 1000, 1000);
  count.SetText("12abc");
  const auto before = test_support::Snapshot(state);
  for (const bool logarithmic : {false, true}) {
    EXPECT_THROW(chart::RepaintPass(state, count, area, Overview(800, logarithmic)), platform::EConvertError);
    EXPECT_THROW(chart::EndOfRunPass(state, count, area, Overview(800, logarithmic)), platform::EConvertError);
  }
  EXPECT_TRUE(area.SizeRequests().empty());
  EXPECT_TRUE(area.Canvas().Ops().empty());
  EXPECT_EQ(test_support::Snapshot(state), before);
}

}  // namespace
