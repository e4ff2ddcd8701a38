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

TEST_P(CheckCanAllocateTest, KeepsA64MiBReserve) {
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
                         testing::Values(AllocationCase{100 * kMiB, 36 * kMiB, true},
                                         AllocationCase{100 * kMiB, 36 * kMiB + 1, false},
                                         AllocationCase{64 * kMiB, 0, true},
                                         AllocationCase{64 * kMiB - 1, 0, false}, AllocationCase{0, 0, false},
                                         AllocationCase{kMax, kMax - 64 * kMiB, true},
                                         AllocationCase{kMax, kMax - 64 * kMiB + 1, false},
                                         AllocationCase{kMax, kMax, false},
                                         AllocationCase{kMiB, 10'000'000, false}));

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
