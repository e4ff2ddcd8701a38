#include "experiment/toss_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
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

}  // namespace
