#include "platform/runtime/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "platform/runtime/errors.h"
#include "tests/support/fake_memory.h"

namespace platform {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

using test_support::FakeMemory;

// A fake's estimate is the test's, and the platform's again once restored.
TEST(FakeMemory, AnswersTheChosenEstimateUntilRestored) {
  FakeMemory memory(123 * kMiB);
  EXPECT_EQ(memory.AvailableBytes(), 123 * kMiB);
  memory.SetAvailable(7);
  EXPECT_EQ(memory.AvailableBytes(), 7u);
  EXPECT_THROW(CheckCanAllocate(memory, 8), EOutOfMemory);
  memory.Restore();
  EXPECT_NO_THROW(CheckCanAllocate(memory, 8));
}

struct AllocationCase {
  std::uint64_t available;
  std::uint64_t bytes;
  bool granted;
};

void PrintTo(const AllocationCase& c, std::ostream* os) {
  *os << c.bytes << " bytes out of " << c.available;
}

class CheckCanAllocateTest : public testing::TestWithParam<AllocationCase> {};

TEST_P(CheckCanAllocateTest, KeepsAReserveOfAnEighthOfTheRequest) {
  const auto& [available, bytes, granted] = GetParam();
  const FakeMemory memory(available);
  if (granted) {
    EXPECT_NO_THROW(CheckCanAllocate(memory, bytes));
  } else {
    try {
      CheckCanAllocate(memory, bytes);
      ADD_FAILURE() << bytes << " bytes granted out of " << available;
    } catch (const EOutOfMemory& error) {
      EXPECT_EQ(error.Message(), "Mémoire insuffisante");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Memory, CheckCanAllocateTest,
                         testing::Values(
                             // The series of start-up, or the envelopes of a first run of 100 tosses, in a
                             // container with only a little room left.
                             AllocationCase{1 * kMiB, 20 * 101 * 4, true},
                             AllocationCase{4 * 1024, 2 * 101 * 4, true}, AllocationCase{4500, 4000, true},
                             AllocationCase{4499, 4000, false}, AllocationCase{4500, 4008, false},
                             AllocationCase{7, 7, true}, AllocationCase{0, 0, true},
                             AllocationCase{0, 1, false},
                             // A run of 10,000,000 tosses: 22 series of 40,000,004 bytes.
                             AllocationCase{990'000'099, 880'000'088, true},
                             AllocationCase{990'000'098, 880'000'088, false},
                             AllocationCase{800 * kMiB, 880'000'088, false},
                             // No estimate: only the allocator can refuse.
                             AllocationCase{kMax, 1ull << 40, true}, AllocationCase{kMax, kMax / 9 * 8, true},
                             AllocationCase{kMax, kMax / 8 * 8, false}, AllocationCase{kMax, kMax, false}));

// The platform's heap grows a block as realloc does, keeping its contents.
TEST(PlatformMemory, GrowsABlockKeepingItsContents) {
  auto* block = static_cast<char*>(PlatformMemory().Grow(nullptr, 16));
  ASSERT_NE(block, nullptr);
  block[15] = 'x';
  auto* const grown = static_cast<char*>(PlatformMemory().Grow(block, 1 << 20));
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown[15], 'x');
  std::free(grown);
}

// A fake heap gives the growths it was told to, then refuses, the block left as it was; once
// restored it grows again.
TEST(FakeMemory, RefusesOnceTheGrantedGrowthsAreSpent) {
  FakeMemory memory;
  void* block = memory.Grow(nullptr, 16);
  ASSERT_NE(block, nullptr);
  static_cast<char*>(block)[15] = 'x';
  memory.FailAfter(1);
  void* grown = memory.Grow(block, 32);
  ASSERT_NE(grown, nullptr);
  block = grown;
  EXPECT_EQ(static_cast<char*>(block)[15], 'x');
  EXPECT_EQ(memory.Grow(block, 64), nullptr);
  memory.FailAfter(0);
  EXPECT_EQ(memory.Grow(block, 64), nullptr);
  EXPECT_EQ(memory.GrowthsAsked(), 4);

  memory.Restore();
  grown = memory.Grow(block, 64);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(static_cast<char*>(grown)[15], 'x');
  std::free(grown);
}

}  // namespace
}  // namespace platform
