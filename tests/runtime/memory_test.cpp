#include "platform/runtime/memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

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

std::optional<std::uint64_t> MemAvailableFromProc() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kibibytes = 0;
  std::string unit;
  while (meminfo >> key >> kibibytes >> unit) {
    if (key == "MemAvailable:") return kibibytes * 1024;
  }
  return std::nullopt;
}

TEST(AvailableMemoryBytes, NeverMoreThanTheKernelReportsAvailable) {
  const auto before = MemAvailableFromProc();
  if (!before) GTEST_SKIP() << "/proc/meminfo has no MemAvailable";
  const std::uint64_t available = AvailableMemoryBytes();
  const auto after = MemAvailableFromProc();
  // MemAvailable moves with the rest of the machine: allow for that.
  EXPECT_LE(available, std::max(*before, after.value_or(0)) + 256 * kMiB);
}

// Lowers the soft data limit for the life of the object. The limit counts as applied only when
// it reads back: qemu-user reports success for a memory limit that it does not apply.
class ScopedDataLimit {
 public:
  explicit ScopedDataLimit(rlim_t soft) {
    getrlimit(RLIMIT_DATA, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    set_ = setrlimit(RLIMIT_DATA, &lowered) == 0;
    rlimit inForce{};
    applied_ = set_ && getrlimit(RLIMIT_DATA, &inForce) == 0 && inForce.rlim_cur == soft;
  }
  ~ScopedDataLimit() {
    if (set_) setrlimit(RLIMIT_DATA, &saved_);
  }
  ScopedDataLimit(const ScopedDataLimit&) = delete;
  ScopedDataLimit& operator=(const ScopedDataLimit&) = delete;

  bool Applied() const { return applied_; }

 private:
  rlimit saved_{};
  bool set_ = false;
  bool applied_ = false;
};

std::uint64_t DataBytesFromProc() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  statm >> size >> resident >> shared >> text >> lib >> data;
  return data * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

TEST(AvailableMemoryBytes, ReflectsTheDataLimit) {
  constexpr std::uint64_t kRoom = 128 * kMiB;
  const ScopedDataLimit limit(static_cast<rlim_t>(DataBytesFromProc() + kRoom));
  if (!limit.Applied()) GTEST_SKIP() << "the data limit cannot be set, or is not in force, here";
  EXPECT_LE(AvailableMemoryBytes(), kRoom);
}

}  // namespace
}  // namespace platform
