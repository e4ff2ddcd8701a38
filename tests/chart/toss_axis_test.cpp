// The toss axis of a squeezed view read as a ruler: round numbers, labels that never break,
// never crowd one another and stay in the chart, the same ticks whatever part is drawn.
#include "chart/toss_axis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "tests/support/recorded_run.h"
#include "tests/support/recording_canvas.h"

namespace {

using chart::Tick;
using chart::TossScale;

constexpr std::int32_t kLongestRun = 536'870'910;
const std::string kNbsp = "\xC2\xA0";

TEST(TossLabel, GroupsThousandsWithANoBreakSpace) {
  EXPECT_EQ(chart::TossLabel(1), "1");
  EXPECT_EQ(chart::TossLabel(999), "999");
  EXPECT_EQ(chart::TossLabel(1000), "1" + kNbsp + "000");
  EXPECT_EQ(chart::TossLabel(25000), "25" + kNbsp + "000");
  EXPECT_EQ(chart::TossLabel(100'000'000), "100" + kNbsp + "000" + kNbsp + "000");
  EXPECT_EQ(chart::TossLabel(kLongestRun), "536" + kNbsp + "870" + kNbsp + "910");
}

std::vector<TossScale> Scales() {
  std::vector<TossScale> scales;
  for (const std::int32_t N : {100, 1000, 10'000'000, kLongestRun}) {
    for (const std::int64_t width : {std::int64_t{800}, std::int64_t{1900}, std::int64_t{40'000}}) {
      scales.push_back(TossScale::Linear(N, width));
      scales.push_back(TossScale::Logarithmic(N, width));
    }
  }
  return scales;
}

std::string Describe(const TossScale& scale) {
  return std::string(scale.Axis() == chart::TossAxis::Linear ? "linear" : "log") + " N=" +
         std::to_string(scale.Tosses()) + " W=" + std::to_string(scale.Width());
}

// A label takes at least 10 pixels a digit in the window's font.
std::int64_t LeastLabelWidth(std::int64_t toss) {
  return 10 * static_cast<std::int64_t>(std::to_string(toss).size());
}

TEST(TicksIn, LabelledTicksAreApartByMoreThanALabelAndInsideTheChart) {
  for (const TossScale& scale : Scales()) {
    SCOPED_TRACE(Describe(scale));
    const std::vector<Tick> ticks = chart::TicksIn(scale, 0, scale.Width());
    const Tick* previous = nullptr;
    int labelled = 0;
    for (const Tick& tick : ticks) {
      EXPECT_EQ(tick.x, scale.X(tick.toss));
      EXPECT_GE(tick.x, chart::kFirstLabelX);  // clear of the « 0% » text
      if (!tick.labelled) continue;
      ++labelled;
      EXPECT_LE(tick.x + chart::kLabelOffset + LeastLabelWidth(tick.toss), scale.Width());
      if (previous != nullptr) {
        EXPECT_GT(tick.x - previous->x, LeastLabelWidth(scale.Tosses())) << previous->toss << " " << tick.toss;
      }
      previous = &tick;
    }
    EXPECT_GE(labelled, 2);
  }
}

TEST(TicksIn, ArePartOfTheWholeAxisWhateverPartIsAsked) {
  for (const TossScale& scale : Scales()) {
    SCOPED_TRACE(Describe(scale));
    const std::vector<Tick> whole = chart::TicksIn(scale, -50, scale.Width() + 50);
    for (const std::int64_t left : {std::int64_t{0}, std::int64_t{97}, scale.Width() / 3, scale.Width() - 333}) {
      const std::int64_t right = left + 333;
      std::vector<Tick> expected;
      for (const Tick& tick : whole) {
        if (tick.x >= left && tick.x < right) expected.push_back(tick);
      }
      EXPECT_EQ(chart::TicksIn(scale, left, right), expected) << left;
    }
  }
}

// Linear: the multiples of one step of 1, 2 or 5 times a power of ten.
TEST(TicksIn, OnTheLinearAxisAreTheMultiplesOfARoundStep) {
  for (const TossScale& scale : Scales()) {
    if (scale.Axis() != chart::TossAxis::Linear) continue;
    SCOPED_TRACE(Describe(scale));
    const std::vector<Tick> ticks = chart::TicksIn(scale, 0, scale.Width());
    ASSERT_GE(ticks.size(), 2u);
    const std::int64_t step = ticks[1].toss - ticks[0].toss;
    std::int64_t mantissa = step;
    while (mantissa % 10 == 0) mantissa /= 10;
    EXPECT_TRUE(mantissa == 1 || mantissa == 2 || mantissa == 5) << step;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].toss % step, 0);
      if (i > 0) {
        EXPECT_EQ(ticks[i].toss - ticks[i - 1].toss, step);
      }
      EXPECT_TRUE(ticks[i].labelled || ticks[i].x + 150 > scale.Width());
    }
  }
}

// Logarithmic: every power of ten is a tick; tenfolds wide enough are divided further, and the
// overview of the longest run on a large screen labels 10 to 100 000 000.
TEST(TicksIn, OnTheLogarithmicAxisMarkEveryPowerOfTen) {
  for (const TossScale& scale : Scales()) {
    if (scale.Axis() != chart::TossAxis::Logarithmic) continue;
    SCOPED_TRACE(Describe(scale));
    const std::vector<Tick> ticks = chart::TicksIn(scale, 0, scale.Width());
    for (std::int64_t power = 10; power <= scale.Tosses(); power *= 10) {
      const bool found = std::any_of(ticks.begin(), ticks.end(), [&](const Tick& t) { return t.toss == power; });
      EXPECT_TRUE(found) << power;
    }
  }
  const TossScale wide = TossScale::Logarithmic(kLongestRun, 1900);
  std::vector<std::int64_t> labels;
  for (const Tick& tick : chart::TicksIn(wide, 0, 1900)) {
    if (tick.labelled) labels.push_back(tick.toss);
  }
  EXPECT_EQ(labels, (std::vector<std::int64_t>{10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000}));
  // Zoomed in forty thousand pixels wide, the tenfold from 10^7 to 10^8 shows its multiples.
  const TossScale zoomed = TossScale::Logarithmic(kLongestRun, 40'000);
  int between = 0;
  for (const Tick& tick : chart::TicksIn(zoomed, zoomed.X(10'000'000) + 1, zoomed.X(100'000'000))) {
    between += tick.labelled;
  }
  EXPECT_GE(between, 4);
}

// What the canvas is asked to write: the labels in the row of « 0% », the title above them,
// and nothing of it at the real size.
TEST(TossAxisStep, WritesTheLabelsUnderTheTitleOnlyOnASqueezedAxis) {
  experiment::RunState run;
  test_support::RecordRun(run, 0, 1000, 1000);
  test_support::RecordingCanvas canvas;
  const TossScale scale = TossScale::Linear(1000, 800);
  chart::DrawChart(run, {{800, 600}, 1000, chart::ChartMode::RepaintWithCurves, scale}, canvas);
  std::vector<std::string> texts;
  for (const std::string& op : canvas.Ops()) {
    if (op.rfind("text ", 0) == 0) texts.push_back(op);
  }
  // 1,000 tosses over 780 pixels: a label every 100 tosses (78 pixels), none for 1 000, which
  // would overflow the chart.
  std::vector<std::string> expected{"text 10 0 100%", "text 10 575 0%", "text 10 300 50%"};
  for (int toss = 100; toss <= 900; toss += 100) {
    expected.push_back("text " + std::to_string(scale.X(toss) + 3) + " 575 " + std::to_string(toss));
  }
  expected.push_back("text 10 553 Nombre de lancers");
  EXPECT_EQ(texts, expected);

  test_support::RecordingCanvas realSize;
  chart::DrawChart(run, {{10000, 600}, 1000, chart::ChartMode::RepaintWithCurves}, realSize);
  int realSizeTexts = 0;
  for (const std::string& op : realSize.Ops()) realSizeTexts += op.rfind("text ", 0) == 0;
  EXPECT_EQ(realSizeTexts, 3);
}

}  // namespace
