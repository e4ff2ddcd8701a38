// A run drawn on the chart as the window does it, without the window: the chart is repainted
// when the run asks for it and drawn by the end-of-run pass when it is over.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_passes.h"
#include "experiment/toss_run.h"
#include "platform/runtime/random.h"
#include "tests/chart/drawing.h"
#include "tests/support/fake_run_view.h"
#include "tests/support/known_answers.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_run.h"
#include "tests/support/run_state_series.h"
#include "tests/support/text_field_stub.h"

namespace {

using chart_test::Curve;
using chart_test::ReadDrawing;
using experiment::Display;
using platform::TPoint;
using test_support::FakeRunView;
using test_support::RecordingSurface;
using test_support::TextFieldStub;
using test_support::known::EnvelopeAfter;
using test_support::known::kFirstRunEnd;

// The curve a reference series gives over `points` tosses.
Curve CurveOf(const std::vector<std::int32_t>& entries, std::int32_t points, platform::TColor colour) {
  Curve curve{colour, {}};
  for (std::int32_t k = 1; k <= points; ++k) curve.points.push_back({10 * k, 600 - entries[k]});
  return curve;
}

class RunOnTheChart : public testing::Test {
 protected:
  void SetUp() override {
    platform::RandSeed = 0;
    state.alloue_courbes_initiales();
    chart::CreationPass(state, count, area);
    // The count field is the one the run reads.
    view.SetOnRefreshChart([&] {
      area.Canvas().Clear();
      chart::RepaintPass(state, count, area);
    });
    view.SetOnDrawEndOfRun([&] {
      area.Canvas().Clear();
      area.ClearSizeRequests();
      chart::EndOfRunPass(state, count, area);
    });
  }

  void Type(const std::string& text) {
    count.SetText(text);
    view.SetCountText(text);
  }

  experiment::RunState state;
  TextFieldStub count{"100"};
  RecordingSurface area;
  FakeRunView view;
  experiment::TossRun run{state, view};
};

TEST_F(RunOnTheChart, HundredTossesFromStart) {
  std::string repaintOrder;
  view.SetOnRefreshChart([&] {
    area.Canvas().Clear();
    chart::RepaintPass(state, count, area);
    repaintOrder = ReadDrawing(area.Canvas(), 600).order;
  });
  Type("100");
  run.Perform();

  // Repainted before the first toss: the series are all zero, so no curve yet.
  EXPECT_EQ(repaintOrder, "FG");

  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 1000", "height 600"}));
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  ASSERT_EQ(drawing.curves.size(), 22u);
  EXPECT_TRUE(drawing.grid.empty());

  // Coin 1 falls on PILE first: 100 % after one toss, 54 % after a hundred.
  const auto& coin1 = area.Canvas().Segments().at(2);
  EXPECT_EQ(coin1.from, (TPoint{5, 600}));
  EXPECT_EQ(coin1.to, (TPoint{10, 0}));
  EXPECT_EQ(drawing.curves[0].points.back(), (TPoint{1000, 600 - 6 * kFirstRunEnd.pilePercentage}));
  // The interval: 150 % and -50 % after one toss, 60 % and 40 % after a hundred.
  EXPECT_EQ(drawing.curves[20].colour, platform::clRed);
  EXPECT_EQ(drawing.curves[20].points.front(), (TPoint{10, 600 - EnvelopeAfter(1).upperEntry}));
  EXPECT_EQ(drawing.curves[21].points.front(), (TPoint{10, 600 - EnvelopeAfter(1).lowerEntry}));
  EXPECT_EQ(drawing.curves[20].points.back(), (TPoint{1000, 600 - 360}));
  EXPECT_EQ(drawing.curves[21].points.back(), (TPoint{1000, 600 - 240}));

  const auto reference = test_support::SimulateRun(0, 100);
  for (int k = 0; k < experiment::kCoins; ++k) {
    EXPECT_EQ(drawing.curves[k], CurveOf(reference.courbe[k], 100, platform::clBlack)) << "coin " << k + 1;
  }
  EXPECT_EQ(drawing.curves[20], CurveOf(reference.enveloppe_haute, 100, platform::clRed));
  EXPECT_EQ(drawing.curves[21], CurveOf(reference.enveloppe_basse, 100, platform::clRed));
}

TEST_F(RunOnTheChart, StoppedRunDrawsItsTossesThenFlatLines) {
  view.SetOnProcessMessages([&](int toss) {
    if (toss == 20) run.RequestStop();
  });
  Type("100");
  run.Perform();

  const auto drawing = ReadDrawing(area.Canvas(), 600);
  ASSERT_EQ(drawing.curves.size(), 22u);
  const auto reference = test_support::SimulateRun(0, 100);
  std::vector<std::int32_t> stopped = reference.courbe[0];
  for (int n = 21; n <= 100; ++n) stopped[n] = 0;
  EXPECT_EQ(drawing.curves[0], CurveOf(stopped, 100, platform::clBlack));
}

// The user types a larger count during the run and the window repaints: the repaint stores
// it, the run still ends with the series it has, and the end of the run draws what is stored.
TEST_F(RunOnTheChart, CountTypedDuringTheRun) {
  view.SetOnProcessMessages([&](int toss) {
    if (toss != 50) return;
    count.SetText("1000");
    area.Canvas().Clear();
    chart::RepaintPass(state, count, area);
    const auto drawing = ReadDrawing(area.Canvas(), 600);
    EXPECT_EQ(drawing.order, "F" + std::string(22, 'C') + "G");
    for (const Curve& curve : drawing.curves) EXPECT_EQ(curve.points.size(), 100u);
  });
  Type("100");
  run.Perform();

  EXPECT_EQ(state.nombre_lancers, 1000);
  EXPECT_EQ(view.Last(Display::kTossesDone), "100");
  test_support::ForEachSeries(state, [](const experiment::SeriesView& s) { EXPECT_EQ(s.Length(), 101); });
  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 10000", "height 600"}));
  const auto reference = test_support::SimulateRun(0, 100);
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  ASSERT_EQ(drawing.curves.size(), 22u);
  EXPECT_EQ(drawing.curves[0], CurveOf(reference.courbe[0], 100, platform::clBlack));
  EXPECT_EQ(drawing.curves[21], CurveOf(reference.enveloppe_basse, 100, platform::clRed));
}

}  // namespace
