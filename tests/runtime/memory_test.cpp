#include "platform/runtime/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "platform/runtime/errors.h"

namespace platform {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(ScopedAvailableMemory, OverridesAndNestedScopesRestore) {
  {
    const ScopedAvailableMemory outer(123 * kMiB);
    EXPECT_EQ(AvailableMemoryBytes(), 123 * kMiB);
    {
      const ScopedAvailableMemory inner(7);
      EXPECT_EQ(AvailableMemoryBytes(), 7u);
    }
    EXPECT_EQ(AvailableMemoryBytes(), 123 * kMiB);
  }
  EXPECT_NE(AvailableMemoryBytes(), 123 * kMiB);
  EXPECT_NE(AvailableMemoryBytes(), 7u);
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
  const ScopedAvailableMemory scoped(available);
  if (granted) {
    EXPECT_NO_THROW(CheckCanAllocate(bytes));
  } else {
    try {
      CheckCanAllocate(bytes);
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

TEST(GrowAllocation, RefusesOnceTheGrantedGrowthsAreSpent) {
  void* block = GrowAllocation(nullptr, 16);
  ASSERT_NE(block, nullptr);
  static_cast<char*>(block)[15] = 'x';
  {
    const ScopedFailingAllocation oneMore(1);
    void* const grown = GrowAllocation(block, 32);
    ASSERT_NE(grown, nullptr);
    block = grown;
    EXPECT_EQ(static_cast<char*>(block)[15], 'x');
    EXPECT_EQ(GrowAllocation(block, 64), nullptr);
    {
      const ScopedFailingAllocation none(0);
      EXPECT_EQ(GrowAllocation(block, 64), nullptr);
    }
    EXPECT_EQ(GrowAllocation(block, 64), nullptr);
  }
  void* const grown = GrowAllocation(block, 64);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(static_cast<char*>(grown)[15], 'x');
  std::free(grown);
}

}  // namespace
}  // namespace platform
