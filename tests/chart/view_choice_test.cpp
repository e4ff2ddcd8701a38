// The view the user chose: the chart's width and toss axis in each view, the zoom's steps
// around a place kept in view, and which commands can act.
#include "chart/view_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using chart::ChartViewChoice;
using chart::TossAxis;
using Kind = ChartViewChoice::Kind;

constexpr std::int32_t kLongestRun = 536'870'910;

TEST(ChartViewChoice, StartsAtTheRealSizeTenPixelsATossAsTheWindowAlwaysDrewIt) {
  const ChartViewChoice choice;
  EXPECT_EQ(choice.View(), Kind::RealSize);
  EXPECT_FALSE(choice.Logarithmic());
  EXPECT_EQ(choice.Width(100, 800), 1000);
  EXPECT_EQ(choice.Width(kLongestRun, 800), std::int64_t{5'368'709'100});
  EXPECT_EQ(choice.Width(-3, 800), -30);  // as the window sizes it for a negative count
  EXPECT_EQ(choice.Scale(100, 1000).Axis(), TossAxis::RealSize);
  EXPECT_FALSE(choice.CanZoomIn(100, 800));
  EXPECT_TRUE(choice.CanZoomOut(100, 800));
  EXPECT_FALSE(choice.CanZoomOut(50, 800));  // the whole chart is already in view
  EXPECT_FALSE(choice.CanShowRealSize());
  EXPECT_TRUE(choice.CanShowOverview());
}

TEST(ChartViewChoice, TheOverviewFitsAnyRunIntoTheVisibleWidthOnEitherAxis) {
  ChartViewChoice choice;
  choice.ShowOverview();
  for (const std::int32_t N : {1, 100, kLongestRun}) {
    EXPECT_EQ(choice.Width(N, 800), 800);
    EXPECT_EQ(choice.Width(N, 1900), 1900);
    EXPECT_EQ(choice.Scale(N, 800).Axis(), TossAxis::Linear);
    EXPECT_EQ(choice.Scale(N, 800).X(N), N == 1 ? 10 : 790);
  }
  choice.SetLogarithmic(true);
  EXPECT_EQ(choice.View(), Kind::Overview);
  EXPECT_EQ(choice.Scale(kLongestRun, 800).Axis(), TossAxis::Logarithmic);
  EXPECT_FALSE(choice.CanZoomOut(kLongestRun, 800));
  EXPECT_TRUE(choice.CanZoomIn(kLongestRun, 800));
  EXPECT_FALSE(choice.CanZoomIn(50, 800));  // 10 pixels a toss is narrower than the view
}

TEST(ChartViewChoice, TheLogarithmicSwitchLeavesTheRealSizeForTheOverviewAndTheRealSizeSwitchesItOff) {
  ChartViewChoice choice;
  choice.SetLogarithmic(true);
  EXPECT_EQ(choice.View(), Kind::Overview);
  EXPECT_TRUE(choice.Logarithmic());
  choice.SetLogarithmic(false);
  EXPECT_EQ(choice.View(), Kind::Overview);
  EXPECT_EQ(choice.Scale(100, 800).Axis(), TossAxis::Linear);
  choice.SetLogarithmic(true);
  choice.ShowRealSize();
  EXPECT_EQ(choice.View(), Kind::RealSize);
  EXPECT_FALSE(choice.Logarithmic());
}

// Where the toss under `anchor` lies, from the visible part's left edge, in a chart `width`
// wide scrolled to `left`.
double AnchorAfter(const ChartViewChoice& choice, std::int32_t N, std::int64_t width, std::int64_t left,
                   double toss) {
  return choice.Scale(N, width).XAt(toss) - static_cast<double>(left);
}

struct ZoomCase {
  bool logarithmic;
  std::int32_t N;
  std::int64_t visible;
};

class ZoomSteps : public testing::TestWithParam<ZoomCase> {};

// Zoom avant from the overview to 10 pixels a toss, then Zoom arrière back: each step doubles
// or halves the width, the toss under the anchor stays under it (within a pixel) while the
// chart can scroll that far, and the steps stop at both ends, where the command is disabled.
TEST_P(ZoomSteps, StepByStepBetweenTheOverviewAndTenPixelsATossAroundTheAnchor) {
  const ZoomCase& c = GetParam();
  ChartViewChoice choice;
  choice.ShowOverview();
  choice.SetLogarithmic(c.logarithmic);
  const std::int64_t widest = chart::LargestZoomWidth(c.N);
  ASSERT_EQ(widest, std::int64_t{10} * c.N + 10);
  ChartViewChoice::Sight sight{c.N, c.visible, c.visible, 0};
  const std::int64_t anchor = c.visible / 3;
  int steps = 0;
  while (choice.CanZoomIn(c.N, c.visible)) {
    ASSERT_LT(++steps, 64);
    const double toss = choice.Scale(c.N, sight.width).TossAt(static_cast<double>(sight.left + anchor));
    const ChartViewChoice::Place place = choice.Zoom(ChartViewChoice::kZoomStep, sight, anchor);
    EXPECT_EQ(choice.View(), Kind::Zoomed);
    EXPECT_EQ(place.width, std::min(widest, 2 * sight.width));
    EXPECT_EQ(choice.Width(c.N, c.visible), place.width);
    EXPECT_GE(place.left, 0);
    EXPECT_LE(place.left, place.width - c.visible);
    if (place.left > 0 && place.left < place.width - c.visible) {
      EXPECT_NEAR(AnchorAfter(choice, c.N, place.width, place.left, toss), static_cast<double>(anchor), 1.0);
    }
    sight.width = place.width;
    sight.left = place.left;
  }
  EXPECT_EQ(sight.width, widest);
  EXPECT_TRUE(choice.CanZoomOut(c.N, c.visible));
  // Zooming in further changes nothing.
  EXPECT_EQ(choice.Zoom(ChartViewChoice::kZoomStep, sight, anchor), (ChartViewChoice::Place{sight.width, sight.left}));
  int stepsOut = 0;
  while (choice.CanZoomOut(c.N, c.visible)) {
    ASSERT_LT(++stepsOut, 64);
    const double toss = choice.Scale(c.N, sight.width).TossAt(static_cast<double>(sight.left + anchor));
    const ChartViewChoice::Place place = choice.Zoom(1 / ChartViewChoice::kZoomStep, sight, anchor);
    EXPECT_NEAR(static_cast<double>(place.width), std::max(static_cast<double>(c.visible), sight.width / 2.0), 0.5);
    if (place.left > 0 && place.left < place.width - c.visible) {
      EXPECT_NEAR(AnchorAfter(choice, c.N, place.width, place.left, toss), static_cast<double>(anchor), 1.0);
    }
    sight.width = place.width;
    sight.left = place.left;
  }
  EXPECT_EQ(choice.View(), Kind::Overview);
  EXPECT_EQ(sight.width, c.visible);
  EXPECT_EQ(sight.left, 0);
  EXPECT_EQ(choice.Logarithmic(), c.logarithmic);
}

INSTANTIATE_TEST_SUITE_P(Runs, ZoomSteps,
                         testing::Values(ZoomCase{false, 1000, 800}, ZoomCase{true, 1000, 800},
                                         ZoomCase{false, 10'000'000, 1900}, ZoomCase{true, 10'000'000, 1900},
                                         ZoomCase{false, kLongestRun, 800}, ZoomCase{true, kLongestRun, 800}));

TEST(ChartViewChoice, ZoomingOutOfTheRealSizeKeepsTheTossUnderThePointer) {
  ChartViewChoice choice;
  // 10^6 tosses at 10 pixels a toss, scrolled to toss 500,000 at the visible part's left edge,
  // the pointer 300 pixels further: on toss 500,030.
  const ChartViewChoice::Sight sight{1'000'000, 800, 10'000'000, 5'000'000};
  const ChartViewChoice::Place place = choice.Zoom(1 / ChartViewChoice::kZoomStep, sight, 300);
  EXPECT_EQ(choice.View(), Kind::Zoomed);
  EXPECT_FALSE(choice.Logarithmic());
  EXPECT_EQ(place.width, 5'000'000);
  EXPECT_NEAR(AnchorAfter(choice, 1'000'000, place.width, place.left, 500'030), 300, 1.0);
  // A wheel's finer factor.
  const ChartViewChoice::Place finer = choice.Zoom(1.25, {1'000'000, 800, place.width, place.left}, 300);
  EXPECT_EQ(finer.width, 6'250'000);
  EXPECT_NEAR(AnchorAfter(choice, 1'000'000, finer.width, finer.left, 500'030), 300, 1.0);
}

TEST(ChartViewChoice, TheZoomIsKeptForTheNextRunAsAFactorOfTheVisibleWidthWithinItsBounds) {
  ChartViewChoice choice;
  choice.ShowOverview();
  choice.Zoom(4, {1'000'000, 800, 800, 0}, 0);
  EXPECT_EQ(choice.Width(1'000'000, 800), 3200);
  EXPECT_DOUBLE_EQ(choice.ZoomFactor(), 4);
  EXPECT_EQ(choice.Width(1'000'000, 1000), 4000);  // a wider window
  EXPECT_EQ(choice.Width(200, 800), 2010);         // no wider than 10 pixels a toss
  EXPECT_EQ(choice.Width(20, 800), 800);           // no narrower than the view
}

}  // namespace
