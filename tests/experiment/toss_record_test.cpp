// Each coin's exact count after any toss of a run, replayed from the run's checkpoints.
#include "experiment/toss_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "experiment/fluctuation.h"
#include "experiment/toss_run.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/random.h"
#include "platform/runtime/sleep.h"
#include "tests/support/fake_run_view.h"
#include "tests/support/reference_run.h"

namespace {

using experiment::TossRecord;

TEST(TossRecordTest, SpacingKeepsTheCheckpointsWithinTheirNumber) {
  struct Case {
    std::int32_t tosses, spacing;
  };
  const Case cases[] = {{-1, 1024},
                        {0, 1024},
                        {100, 1024},
                        {4096 * 1024 - 1, 1024},
                        {4096 * 1024, 2048},
                        {10000000, 4096},
                        {536870910, 131072},
                        {std::numeric_limits<std::int32_t>::max(), 524288}};
  for (const Case& c : cases) {
    const std::int32_t spacing = TossRecord::Spacing(c.tosses);
    EXPECT_EQ(spacing, c.spacing) << c.tosses;
    EXPECT_LT(c.tosses / spacing, TossRecord::kCheckpoints) << c.tosses;
  }
}

class RecordedRun : public testing::Test {
 protected:
  // A run of `tosses` from generator state `seed`, stopped after `stopAfter` tosses.
  void Run(std::uint32_t seed, const std::string& tosses, std::int32_t stopAfter) {
    platform::RandSeed = seed;
    test_support::FakeRunView view(tosses, "0");
    experiment::TossRun run(state, view);
    view.SetOnProcessMessages([&](int done) {
      if (done == stopAfter) run.RequestStop();
    });
    run.Perform();
  }

  platform::ScopedSleepRecorder pauses;
  experiment::RunState state;
};

// 3,000 tosses cross two checkpoints; the generator does not start from 0, as for any run but
// the first after start-up.
TEST_F(RecordedRun, CountsAfterEveryTossAreThoseOfTheReferenceRun) {
  constexpr std::uint32_t kSeed = 0x9E3779B9u;
  Run(kSeed, "3000", 3000);
  const test_support::ReferenceRun reference = test_support::SimulateRun(kSeed, 3000);
  ASSERT_EQ(state.tossRecord.Made(), 3000);
  for (std::int32_t n = 0; n <= 3000; ++n) {
    const experiment::CoinCounts counts = state.tossRecord.CountsAfter(n);
    int within = 0;
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      ASSERT_EQ(counts[coin], reference.counts[coin][n]) << "coin " << coin + 1 << " after toss " << n;
      if (n > 0 && std::abs(2 * reference.counts[coin][n] - n) <= test_support::IntervalReach(n)) ++within;
    }
    if (n > 0) {
      ASSERT_EQ(experiment::CoinsWithin(counts, n), within) << "after toss " << n;
    }
  }
}

TEST_F(RecordedRun, AStoppedRunTellsTheTossesItMadeAndNoMore) {
  Run(0, "5000", 1500);
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 1500);
  EXPECT_EQ(state.tossRecord.Made(), 1500);
  EXPECT_EQ(state.tossRecord.CountsAfter(1500)[0], reference.piles[1500]);
  // A toss past the last one made reads as the last one.
  EXPECT_EQ(state.tossRecord.CountsAfter(4000), state.tossRecord.CountsAfter(1500));
}

TEST_F(RecordedRun, ARunRefusedForItsCountKeepsTheLastRunsRecord) {
  Run(0, "200", 200);
  const experiment::CoinCounts before = state.tossRecord.CountsAfter(200);
  EXPECT_THROW(Run(0, "abc", 1), platform::EConvertError);
  EXPECT_THROW(Run(0, "-2", 1), platform::ERangeError);
  EXPECT_EQ(state.tossRecord.Made(), 200);
  EXPECT_EQ(state.tossRecord.CountsAfter(200), before);
}

}  // namespace
