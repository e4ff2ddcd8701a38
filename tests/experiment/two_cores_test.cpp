// Tosses drawn on two cores, a worker's thread drawing some of the blocks, make the record that
// one core makes, bit for bit, and leave the generator where one core leaves it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "experiment/pass_draws.h"
#include "experiment/run_state.h"
#include "experiment/toss_record.h"
#include "experiment/toss_run.h"
#include "platform/runtime/random.h"
#include "tests/support/fake_run_view.h"

namespace {

using experiment::kCoins;
using experiment::kRangeBlock;
using experiment::PassDraws;
using experiment::TossRecord;
using Cores = TossRecord::Cores;

constexpr std::uint32_t kSeed = 0x2545F491u;
constexpr std::int32_t kPass = PassDraws::kMostTosses;
constexpr std::int32_t kLeast = TossRecord::kLeastSharedTosses;

// A run's record on one or two cores, with room for `reserved` tosses.
std::unique_ptr<TossRecord> RecordOn(Cores cores, std::int32_t reserved) {
  auto record = std::make_unique<TossRecord>();
  record->SetTossingCores(cores);
  record->Reserve(reserved);
  return record;
}

// The same redraws from both records: every coin's draws of 1 after chosen tosses, and every
// coin's span over chosen ranges, around blocks, checkpoints and passes.
void ExpectSameRedraws(const TossRecord& one, const TossRecord& two) {
  const std::int32_t done = one.Done();
  ASSERT_EQ(two.Done(), done);
  std::vector<std::int32_t> tosses{1, done / 2, done - 1, done};
  for (const std::int32_t n : {kRangeBlock - 1, kRangeBlock, kRangeBlock + 1, TossRecord::kCheckpointSpacing + 1,
                               kLeast, kPass, kPass + 1, 2 * kPass + kRangeBlock / 2}) {
    if (n <= done) tosses.push_back(n);
  }
  for (const std::int32_t n : tosses) {
    if (n < 1) continue;
    for (int k = 0; k < kCoins; ++k) ASSERT_EQ(two.OnesAfter(k, n), one.OnesAfter(k, n)) << "coin " << k + 1 << ", toss " << n;
  }
  const std::vector<std::array<std::int32_t, 2>> ranges{
      {1, done}, {1, 1}, {kRangeBlock / 2, 3 * kRangeBlock + 7}, {done / 3, done / 3 + 1}, {done / 2, done}};
  for (const auto& [first, last] : ranges) {
    if (first < 1 || last > done || first > last) continue;
    const experiment::PercentSpans a = one.SpansOf(first, last);
    const experiment::PercentSpans b = two.SpansOf(first, last);
    for (int k = 0; k < kCoins; ++k) {
      EXPECT_EQ(b[k].lowest, a[k].lowest) << "coin " << k + 1 << ", tosses " << first << " to " << last;
      EXPECT_EQ(b[k].highest, a[k].highest) << "coin " << k + 1 << ", tosses " << first << " to " << last;
      EXPECT_EQ(b[k].first, a[k].first) << "coin " << k + 1 << ", tosses " << first << " to " << last;
      EXPECT_EQ(b[k].last, a[k].last) << "coin " << k + 1 << ", tosses " << first << " to " << last;
    }
  }
}

// A run's calls of TossUpTo: the record's room and the tosses done after each call.
struct Calls {
  const char* name;
  std::int32_t reserved;
  std::vector<std::int32_t> upTo;
};

void PrintTo(const Calls& calls, std::ostream* out) {
  *out << calls.name;
}

class TossRecordOnTwoCores : public testing::TestWithParam<Calls> {};

// After every call, the two records are equal (checkpoints, ranges, latest counts and draw) and
// the generator stands where one core left it; at the end every redraw agrees.
TEST_P(TossRecordOnTwoCores, MakesTheRecordOfOneCore) {
  const Calls& calls = GetParam();
  const auto one = RecordOn(Cores::kOne, calls.reserved);
  const auto two = RecordOn(Cores::kTwo, calls.reserved);
  std::uint32_t seedOne = kSeed;
  std::uint32_t seedTwo = kSeed;
  for (const std::int32_t last : calls.upTo) {
    platform::RandSeed = seedOne;
    one->TossUpTo(last);
    seedOne = platform::RandSeed;
    platform::RandSeed = seedTwo;
    two->TossUpTo(last);
    seedTwo = platform::RandSeed;
    ASSERT_EQ(two->Done(), last);
    ASSERT_TRUE(*two == *one) << "after toss " << last;
    ASSERT_EQ(seedTwo, seedOne) << "after toss " << last;
  }
  EXPECT_EQ(two->TossingCores(), Cores::kTwo);
  ExpectSameRedraws(*one, *two);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TossRecordOnTwoCores,
    testing::Values(Calls{"TheFewestTossesShared", kLeast, {kLeast}},
                    Calls{"OneCallOverSeveralRoundsEndingInsideABlock", 2 * kPass + 777, {2 * kPass + 777}},
                    Calls{"ALastBlockOfOneToss", kPass + 1, {kPass + 1}},
                    Calls{"PassesOfARunAtDelay0TheLastCutShort", 3 * kPass, {kPass, 2 * kPass, 2 * kPass + 12345}},
                    Calls{"AStoppedRun", 4 * kPass, {kPass, 2 * kPass}},
                    Calls{"PassesStartingInsideABlock", 2 * kPass, {1000, 1000 + kLeast, 1000 + kLeast + kPass, 2 * kPass}},
                    Calls{"StepsTooShortToShare", 50'000, {1, 2, kLeast - 1, kLeast + 100, 2 * kLeast + 99}}),
    [](const testing::TestParamInfo<Calls>& info) { return std::string(info.param.name); });

// The counts after tosses drawn on two cores are those of the generator stepped twenty times a
// toss, and it is left where the last step leaves it.
TEST(TossRecordOnTwoCoresCounts, AreThoseOfTheGeneratorSteppedByHand) {
  constexpr std::int32_t kTosses = 2 * kPass + 3333;
  std::array<std::int32_t, kCoins> ones{};
  std::uint32_t seed = kSeed;
  bool coin1One = false;
  for (std::int32_t n = 0; n < kTosses; ++n) {
    for (int k = 0; k < kCoins; ++k) {
      seed = seed * platform::kRandomMultiplier + platform::kRandomIncrement;
      ones[k] += static_cast<std::int32_t>(seed >> 31);
      if (k == 0) coin1One = (seed >> 31) != 0;
    }
  }
  const auto two = RecordOn(Cores::kTwo, kTosses);
  platform::RandSeed = kSeed;
  two->TossUpTo(kTosses);
  for (int k = 0; k < kCoins; ++k) EXPECT_EQ(two->Latest()[k], ones[k]) << "coin " << k + 1;
  EXPECT_EQ(two->Coin1LatestIsOne(), coin1One);
  EXPECT_EQ(platform::RandSeed, seed);
}

// A run may change cores between its passes, and a copy of a record drawn on two cores holds
// the same tosses.
TEST(TossRecordOnTwoCoresCounts, CoresChangedBetweenPassesAndCopiesKeepTheRecord) {
  const auto one = RecordOn(Cores::kOne, 3 * kPass);
  const auto mixed = RecordOn(Cores::kTwo, 3 * kPass);
  platform::RandSeed = kSeed;
  one->TossUpTo(3 * kPass);
  const std::uint32_t seedAfter = platform::RandSeed;
  platform::RandSeed = kSeed;
  mixed->TossUpTo(kPass);
  mixed->SetTossingCores(Cores::kOne);
  mixed->TossUpTo(2 * kPass);
  mixed->SetTossingCores(Cores::kTwo);
  mixed->TossUpTo(3 * kPass);
  EXPECT_TRUE(*mixed == *one);
  EXPECT_EQ(platform::RandSeed, seedAfter);

  TossRecord copy;
  copy.CopyFrom(*mixed);
  EXPECT_TRUE(copy == *one);
}

// Through the run, at delay 0 in passes of a shared round: the displays of every pass, the
// record and the generator are those of one core, for a whole run and for one stopped at its
// second pass.
class TossRunOnTwoCores : public testing::TestWithParam<bool> {};

TEST_P(TossRunOnTwoCores, ShowsAndRecordsWhatOneCoreDoes) {
  constexpr std::int32_t kRunTosses = 2 * kPass + 5000;
  const bool stopped = GetParam();
  struct Side {
    experiment::RunState state;
    test_support::FakeRunView view{std::to_string(kRunTosses), "0"};
    experiment::TossRun run{state, view};
    std::uint32_t seedAfter = 0;
  };
  std::array<Side, 2> sides;
  for (int s = 0; s < 2; ++s) {
    Side& side = sides[static_cast<std::size_t>(s)];
    side.state.tosses.SetTossingCores(s == 0 ? Cores::kOne : Cores::kTwo);
    side.view.SetTossesBetweenPasses(kPass);
    if (stopped) {
      side.view.SetOnProcessMessages([&side](int pass) {
        if (pass == 2) side.run.RequestStop();
      });
    }
    platform::RandSeed = kSeed;
    side.run.Perform();
    side.seedAfter = platform::RandSeed;
  }
  const Side& one = sides[0];
  const Side& two = sides[1];
  EXPECT_EQ(two.state.tosses.Done(), stopped ? 2 * kPass : kRunTosses);
  EXPECT_TRUE(two.state.tosses == one.state.tosses);
  EXPECT_EQ(two.seedAfter, one.seedAfter);
  EXPECT_EQ(two.view.Shows(), one.view.Shows());
  EXPECT_EQ(two.view.PileBarWidths(), one.view.PileBarWidths());
  EXPECT_EQ(two.view.FaceBarWidths(), one.view.FaceBarWidths());
  for (const std::int32_t n : {1, kPass, kPass + 1, two.state.tosses.Done()}) {
    for (int k = 0; k < kCoins; ++k) EXPECT_EQ(two.state.courbe[k][n], one.state.courbe[k][n]) << n;
    EXPECT_EQ(two.state.enveloppe_haute[n], one.state.enveloppe_haute[n]) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(WholeOrStopped, TossRunOnTwoCores, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Stopped" : "Whole"; });

}  // namespace
