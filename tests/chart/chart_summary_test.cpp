// What the chart shows, in words: the summary after a run and the reading at a toss.
#include "chart/chart_summary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "experiment/fluctuation.h"
#include "experiment/toss_run.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "tests/support/fake_run_view.h"
#include "tests/support/reference_run.h"

namespace {

using chart::ChartSummary;
using chart::TossReading;
using chart::TossUnder;

// The separator in force for the test, restored after it.
class Separator {
 public:
  explicit Separator(std::string separator) : previous_(platform::DecimalSeparator()) {
    platform::SetDecimalSeparator(std::move(separator));
  }
  ~Separator() { platform::SetDecimalSeparator(previous_); }

 private:
  std::string previous_;
};

class ChartSummaryTest : public testing::Test {
 protected:
  // A run of `tosses` from generator state 0, as the first run after start-up.
  void Run(const std::string& tosses) {
    platform::RandSeed = 0;
    test_support::FakeRunView view(tosses, "0");
    experiment::TossRun(state, view).Perform();
  }

  // The coins within the interval after toss n, and coin 1's PILE in tenths of a percent, as
  // the reference run tells them.
  static int WithinByReference(const test_support::ReferenceRun& reference, std::int64_t n) {
    int within = 0;
    for (const auto& counts : reference.counts) {
      if (std::abs(2 * counts[n] - n) <= test_support::IntervalReach(n)) ++within;
    }
    return within;
  }

  experiment::RunState state;
};

TEST_F(ChartSummaryTest, BeforeAnyRunNoTossIsMade) {
  EXPECT_EQ(ChartSummary(state), "Aucun lancer n'a encore été fait.");
  Run("0");
  EXPECT_EQ(ChartSummary(state), "Aucun lancer n'a encore été fait.");
}

// After 100 tosses the interval is [40 % ; 60 %] and coin 1 fell 54 times on PILE: "one decimal"
// writes 40,0, 60,0 and 54,0.
TEST_F(ChartSummaryTest, AfterTheFirstRunItCountsTheCoinsInsideWithTheUsersSeparator) {
  Run("100");
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 100);
  ASSERT_EQ(reference.piles[100], 54);
  const std::string within = std::to_string(WithinByReference(reference, 100));
  {
    Separator comma(",");
    EXPECT_EQ(ChartSummary(state), "Après 100 lancers : " + within +
                                       " pièces sur 20 dans l'intervalle de fluctuation [40,0 % ; 60,0 %]. "
                                       "Pièce 1 : 54,0 % de PILE.");
  }
  Separator point(".");
  EXPECT_EQ(ChartSummary(state), "Après 100 lancers : " + within +
                                     " pièces sur 20 dans l'intervalle de fluctuation [40.0 % ; 60.0 %]. "
                                     "Pièce 1 : 54.0 % de PILE.");
}

// One toss: every coin lies within the interval, 50 % ± 100 %, written within [0 % ; 100 %], and
// coin 1 is at 0 % or 100 %.
TEST_F(ChartSummaryTest, OneTossTakesTheSingular) {
  Separator comma(",");
  Run("1");
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 1);
  const std::string coin1 = reference.piles[1] == 1 ? "100,0" : "0,0";
  EXPECT_EQ(ChartSummary(state), "Après 1 lancer : 20 pièces sur 20 dans l'intervalle de fluctuation "
                                 "[0,0 % ; 100,0 %]. Pièce 1 : " + coin1 + " % de PILE.");
}

// Coins far from 50 % after 100 tosses: none, then one, lies within.
TEST(ChartSummaryTextTest, NoCoinOrOneCoinInsideTakesTheSingular) {
  Separator comma(",");
  experiment::PileCounts counts{};
  counts.fill(70);
  counts[0] = 30;
  EXPECT_EQ(chart::SummaryAfter(100, counts), "Après 100 lancers : 0 pièce sur 20 dans l'intervalle de fluctuation "
                                              "[40,0 % ; 60,0 %]. Pièce 1 : 30,0 % de PILE.");
  counts[5] = 60;
  EXPECT_EQ(chart::ReadingAfter(100, counts), "Lancer 100 : intervalle [40,0 % ; 60,0 %], 1 pièce sur 20 dedans ; "
                                              "pièce 1 : 30,0 %");
}

// The sentence at toss counts small and large: the bounds within [0 % ; 100 %], apart, and
// with as many decimals as it takes for coins just outside to read outside; coin 1's
// percentage with the same decimals. Eighteen coins at the middle, one on each side just
// outside, coin 1 as given.
TEST(ChartSummaryTextTest, TheIntervalTakesTheDecimalsItsTossCountNeeds) {
  Separator comma(",");
  struct Case {
    std::int32_t n, coin1, belowOutside, aboveOutside;
    std::string sentence;
  };
  const Case cases[] = {
      {1, 1, 0, 1,
       "Après 1 lancer : 20 pièces sur 20 dans l'intervalle de fluctuation [0,0 % ; 100,0 %]. "
       "Pièce 1 : 100,0 % de PILE."},
      {2, 0, 0, 2,
       "Après 2 lancers : 20 pièces sur 20 dans l'intervalle de fluctuation [0,0 % ; 100,0 %]. "
       "Pièce 1 : 0,0 % de PILE."},
      {3, 1, 0, 3,
       "Après 3 lancers : 20 pièces sur 20 dans l'intervalle de fluctuation [0,0 % ; 100,0 %]. "
       "Pièce 1 : 33,3 % de PILE."},
      {4, 4, 0, 4,
       "Après 4 lancers : 20 pièces sur 20 dans l'intervalle de fluctuation [0,0 % ; 100,0 %]. "
       "Pièce 1 : 100,0 % de PILE."},
      {100, 39, 39, 61,
       "Après 100 lancers : 17 pièces sur 20 dans l'intervalle de fluctuation [40,0 % ; 60,0 %]. "
       "Pièce 1 : 39,0 % de PILE."},
      {256, 112, 111, 145,
       "Après 256 lancers : 18 pièces sur 20 dans l'intervalle de fluctuation [43,8 % ; 56,3 %]. "
       "Pièce 1 : 43,8 % de PILE."},
      {6400, 3281, 3119, 3281,
       "Après 6400 lancers : 17 pièces sur 20 dans l'intervalle de fluctuation [48,75 % ; 51,25 %]. "
       "Pièce 1 : 51,27 % de PILE."},
      {10000000, 4996837, 4996837, 5003163,
       "Après 10000000 lancers : 17 pièces sur 20 dans l'intervalle de fluctuation [49,96838 % ; 50,03162 %]. "
       "Pièce 1 : 49,96837 % de PILE."},
      {536870910, 268435455, 268412284, 268458626,
       "Après 536870910 lancers : 18 pièces sur 20 dans l'intervalle de fluctuation "
       "[49,9956842 % ; 50,0043158 %]. Pièce 1 : 50,0000000 % de PILE."},
  };
  for (const Case& c : cases) {
    experiment::PileCounts counts{};
    counts.fill(c.n / 2);
    counts[0] = c.coin1;
    counts[18] = c.belowOutside;
    counts[19] = c.aboveOutside;
    EXPECT_EQ(chart::SummaryAfter(c.n, counts), c.sentence);
  }
}

TEST_F(ChartSummaryTest, TheSummaryOfAStoppedRunIsAfterItsLastToss) {
  Separator comma(",");
  platform::RandSeed = 0;
  test_support::FakeRunView view("1000", "0");
  experiment::TossRun run(state, view);
  view.SetOnProcessMessages([&](int done) {
    if (done == 400) run.RequestStop();
  });
  run.Perform();
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 400);
  const std::string coin1 = platform::FixedToStr(experiment::PercentIn(reference.piles[400], 400, 1), 1, ",");
  EXPECT_EQ(ChartSummary(state), "Après 400 lancers : " + std::to_string(WithinByReference(reference, 400)) +
                                     " pièces sur 20 dans l'intervalle de fluctuation [45,0 % ; 55,0 %]. "
                                     "Pièce 1 : " + coin1 + " % de PILE.");
}

TEST(TossUnderTest, IsTheTossOfTheNearestAbscissa) {
  const std::pair<std::int64_t, std::int32_t> cases[] = {
      {-3, 0},   {0, 0},     {4, 0},         {5, 1},         {10, 1},        {14, 1},
      {15, 2},   {600, 60},  {604, 60},      {605, 61},      {9999, 1000},   {2147483000, 214748300},
      // Past 2^31 pixels, on the widest chart, and beyond any toss count.
      {2684354550, 268435455}, {5368709100, 536870910}, {5368709104, 536870910},
      {5368709105, 536870911}, {std::int64_t{1} << 40, 2147483647}};
  for (const auto& [x, toss] : cases) EXPECT_EQ(TossUnder(x), toss) << x;
}

// The reading at a toss comes from the exact counts after that toss, not after the last one.
TEST_F(ChartSummaryTest, TheReadingAtATossIsThatOfTheRunAfterIt) {
  Separator comma(",");
  Run("100");
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 100);
  struct Case {
    std::int32_t n;
    std::string interval;
  };
  const Case cases[] = {{1, "[0,0 % ; 100,0 %]"}, {25, "[30,0 % ; 70,0 %]"}, {60, "[37,1 % ; 62,9 %]"},
                        {100, "[40,0 % ; 60,0 %]"}};
  for (const Case& c : cases) {
    const std::string within = std::to_string(WithinByReference(reference, c.n));
    const std::string coin1 = platform::FixedToStr(experiment::PercentIn(reference.piles[c.n], c.n, 1), 1, ",");
    EXPECT_EQ(TossReading(state, c.n),
              "Lancer " + std::to_string(c.n) + " : intervalle " + c.interval + ", " + within +
                  (within == "1" || within == "0" ? " pièce" : " pièces") + " sur 20 dedans ; pièce 1 : " + coin1 +
                  " %");
  }
  EXPECT_EQ(TossReading(state, 0), "");
  EXPECT_EQ(TossReading(state, 101), "");
}

// A column of a squeezed chart reads its tosses a .. b with the reading at toss b; one toss
// reads as at the real size, and tosses past the run's last read nothing.
TEST_F(ChartSummaryTest, AColumnOfSeveralTossesReadsThemWithTheReadingAtItsLastToss) {
  Separator comma(",");
  Run("100");
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 100);
  const std::string within = std::to_string(WithinByReference(reference, 60));
  const std::string coin1 = platform::FixedToStr(experiment::PercentIn(reference.piles[60], 60, 1), 1, ",");
  EXPECT_EQ(chart::TossesReading(state, {41, 60}), "Lancers 41 à 60 : intervalle [37,1 % ; 62,9 %], " + within +
                                                       " pièces sur 20 dedans ; pièce 1 : " + coin1 + " %");
  EXPECT_EQ(chart::TossesReading(state, {60, 60}), TossReading(state, 60));
  // A column past the run's end is cut at its last toss; one wholly past it reads nothing.
  EXPECT_EQ(chart::TossesReading(state, {91, 130}), chart::TossesReading(state, {91, 100}));
  EXPECT_EQ(chart::TossesReading(state, {100, 130}), TossReading(state, 100));
  EXPECT_EQ(chart::TossesReading(state, {101, 130}), "");
  EXPECT_EQ(chart::TossesReading(state, {}), "");
}

// Under the pointer: the column's tosses, or, between two tosses, the nearer of them.
TEST(TossesUnderTest, AreTheColumnsTossesOrTheNearestOne) {
  EXPECT_EQ(chart::TossesUnder(chart::TossScale::RealSize(), 604), (chart::TossRange{60, 60}));
  EXPECT_EQ(chart::TossesUnder(chart::TossScale::RealSize(), 605), (chart::TossRange{61, 61}));
  // 1,000 tosses over 100 + 20 pixels: ten tosses a column.
  const chart::TossScale squeezed = chart::TossScale::Linear(1001, 120);
  EXPECT_EQ(chart::TossesUnder(squeezed, 10), (chart::TossRange{1, 10}));
  EXPECT_EQ(chart::TossesUnder(squeezed, 15), (chart::TossRange{51, 60}));
  EXPECT_EQ(chart::TossesUnder(squeezed, 110), (chart::TossRange{1001, 1001}));
  // 3 tosses over 40 pixels: tosses at 10, 20 and 30; the columns between read the nearer.
  const chart::TossScale spread = chart::TossScale::Linear(3, 40);
  EXPECT_EQ(chart::TossesUnder(spread, 14), (chart::TossRange{1, 1}));
  EXPECT_EQ(chart::TossesUnder(spread, 16), (chart::TossRange{2, 2}));
  EXPECT_EQ(chart::TossesUnder(spread, 3), (chart::TossRange{1, 1}));
  EXPECT_EQ(chart::TossesUnder(spread, 39), (chart::TossRange{3, 3}));
}

// The sentence for the view the user chose: the real size's summary, the overview's, the
// zoom's tosses in view, each saying when the axis is logarithmic.
TEST_F(ChartSummaryTest, TheViewsSentenceSaysWhatTheViewShows) {
  Separator comma(",");
  Run("100");
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 100);
  const std::string within100 = std::to_string(WithinByReference(reference, 100));
  const std::string within60 = std::to_string(WithinByReference(reference, 60));
  const std::string coin60 = platform::FixedToStr(experiment::PercentIn(reference.piles[60], 60, 1), 1, ",");
  chart::ChartViewChoice choice;
  EXPECT_EQ(chart::ViewSummary(state, choice), ChartSummary(state));
  choice.ShowOverview();
  EXPECT_EQ(chart::ViewSummary(state, choice),
            "Vue d'ensemble de 100 lancers : " + within100 +
                " pièces sur 20 dans l'intervalle de fluctuation [40,0 % ; 60,0 %] au dernier lancer. "
                "Pièce 1 : 54,0 % de PILE.");
  choice.SetLogarithmic(true);
  EXPECT_EQ(chart::ViewSummary(state, choice),
            "Vue d'ensemble de 100 lancers, échelle logarithmique : " + within100 +
                " pièces sur 20 dans l'intervalle de fluctuation [40,0 % ; 60,0 %] au dernier lancer. "
                "Pièce 1 : 54,0 % de PILE.");
  choice.Zoom(2, {100, 400, 400, 0}, 0);
  ASSERT_EQ(choice.View(), chart::ChartViewChoice::Kind::Zoomed);
  EXPECT_EQ(chart::ViewSummary(state, choice, {20, 60}),
            "Lancers 20 à 60 sur 100, échelle logarithmique : " + within60 +
                " pièces sur 20 dans l'intervalle de fluctuation [37,1 % ; 62,9 %] au lancer 60. "
                "Pièce 1 : " + coin60 + " % de PILE.");
  choice.SetLogarithmic(false);
  EXPECT_EQ(chart::ViewSummary(state, choice, {90, 140}),
            "Lancers 90 à 100 sur 100 : " + within100 +
                " pièces sur 20 dans l'intervalle de fluctuation [40,0 % ; 60,0 %] au dernier lancer. "
                "Pièce 1 : 54,0 % de PILE.");
}

TEST_F(ChartSummaryTest, TheViewsSentenceBeforeAnyTossAndAfterOneToss) {
  Separator comma(",");
  chart::ChartViewChoice choice;
  choice.ShowOverview();
  EXPECT_EQ(chart::ViewSummary(state, choice), "Aucun lancer n'a encore été fait.");
  Run("1");
  EXPECT_EQ(chart::ViewSummary(state, choice).rfind("Vue d'ensemble de 1 lancer : 20 pièces sur 20", 0), 0u);
}

}  // namespace
