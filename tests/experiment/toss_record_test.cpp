#include "experiment/toss_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "experiment/run_state.h"
#include "platform/runtime/random.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_run.h"
#include "tests/support/run_state_series.h"

namespace {

using experiment::RunState;
using experiment::TossRecord;
using test_support::ReferenceRun;
using test_support::SimulateRun;

constexpr std::int32_t K = TossRecord::kCheckpointSpacing;

// A run longer than three checkpoint spans, from a state that is not the program's first.
constexpr std::uint32_t kSeed = 0x9E3779B9u;
constexpr std::int32_t kTosses = 3 * K + 1000;

// Entries read at a checkpoint, on both sides of one, and halfway between two, each equal to
// the independent account of the same run, whatever the order in which they are read.
TEST(RunSeries, EntriesEqualAnIndependentRunNearAndFarFromCheckpoints) {
  const ReferenceRun reference = SimulateRun(kSeed, kTosses);
  RunState state;
  test_support::RecordRun(state, kSeed, kTosses, kTosses);

  const std::vector<std::int32_t> tosses{1,     2,           K - 1,   K, K + 1,    K + K / 2,
                                         2 * K, 3 * K + 999, kTosses, 7, 2 * K - 1};
  for (const std::int32_t n : tosses) {
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      EXPECT_EQ(state.courbe[coin][n], reference.courbe[coin][n]) << "coin " << coin + 1 << ", toss " << n;
    }
    EXPECT_EQ(state.enveloppe_haute[n], reference.enveloppe_haute[n]) << n;
    EXPECT_EQ(state.enveloppe_basse[n], reference.enveloppe_basse[n]) << n;
  }
  // Every toss, read backwards, for one coin.
  for (std::int32_t n = kTosses; n >= 1; --n) {
    ASSERT_EQ(state.courbe[13][n], reference.courbe[13][n]) << n;
  }
}

// Tosses made in steps of any size, across checkpoints, count as when made one by one, and
// leave the generator where the independent run leaves it.
TEST(TossRecord, TossesInStepsOfAnySizeCountAsOneByOne) {
  const ReferenceRun reference = SimulateRun(kSeed, kTosses);
  RunState state;
  test_support::RecordRun(state, kSeed, kTosses, 0);
  std::int32_t done = 0;
  for (const std::int32_t step : {1, 3, K - 5, 1, K, 2, K + 7, 500}) {
    done += step;
    state.tosses.TossUpTo(done);
    ASSERT_EQ(state.tosses.Done(), done);
    EXPECT_EQ(done - state.tosses.Latest()[0], reference.piles[done]) << done;
    EXPECT_EQ(!state.tosses.Coin1LatestIsOne(), reference.coin1Pile[done - 1]) << done;
    EXPECT_EQ(state.courbe[5][done], reference.courbe[5][done]) << done;
  }
  state.tosses.TossUpTo(kTosses);
  EXPECT_EQ(platform::RandSeed, reference.seedAfter);
  EXPECT_EQ(state.courbe[0][kTosses], reference.courbe[0][kTosses]);
}

// A run stopped after toss m reads zero from toss m + 1 to its end, its envelopes included.
TEST(RunSeries, AStoppedRunsTailReadsZero) {
  const std::int32_t made = K + 10;
  const ReferenceRun reference = SimulateRun(kSeed, made);
  RunState state;
  test_support::RecordRun(state, kSeed, kTosses, made);
  for (const std::int32_t n : {made - 1, made}) {
    EXPECT_EQ(state.courbe[0][n], reference.courbe[0][n]) << n;
    EXPECT_EQ(state.enveloppe_haute[n], reference.enveloppe_haute[n]) << n;
  }
  for (const std::int32_t n : {made + 1, 2 * K, kTosses}) {
    test_support::ForEachSeries(state, [&](const experiment::SeriesView& s) { EXPECT_EQ(s[n], 0) << n; });
  }
}

// A second run starts from where the first left the generator, and reads none of its tosses.
TEST(RunSeries, ASecondRunGoesOnFromTheGenerator) {
  RunState state;
  test_support::RecordRun(state, kSeed, 2 * K, 2 * K);
  const ReferenceRun second = SimulateRun(SimulateRun(kSeed, 2 * K).seedAfter, 300);
  state.prepare_series(300);
  EXPECT_EQ(state.courbe[2][200], 0);
  state.tosses.TossUpTo(300);
  for (const std::int32_t n : {1, 150, 300}) EXPECT_EQ(state.courbe[2][n], second.courbe[2][n]) << n;
}

// A coin whose count meets the edge of its percentage's row on a tie at one toss of a block,
// the percentage odd: the tie goes to the even percentage beside it, at that toss alone (found
// by stepping the generator by hand from these states).
struct TieAtAnEdge {
  std::uint32_t seed;
  std::int32_t toss;
  int coin;
  std::int32_t percent;
  std::int32_t tied;
};

constexpr TieAtAnEdge kTies[] = {
    {0x157, 4200, 14, 49, 50},
    {0x183, 5000, 7, 51, 50},
    {0x25F, 3000, 17, 51, 52},
    {0x240, 6600, 19, 51, 50},
};

// Every block's range of every coin, and of the last block's tosses of a run that stops within
// it, is the lowest and highest of its percentages toss after toss, in runs where a coin meets
// its row's edge on a tie, made in steps that cut blocks anywhere.
TEST(TossRecord, BlockRangesHoldEveryPercentTheCoinsTookATieIncluded) {
  for (const TieAtAnEdge& tie : kTies) {
    const std::int32_t made = tie.toss + 1500;
    const ReferenceRun reference = SimulateRun(tie.seed, made);
    const std::vector<std::int32_t>& counts = reference.counts[static_cast<std::size_t>(tie.coin)];
    ASSERT_EQ(test_support::RoundedPercent(counts[tie.toss - 1], tie.toss - 1), tie.percent);
    ASSERT_EQ(test_support::RoundedPercent(counts[tie.toss], tie.toss), tie.tied);
    for (const std::int32_t step : {experiment::kRangeBlock, 333, K + 7}) {
      SCOPED_TRACE("from state " + std::to_string(tie.seed) + " in steps of " + std::to_string(step));
      TossRecord record;
      record.Reserve(made);
      platform::RandSeed = tie.seed;
      for (std::int32_t done = 0; done < made;) {
        done = std::min(made, done + step);
        record.TossUpTo(done);
      }
      for (std::int32_t first = 1; first <= made; first += experiment::kRangeBlock) {
        const std::int32_t last = std::min(made, first + experiment::kRangeBlock - 1);
        const experiment::PercentSpans spans = record.SpansOf(first, last);
        for (int k = 0; k < experiment::kCoins; ++k) {
          std::int64_t lowest = 100;
          std::int64_t highest = 0;
          for (std::int32_t n = first; n <= last; ++n) {
            const std::int64_t percent = test_support::RoundedPercent(reference.counts[k][n], n);
            lowest = std::min(lowest, percent);
            highest = std::max(highest, percent);
          }
          ASSERT_EQ(spans[k].lowest, lowest) << "coin " << k + 1 << ", tosses " << first << " to " << last;
          ASSERT_EQ(spans[k].highest, highest) << "coin " << k + 1 << ", tosses " << first << " to " << last;
        }
      }
    }
  }
}

}  // namespace
