#include "experiment/run_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "tests/support/fake_memory.h"
#include "tests/support/recorded_run.h"
#include "tests/support/run_state_series.h"
#include "tests/support/state_snapshot.h"

namespace {

using experiment::RunState;
using experiment::SeriesView;
using test_support::Contents;
using test_support::FakeMemory;
using test_support::Snapshot;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

std::vector<std::int32_t> Zeros(std::int32_t length) {
  return std::vector<std::int32_t>(static_cast<std::size_t>(length), 0);
}

// The states a run can start from.
enum class Previous { kCreation, kRunOf30, kRunOf50, kRunOf200 };

std::string Name(Previous previous) {
  switch (previous) {
    case Previous::kCreation: return "AfterCreation";
    case Previous::kRunOf30: return "AfterRunOf30";
    case Previous::kRunOf50: return "AfterRunOf50";
    case Previous::kRunOf200: return "AfterRunOf200";
  }
  return "?";
}

void PrintTo(Previous previous, std::ostream* out) {
  *out << Name(previous);
}

// Makes `state` the window's state at creation, or after a whole run of N tosses from the
// generator's first state.
void MakeStateAfter(RunState& state, Previous previous) {
  state.alloue_courbes_initiales();
  state.milieu = 300;
  state.largeur = 1010;
  std::int32_t tosses = 0;
  switch (previous) {
    case Previous::kCreation: return;
    case Previous::kRunOf30: tosses = 30; break;
    case Previous::kRunOf50: tosses = 50; break;
    case Previous::kRunOf200: tosses = 200; break;
  }
  test_support::RecordRun(state, 0, tosses, tosses);
}

void ExpectEverySeriesIs(RunState& state, const std::vector<std::int32_t>& expected) {
  int index = 0;
  test_support::ForEachSeries(state, [&](const SeriesView& s) {
    EXPECT_EQ(Contents(s), expected) << "series " << index;
    ++index;
  });
}

TEST(RunState, StartsWithNothing) {
  RunState state;
  EXPECT_FALSE(state.arret);
  EXPECT_EQ(state.nombre_lancers, 0);
  EXPECT_EQ(state.milieu, 0);
  EXPECT_EQ(state.largeur, 0);
  ExpectEverySeriesIs(state, {});
}

TEST(RunState, CreationGivesTheCoinsHundredTossesOfZerosAndNoEnvelopes) {
  RunState state;
  state.alloue_courbes_initiales();
  for (const SeriesView& coin : state.courbe) EXPECT_EQ(Contents(coin), Zeros(101));
  EXPECT_TRUE(state.enveloppe_haute.Empty());
  EXPECT_TRUE(state.enveloppe_basse.Empty());
  EXPECT_EQ(state.nombre_lancers, 0);
}

// --- Series given to a run ---------------------------------------------------------------

struct PreparedCase {
  Previous previous;
  std::int32_t N;
  std::int32_t length;  // of every series afterwards
};

void PrintTo(const PreparedCase& c, std::ostream* out) {
  *out << "N = " << c.N << " " << Name(c.previous) << ": " << c.length << " entries";
}

std::string PreparedName(const testing::TestParamInfo<PreparedCase>& info) {
  const std::int32_t N = info.param.N;
  return Name(info.param.previous) + "_N" + (N < 0 ? "Minus" + std::to_string(-N) : std::to_string(N));
}

class PrepareSeries : public testing::TestWithParam<PreparedCase> {};

TEST_P(PrepareSeries, GivesEverySeriesNPlusOneZerosAndStoresN) {
  const PreparedCase& c = GetParam();
  RunState state;
  MakeStateAfter(state, c.previous);
  state.prepare_series(c.N);
  EXPECT_EQ(state.nombre_lancers, c.N);
  ExpectEverySeriesIs(state, Zeros(c.length));
  EXPECT_FALSE(state.arret);
  EXPECT_EQ(state.milieu, 300);
  EXPECT_EQ(state.largeur, 1010);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PrepareSeries,
    testing::Values(PreparedCase{Previous::kCreation, 100, 101}, PreparedCase{Previous::kCreation, 0, 1},
                    PreparedCase{Previous::kCreation, -1, 0}, PreparedCase{Previous::kCreation, 1, 2},
                    PreparedCase{Previous::kRunOf200, 50, 51}, PreparedCase{Previous::kRunOf50, 200, 201},
                    PreparedCase{Previous::kRunOf200, 200, 201}, PreparedCase{Previous::kRunOf200, 0, 1},
                    PreparedCase{Previous::kRunOf200, -1, 0}),
    PreparedName);

// A run that needs no more storage than the last one is not refused for want of memory:
// nothing is allocated.
class PrepareSeriesWithoutFreeMemory : public PrepareSeries {};

TEST_P(PrepareSeriesWithoutFreeMemory, StillSucceedsWhenNoSeriesGrows) {
  const PreparedCase& c = GetParam();
  FakeMemory memory;
  RunState state(memory);
  MakeStateAfter(state, c.previous);
  memory.SetAvailable(1 * kMiB);
  const int growths = memory.GrowthsAsked();
  ASSERT_NO_THROW(state.prepare_series(c.N));
  EXPECT_EQ(state.nombre_lancers, c.N);
  ExpectEverySeriesIs(state, Zeros(c.length));
  EXPECT_EQ(memory.GrowthsAsked(), growths);
}

INSTANTIATE_TEST_SUITE_P(NoGrowth, PrepareSeriesWithoutFreeMemory,
                         testing::Values(PreparedCase{Previous::kRunOf200, 50, 51},
                                         PreparedCase{Previous::kRunOf200, 200, 201},
                                         PreparedCase{Previous::kRunOf200, 0, 1},
                                         PreparedCase{Previous::kRunOf200, -1, 0}),
                         PreparedName);

// --- Refused lengths: the last run's results are kept -------------------------------------

struct RefusedCase {
  const char* name;
  std::int32_t N;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << "N = " << c.N;
}

// Prepares the series for N, which must fail with an `Error` carrying `message`.
template <class Error>
void ExpectPrepareFails(RunState& state, std::int32_t N, const std::string& message) {
  try {
    state.prepare_series(N);
    FAIL() << "no error for N = " << N;
  } catch (const Error& error) {
    EXPECT_EQ(error.Message(), message);
  }
}

class PrepareSeriesRangeError : public testing::TestWithParam<std::tuple<RefusedCase, Previous>> {};

TEST_P(PrepareSeriesRangeError, FailsBeforeAnySeriesChanges) {
  const auto& [c, previous] = GetParam();
  RunState state;
  MakeStateAfter(state, previous);
  auto expected = Snapshot(state);
  expected.nombre_lancers = c.N;

  ExpectPrepareFails<platform::ERangeError>(state, c.N, "Erreur de vérification d'étendue");
  EXPECT_EQ(Snapshot(state), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PrepareSeriesRangeError,
    testing::Combine(testing::Values(RefusedCase{"MinusTwo", -2},
                                     RefusedCase{"Int32Min", std::numeric_limits<std::int32_t>::min()},
                                     // N + 1 wraps round to -2147483648.
                                     RefusedCase{"Int32Max", std::numeric_limits<std::int32_t>::max()},
                                     // N + 1 = 2^29, the first length whose byte count overflows.
                                     RefusedCase{"TwoToTheTwentyNine", (1 << 29) - 1}),
                     testing::Values(Previous::kCreation, Previous::kRunOf30)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + Name(std::get<1>(info.param));
    });

struct MemoryCase {
  const char* name;
  std::uint64_t available;
  std::int32_t N;
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
  *out << "N = " << c.N << " with " << c.available << " bytes free";
}

class PrepareSeriesOutOfMemory : public testing::TestWithParam<std::tuple<MemoryCase, Previous>> {};

TEST_P(PrepareSeriesOutOfMemory, FailsBeforeAnySeriesChanges) {
  const auto& [c, previous] = GetParam();
  FakeMemory memory;
  RunState state(memory);
  MakeStateAfter(state, previous);
  auto expected = Snapshot(state);
  expected.nombre_lancers = c.N;

  memory.SetAvailable(c.available);
  const int growths = memory.GrowthsAsked();
  ExpectPrepareFails<platform::EOutOfMemory>(state, c.N, "Mémoire insuffisante");
  EXPECT_EQ(Snapshot(state), expected);
  EXPECT_EQ(memory.GrowthsAsked(), growths) << "the heap was asked after the estimate said no";
}

INSTANTIATE_TEST_SUITE_P(
    Storage, PrepareSeriesOutOfMemory,
    testing::Combine(testing::Values(MemoryCase{"SixtyFourKiB", 64 * 1024, 10'000'000},
                                     // The longest length allowed: refused for memory, not for range.
                                     MemoryCase{"LongestLength", 1 * kMiB, (1 << 29) - 2}),
                     testing::Values(Previous::kCreation, Previous::kRunOf30)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + Name(std::get<1>(info.param));
    });

// The series of start-up and of a first run of 100 tosses take a few kilobytes: a machine
// or a container with little left still gives them.
TEST(RunState, SmallRunsNeedOnlyALittleMemory) {
  FakeMemory little(64 * 1024);
  RunState state(little);
  state.alloue_courbes_initiales();
  state.prepare_series(100);
  ExpectEverySeriesIs(state, Zeros(101));
  state.prepare_series(150);
  ExpectEverySeriesIs(state, Zeros(151));
}

// The longest run admitted keeps what it needs of its tosses in a few megabytes: the memory
// of a run does not grow with its tosses.
TEST(RunState, TheLongestRunNeedsLessThanSixtyFourMiB) {
  FakeMemory machine(56 * kMiB);  // with its reserve of an eighth
  RunState state(machine);
  state.alloue_courbes_initiales();
  ASSERT_NO_THROW(state.prepare_series((1 << 29) - 2));
  EXPECT_EQ(state.courbe[19].Length(), (1 << 29) - 1);
  EXPECT_EQ(state.enveloppe_basse[(1 << 29) - 2], 0);
}

// Each state takes its storage from the memory it was given, estimate and heap: one on a
// machine all but full is refused a run that the others get at the same time.
TEST(RunState, TakesItsStorageFromTheMemoryItWasGiven) {
  FakeMemory full(64 * 1024);
  RunState scarce(full);
  FakeMemory counted;
  RunState counting(counted);
  RunState onThePlatform;
  for (RunState* state : {&scarce, &counting, &onThePlatform}) state->alloue_courbes_initiales();

  ExpectPrepareFails<platform::EOutOfMemory>(scarce, 10'000'000, "Mémoire insuffisante");
  ASSERT_NO_THROW(counting.prepare_series(10'000'000));
  ASSERT_NO_THROW(onThePlatform.prepare_series(10'000'000));
  EXPECT_EQ(full.GrowthsAsked(), 0);
  EXPECT_EQ(counted.GrowthsAsked(), 1);
  EXPECT_EQ(onThePlatform.courbe[0].Length(), 10'000'001);
}

// --- Storage the allocator refuses after the estimate said yes ----------------------------

struct AllocatorFailureCase {
  Previous previous;
  std::int32_t N;
};

void PrintTo(const AllocatorFailureCase& c, std::ostream* out) {
  *out << "N = " << c.N << " " << Name(c.previous);
}

std::string AllocatorFailureName(const testing::TestParamInfo<AllocatorFailureCase>& info) {
  return Name(info.param.previous) + "_N" + std::to_string(info.param.N);
}

class PrepareSeriesAllocatorFailure : public testing::TestWithParam<AllocatorFailureCase> {};

TEST_P(PrepareSeriesAllocatorFailure, KeepsEverySeriesAsTheLastRunLeftIt) {
  const AllocatorFailureCase& c = GetParam();
  FakeMemory memory;
  RunState state(memory);
  MakeStateAfter(state, c.previous);
  auto expected = Snapshot(state);
  expected.nombre_lancers = c.N;
  memory.FailAfter(0);
  ExpectPrepareFails<platform::EOutOfMemory>(state, c.N, "Mémoire insuffisante");
  memory.Restore();
  EXPECT_EQ(Snapshot(state), expected);

  // The next run gets its series.
  state.prepare_series(c.N);
  ExpectEverySeriesIs(state, Zeros(c.N + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Storage, PrepareSeriesAllocatorFailure,
    // The first run's storage, and more of it than the last run had.
    testing::Values(AllocatorFailureCase{Previous::kCreation, 200}, AllocatorFailureCase{Previous::kCreation, 50},
                    AllocatorFailureCase{Previous::kRunOf30, 100'000},
                    AllocatorFailureCase{Previous::kRunOf200, 20'000}),
    AllocatorFailureName);

}  // namespace
