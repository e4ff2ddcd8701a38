/*
 * Checks the three chart passes and the repaint guard against a recording surface that logs each
 * size request and canvas operation. The ChartPass fixture puts marks no pass computes into
 * milieu, nombre_lancers and largeur and dirties the pen, so a test can tell which fields a pass
 * wrote and that the frame sets its own pen. Creation draws 20 flat curves over 100 tosses, the
 * end-of-run pass 22 curves over the tosses stored, and the repaint 22 curves and then the grid.
 * Widths follow the count typed at 10 pixels a toss, and the height asked is 600 in the tests that
 * check it. A count that is not an integer makes each pass throw before it asks, draws or writes
 * anything.
 */
#include "chart/chart_passes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "tests/chart/drawing.h"
#include "tests/support/recorded_run.h"
#include "tests/support/recording_surface.h"
#include "tests/support/reference_run.h"
#include "tests/support/state_snapshot.h"
#include "tests/support/text_field_stub.h"

namespace {

using chart_test::Curve;
using chart_test::DirtyPen;
using chart_test::ExpectedCurves;
using chart_test::FrameOps;
using chart_test::GridSegments;
using chart_test::ReadDrawing;
using experiment::RunState;
using test_support::RecordingSurface;
using test_support::Snapshot;
using test_support::TextFieldStub;

using Pass = void (*)(RunState&, const platform::TTextField&, platform::TSurface&);

// A chart area just shown, the count field and the run state, with values in the fields a
// pass must leave alone where it does.
class ChartPass : public testing::Test {
 protected:
  // Values no pass computes: a field that still holds one afterwards was not written.
  void SetUp() override {
    DirtyPen(area.Canvas());
    state.milieu = -1;
    state.nombre_lancers = 77;
    state.largeur = 88;
  }

  // The state after a run of `tosses` from the generator's first state, in which coin 1
  // shows PILE at its first toss: its tenth toss's entry is not zero.
  void FillAsAfterRun(std::int32_t tosses) { test_support::RecordRun(state, 0, tosses, tosses); }

  std::vector<std::string> FirstOps(std::size_t count) const {
    const auto& ops = area.Canvas().Ops();
    // Takes at most count operations, clamped to the log's size so a short log is compared rather
    // than overrun.
    return {ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(std::min(count, ops.size()))};
  }

  RunState state;
  // Reads 100 unless a test types another text.
  TextFieldStub count{"100"};
  RecordingSurface area;
};

// --- Creation -------------------------------------------------------------------------------

struct CreationCase {
  const char* name;
  const char* text;
  // 10 pixels a toss plus 10 for the text typed, e.g. 100 gives 1010 and -5 gives -40; W is the
  // width the surface keeps, 0 for a negative request.
  std::int64_t widthAsked;
  std::int64_t W;
};

// Lets gtest name a failing case by its count and widths.
void PrintTo(const CreationCase& c, std::ostream* out) {
  *out << "count \"" << c.text << "\": width " << c.widthAsked << " asked, " << c.W << " given";
}

class CreationPass : public ChartPass, public testing::WithParamInterface<CreationCase> {};

TEST_P(CreationPass, DrawsTheFrameAndTwentyFlatCurvesOverAHundredTosses) {
  const CreationCase& c = GetParam();
  state.alloue_courbes_initiales();
  count.SetText(c.text);
  chart::CreationPass(state, count, area);

  EXPECT_EQ(area.SizeRequests(),
            (std::vector<std::string>{"width " + std::to_string(c.widthAsked), "height 600"}));
  EXPECT_EQ(area.Width(), c.W);
  // The frame comes first, at the given width, 600 high, with 300 as the middle.
  EXPECT_EQ(FirstOps(8), FrameOps(c.W, 600, 300));
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  EXPECT_EQ(drawing.order, "F" + std::string(20, 'C'));
  EXPECT_EQ(drawing.curves, ExpectedCurves(state, 100, 600, false));
  // Whatever the count typed, the curves span 100 tosses and, with all series at zero, end on the
  // bottom axis at (1000, 600).
  for (const Curve& curve : drawing.curves) EXPECT_EQ(curve.points.back(), (platform::TPoint{1000, 600}));
  // Creation writes only milieu, half of 600; the other marks survive.
  EXPECT_EQ(state.milieu, 300);
  EXPECT_EQ(state.nombre_lancers, 77);
  EXPECT_EQ(state.largeur, 88);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CreationPass,
    testing::Values(CreationCase{"Hundred", "100", 1010, 1010}, CreationCase{"Zero", "0", 10, 10},
                    CreationCase{"Negative", "-5", -40, 0},
                    CreationCase{"BeyondTwoToThe31", "300000000", 3'000'000'010, 3'000'000'010},
                    CreationCase{"Largest", "2147483647", 21'474'836'480, 21'474'836'480}),
    [](const auto& info) { return std::string(info.param.name); });

// --- End of a run ---------------------------------------------------------------------------

struct EndOfRunCase {
  const char* name;
  const char* text;     // the count typed, read afresh
  std::int32_t tosses;  // stored by the run
  std::int32_t bound;   // nombre_lancers when the run ends
  // Here 10 pixels a toss for the text typed, with no extra 10: 30 gives 300.
  std::int64_t widthAsked;
  std::int64_t W;
  std::int32_t points;  // drawn per curve
};

void PrintTo(const EndOfRunCase& c, std::ostream* out) {
  *out << "count \"" << c.text << "\", " << c.tosses << " tosses stored, bound " << c.bound << ": width "
       << c.widthAsked << " asked, " << c.W << " given, " << c.points << " points per curve";
}

class EndOfRunPass : public ChartPass, public testing::WithParamInterface<EndOfRunCase> {};

TEST_P(EndOfRunPass, DrawsTheFrameTheCoinsThenTheIntervalOverTheRunsTosses) {
  const EndOfRunCase& c = GetParam();
  FillAsAfterRun(c.tosses);
  // Set after the state is filled, so the pass finds the case's bound.
  state.nombre_lancers = c.bound;
  count.SetText(c.text);
  chart::EndOfRunPass(state, count, area);

  EXPECT_EQ(area.SizeRequests(),
            (std::vector<std::string>{"width " + std::to_string(c.widthAsked), "height 600"}));
  EXPECT_EQ(FirstOps(8), FrameOps(c.W, 600, 300));
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  // The frame, the 20 coins, then the two interval curves, and no grid at the end of a run.
  EXPECT_EQ(drawing.order, "F" + std::string(22, 'C'));
  EXPECT_EQ(drawing.curves, ExpectedCurves(state, c.points, 600, true));
  EXPECT_TRUE(drawing.grid.empty());
  EXPECT_EQ(state.milieu, 300);
  EXPECT_EQ(state.nombre_lancers, c.bound);
}

// CountLoweredDuringTheRun asks 100 pixels yet draws 30 points a curve; NoToss asks for 0 and gets
// 0.
INSTANTIATE_TEST_SUITE_P(
    Runs, EndOfRunPass,
    testing::Values(EndOfRunCase{"CountAsRun", "30", 30, 30, 300, 300, 30},
                    // The width follows the text, the curves the run.
                    EndOfRunCase{"CountRaisedDuringTheRun", "50", 30, 30, 500, 500, 30},
                    EndOfRunCase{"CountLoweredDuringTheRun", "10", 30, 30, 100, 100, 30},
                    // A repaint stored a larger count than the series hold.
                    EndOfRunCase{"BoundBeyondTheSeries", "1000", 30, 1000, 10000, 10000, 30},
                    EndOfRunCase{"NoToss", "0", 0, 0, 0, 0, 0},
                    EndOfRunCase{"BeyondTwoToThe31", "300000000", 30, 30, 3'000'000'000, 3'000'000'000, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Repaint --------------------------------------------------------------------------------

TEST_F(ChartPass, RepaintBeforeAnyRunDrawsTheFrameAndTheGridOnly) {
  state.alloue_courbes_initiales();
  chart::RepaintPass(state, count, area);
  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 1000", "height 600"}));
  EXPECT_EQ(FirstOps(8), FrameOps(1000, 600, 300));
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  EXPECT_EQ(drawing.order, "FG");
  EXPECT_EQ(drawing.grid, GridSegments(1000));
  // Unlike creation, the repaint stores the count and its width, 100 and 1000, along with milieu.
  EXPECT_EQ(state.nombre_lancers, 100);
  EXPECT_EQ(state.largeur, 1000);
  EXPECT_EQ(state.milieu, 300);
}

TEST_F(ChartPass, RepaintAfterARunDrawsEverythingThenTheGridOverIt) {
  FillAsAfterRun(100);
  chart::RepaintPass(state, count, area);
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  // The curves come before the grid, so the grid is drawn over them.
  EXPECT_EQ(drawing.order, "F" + std::string(22, 'C') + "G");
  EXPECT_EQ(drawing.curves, ExpectedCurves(state, 100, 600, true));
  EXPECT_EQ(drawing.grid, GridSegments(1000));
}

TEST_F(ChartPass, RepaintWithoutPileByTheTenthTossLeavesTheCurvesOut) {
  const std::uint32_t seed =
      test_support::FirstSeedWhere(100, [](const test_support::ReferenceRun& run) { return run.piles[10] == 0; });
  test_support::RecordRun(state, seed, 100, 100);
  // The premise: coin 1's entry at toss 10 is zero for this seed, so the curves must be left out.
  ASSERT_EQ(state.courbe[0][10], 0);
  chart::RepaintPass(state, count, area);
  EXPECT_EQ(ReadDrawing(area.Canvas(), 600).order, "FG");
}

// The count typed since the run is stored as the tosses count; the curves go no further
// than the series.
TEST_F(ChartPass, RepaintWithALargerCountDrawsOnlyTheStoredTosses) {
  FillAsAfterRun(100);
  count.SetText("500");
  chart::RepaintPass(state, count, area);
  // The typed 500 is stored with its width of 5000, while the curves stop at the 100 tosses the
  // series hold.
  EXPECT_EQ(state.nombre_lancers, 500);
  EXPECT_EQ(state.largeur, 5000);
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  EXPECT_EQ(drawing.curves, ExpectedCurves(state, 100, 600, true));
  EXPECT_EQ(drawing.grid, GridSegments(5000));
}

TEST_F(ChartPass, RepaintWithASmallerCountDrawsThatMany) {
  FillAsAfterRun(100);
  count.SetText("40");
  chart::RepaintPass(state, count, area);
  // A count smaller than the tosses stored cuts every curve to its first 40 tosses.
  EXPECT_EQ(ReadDrawing(area.Canvas(), 600).curves, ExpectedCurves(state, 40, 600, true));
}

struct EmptyWidthCase {
  const char* text;
  std::int64_t widthAsked;
};

void PrintTo(const EmptyWidthCase& c, std::ostream* out) {
  *out << "count \"" << c.text << "\": width " << c.widthAsked << " asked";
}

class RepaintWithoutTosses : public ChartPass, public testing::WithParamInterface<EmptyWidthCase> {};

TEST_P(RepaintWithoutTosses, GivesTheChartNoWidth) {
  FillAsAfterRun(100);
  count.SetText(GetParam().text);
  chart::RepaintPass(state, count, area);
  // The request of -50 is passed on as asked, yet the surface width and the stored largeur are
  // both 0 and every curve is empty.
  EXPECT_EQ(area.SizeRequests(),
            (std::vector<std::string>{"width " + std::to_string(GetParam().widthAsked), "height 600"}));
  EXPECT_EQ(area.Width(), 0);
  EXPECT_EQ(state.largeur, 0);
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  EXPECT_EQ(drawing.grid, GridSegments(0));
  for (const Curve& curve : drawing.curves) EXPECT_TRUE(curve.points.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, RepaintWithoutTosses,
                         testing::Values(EmptyWidthCase{"0", 0}, EmptyWidthCase{"-5", -50}));

// The largest count, 10 pixels a toss: a chart of 5,368,709,100 pixels, beyond 2^31. A run
// stopped after 5,000 tosses and repainted with its far right end in view draws the axis, the
// grid and the 22 curves there at their own abscissas, the curves lying on the axis since the
// tosses after the stop read zero.
TEST_F(ChartPass, RepaintOfTheFarEndOfTheWidestChartIsExact) {
  constexpr std::int32_t kN = 536'870'910;
  // 10 × 536,870,910 = 5,368,709,100 is beyond the int range, hence the 64-bit width.
  constexpr std::int64_t kW = std::int64_t{10} * kN;
  // Prepared for kN tosses but stopped after 5000, so every entry past toss 5000 is zero.
  test_support::RecordRun(state, 0, kN, 5000);
  count.SetText(std::to_string(kN));
  // Only the last 1000 pixels are in the clip, as with the view scrolled to the far right.
  area.Canvas().SetClipRect({kW - 1000, 0, kW, 600});
  chart::RepaintPass(state, count, area);
  EXPECT_EQ(area.SizeRequests(), (std::vector<std::string>{"width 5368709100", "height 600"}));
  EXPECT_EQ(state.largeur, kW);
  const auto drawing = ReadDrawing(area.Canvas(), 600);
  EXPECT_EQ(drawing.order, "F" + std::string(22, 'C') + "G");
  EXPECT_EQ(drawing.frame.back(), (test_support::Segment{{5, 600}, {kW, 600}, platform::clBlack, 4}));
  EXPECT_EQ(drawing.grid, GridSegments(kW));
  // The tosses whose segments reach into the clip, with a pen 3 pixels wide: from the one
  // 10 pixels left of it to the last.
  Curve onTheAxis;
  // 101 points, tosses kN-100 to kN, each at x = 10k and y = 600, on the axis.
  for (std::int64_t k = kN - 100; k <= kN; ++k) onTheAxis.points.push_back({10 * k, 600});
  ASSERT_EQ(drawing.curves.size(), 22u);
  for (std::size_t c = 0; c < drawing.curves.size(); ++c) {
    SCOPED_TRACE("curve " + std::to_string(c + 1));
    EXPECT_EQ(drawing.curves[c].points, onTheAxis.points);
  }
}

// Whether the repaint shows the curves: coin 1's tenth toss, or its last for a shorter run.
struct GuardCase {
  const char* name;
  std::int32_t prepared;  // the run's count
  std::int32_t made;      // tosses made before it ended
  bool pile;              // whether coin 1 shows PILE by toss min(10, made)
  bool shown;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << c.made << " of " << c.prepared << " tosses, coin 1 " << (c.pile ? "with" : "without")
       << " PILE by its tenth" << (c.shown ? ": shown" : ": not shown");
}

class CurvesShownOnRepaint : public testing::TestWithParam<GuardCase> {};

TEST_P(CurvesShownOnRepaint, DependsOnCoinOnesTenthToss) {
  const GuardCase& c = GetParam();
  // Toss 10 is looked at, or the last one made when fewer; with none made it is toss 0.
  const std::int32_t looked = std::min(c.made, 10);
  // A seed whose replay has coin 1 with or without PILE by that toss, as the case asks.
  const std::uint32_t seed = test_support::FirstSeedWhere(looked, [&](const test_support::ReferenceRun& run) {
    return (run.piles[looked] > 0) == c.pile;
  });
  RunState state;
  test_support::RecordRun(state, seed, c.prepared, c.made);
  EXPECT_EQ(chart::CurvesShownOnRepaint(state), c.shown);
}

// StoppedBeforeTheTenthToss has PILE by toss 9 yet is not shown: its count is 100, so toss 10 is
// looked at and still reads zero; FiveTossesWithPile is shown from toss 5, the last of its count.
INSTANTIATE_TEST_SUITE_P(CoinOne, CurvesShownOnRepaint,
                         testing::Values(GuardCase{"TenthTossPile", 100, 100, true, true},
                                         GuardCase{"NoPileByTheTenthToss", 100, 100, false, false},
                                         GuardCase{"StoppedBeforeTheTenthToss", 100, 9, true, false},
                                         GuardCase{"TenTosses", 10, 10, true, true},
                                         GuardCase{"FiveTossesWithPile", 5, 5, true, true},
                                         GuardCase{"FiveTossesWithoutPile", 5, 5, false, false},
                                         GuardCase{"OneTossPile", 1, 1, true, true},
                                         GuardCase{"OneTossFace", 1, 1, false, false},
                                         GuardCase{"NoToss", 0, 0, false, false},
                                         GuardCase{"Empty", -1, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A count that is not an integer ---------------------------------------------------------

struct PassCase {
  const char* name;
  // Every pass fits the Pass signature, so all three run through one test.
  Pass pass;
};

void PrintTo(const PassCase& c, std::ostream* out) {
  *out << c.name << " pass";
}

class PassWithBadCount : public ChartPass, public testing::WithParamInterface<PassCase> {};

TEST_P(PassWithBadCount, FailsBeforeResizingOrDrawing) {
  FillAsAfterRun(30);
  state.milieu = 300;
  state.largeur = 300;
  const auto before = Snapshot(state);
  count.SetText("12abc");
  try {
    GetParam().pass(state, count, area);
    // Reached only if the pass returns instead of throwing.
    FAIL() << "no error";
  } catch (const platform::EConvertError& error) {
    EXPECT_EQ(error.Message(), "'12abc' n'est pas une valeur entière correcte");
  }
  // The throw comes before any size request, canvas operation or state write.
  EXPECT_TRUE(area.SizeRequests().empty());
  EXPECT_TRUE(area.Canvas().Ops().empty());
  EXPECT_EQ(Snapshot(state), before);
}

// Creation is passed directly; the other two go through captureless lambdas, which convert to the
// Pass pointer.
INSTANTIATE_TEST_SUITE_P(Passes, PassWithBadCount,
                         testing::Values(PassCase{"Creation", &chart::CreationPass},
                                         PassCase{"EndOfRun",
                                                  [](RunState& s, const platform::TTextField& f,
                                                     platform::TSurface& a) { chart::EndOfRunPass(s, f, a); }},
                                         PassCase{"Repaint",
                                                  [](RunState& s, const platform::TTextField& f,
                                                     platform::TSurface& a) { chart::RepaintPass(s, f, a); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
