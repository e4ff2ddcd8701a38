#include "platform/runtime/memory_probe_linux.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/memory.h"

namespace platform {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// What cgroup v1 writes for "no limit".
constexpr const char* kV1Unlimited = "9223372036854771712\n";

std::string Bytes(std::uint64_t mebibytes) {
  return std::to_string(mebibytes * kMiB) + "\n";
}

// One file of a fixture: its path under the fixture's root and its text. A file without
// text is made a directory: it exists but cannot be read, even by root.
struct FixtureFile {
  std::string path;
  std::optional<std::string> text;
};

// A directory of its own holding proc/ and cgroup/ as the kernel would show them.
class FixtureTree {
 public:
  FixtureTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quildra-memory-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
  }
  ~FixtureTree() {
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  bool Made() const { return !root_.empty(); }

  void Write(const FixtureFile& file) const {
    const std::filesystem::path path = root_ / file.path;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove_all(path);
    if (file.text) {
      std::ofstream(path) << *file.text;
    } else {
      std::filesystem::create_directory(path);
    }
  }

  LinuxMemoryFiles Files() const { return {(root_ / "proc").string(), (root_ / "cgroup").string()}; }

 private:
  std::filesystem::path root_;
};

struct EstimateCase {
  const char* name;
  std::vector<FixtureFile> files;
  std::uint64_t expected;
};

void PrintTo(const EstimateCase& c, std::ostream* os) {
  *os << c.name;
}

// Every case starts from a machine with 8 GiB available and no cgroup; its own files come
// after and replace these.
const std::vector<FixtureFile> kMachine{{"proc/meminfo",
                                         "MemTotal:       16777216 kB\n"
                                         "MemFree:         1048576 kB\n"
                                         "MemAvailable:    8388608 kB\n"}};

class KernelEstimateTest : public testing::TestWithParam<EstimateCase> {};

TEST_P(KernelEstimateTest, CountsWhatTheKernelWouldGive) {
  const FixtureTree tree;
  ASSERT_TRUE(tree.Made());
  for (const FixtureFile& file : kMachine) tree.Write(file);
  for (const FixtureFile& file : GetParam().files) tree.Write(file);
  EXPECT_EQ(KernelAvailableBytes(tree.Files()), GetParam().expected);
}

const std::string kService = "cgroup/system.slice/quildra.service/";
const std::string kOuter = "cgroup/outer/";
const std::string kInner = "cgroup/outer/inner/";
const std::string kDocker = "cgroup/memory/docker/c0ffee/";

INSTANTIATE_TEST_SUITE_P(
    Memory, KernelEstimateTest,
    testing::Values(
        EstimateCase{"NoCgroupAtAll", {}, 8192 * kMiB},
        EstimateCase{"MemAvailableUnreadable", {{"proc/meminfo", std::nullopt}}, kNoMemoryEstimate},
        EstimateCase{"MemAvailableMalformed",
                     {{"proc/meminfo", "MemTotal: 16777216 kB\nMemAvailable: lots kB\n"}},
                     kNoMemoryEstimate},
        EstimateCase{"CgroupListMalformed",
                     {{"proc/self/cgroup", "garbage\n0:/one-colon-only\n\n"},
                      {"cgroup/memory.max", Bytes(1)},
                      {"cgroup/memory.current", Bytes(0)}},
                     8192 * kMiB},

        // cgroup v2
        EstimateCase{"V2NoLimit",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", "max\n"},
                      {kService + "memory.high", "max\n"},
                      {kService + "memory.current", Bytes(100)}},
                     8192 * kMiB},
        // A service whose limit is filled with page cache after it read files: the cache
        // is given back at once, shared memory is not.
        EstimateCase{
            "V2UsageMostlyCache",
            {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
             {kService + "memory.max", Bytes(512)},
             {kService + "memory.high", "max\n"},
             {kService + "memory.current", Bytes(510)},
             {kService + "memory.stat", "anon " + Bytes(60) + "file " + Bytes(450) + "shmem " + Bytes(10) +
                                            "inactive_anon " + Bytes(70) + "inactive_file " + Bytes(300) +
                                            "active_file " + Bytes(140) + "slab_reclaimable " + Bytes(5)}},
            442 * kMiB},
        EstimateCase{"V2OverTheLimit",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", Bytes(256)},
                      {kService + "memory.current", Bytes(300)},
                      {kService + "memory.stat", "inactive_file " + Bytes(10)}},
                     0},
        // The stat file read a moment after the usage, the cache having grown meanwhile.
        EstimateCase{"V2CacheAboveUsage",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", Bytes(512)},
                      {kService + "memory.current", Bytes(100)},
                      {kService + "memory.stat", "inactive_file " + Bytes(150)}},
                     512 * kMiB},
        EstimateCase{"V2HighBelowMax",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", Bytes(1024)},
                      {kService + "memory.high", Bytes(600)},
                      {kService + "memory.current", Bytes(100)}},
                     500 * kMiB},
        EstimateCase{"V2NestedParentTighter",
                     {{"proc/self/cgroup", "0::/outer/inner\n"},
                      {kOuter + "memory.max", Bytes(1024)},
                      {kOuter + "memory.current", Bytes(900)},
                      {kOuter + "memory.stat", "inactive_file " + Bytes(100)},
                      {kInner + "memory.max", "max\n"},
                      {kInner + "memory.current", Bytes(50)}},
                     224 * kMiB},
        EstimateCase{"V2NestedChildTighter",
                     {{"proc/self/cgroup", "0::/outer/inner/\n"},
                      {kOuter + "memory.max", Bytes(4096)},
                      {kOuter + "memory.current", Bytes(1024)},
                      {kInner + "memory.max", Bytes(300)},
                      {kInner + "memory.current", Bytes(200)},
                      {kInner + "memory.stat", "active_file " + Bytes(50)}},
                     150 * kMiB},
        // A container with its own cgroup namespace sees its cgroup as the mount root.
        EstimateCase{"V2ContainerRoot",
                     {{"proc/self/cgroup", "0::/\n"},
                      {"cgroup/memory.max", Bytes(2048)},
                      {"cgroup/memory.current", Bytes(1536)},
                      {"cgroup/memory.stat", "inactive_file " + Bytes(1024)}},
                     1536 * kMiB},
        // A cgroup outside the namespace shows as "/.."; nothing outside the mount is read.
        EstimateCase{"V2PathOutsideTheMount",
                     {{"proc/self/cgroup", "0::/../elsewhere\n"},
                      {"cgroup/memory.max", Bytes(700)},
                      {"cgroup/memory.current", Bytes(0)},
                      {"elsewhere/memory.max", Bytes(1)},
                      {"elsewhere/memory.current", Bytes(0)}},
                     700 * kMiB},
        EstimateCase{"V2LimitMalformed",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", "12abc\n"},
                      {kService + "memory.high", "-1\n"},
                      {kService + "memory.current", Bytes(100)}},
                     8192 * kMiB},
        EstimateCase{"V2UsageUnreadable",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", Bytes(512)},
                      {kService + "memory.current", std::nullopt},
                      {kService + "memory.stat", "inactive_file " + Bytes(10)}},
                     512 * kMiB},
        EstimateCase{"V2StatUnreadable",
                     {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", Bytes(512)},
                      {kService + "memory.current", Bytes(500)},
                      {kService + "memory.stat", std::nullopt}},
                     12 * kMiB},
        EstimateCase{
            "V2StatFieldMalformed",
            {{"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
             {kService + "memory.max", Bytes(512)},
             {kService + "memory.current", Bytes(500)},
             {kService + "memory.stat", "inactive_file -5\nactive_file " + Bytes(100) + "truncated"}},
            112 * kMiB},
        EstimateCase{"MemAvailableTighterThanTheCgroup",
                     {{"proc/meminfo", "MemAvailable:     307200 kB\n"},
                      {"proc/self/cgroup", "0::/system.slice/quildra.service\n"},
                      {kService + "memory.max", Bytes(1024)},
                      {kService + "memory.current", Bytes(0)}},
                     300 * kMiB},

        // cgroup v1: the usage and the total_ fields cover the descendants, the fields
        // without the prefix only the cgroup's own pages.
        EstimateCase{"V1UsageMostlyCache",
                     {{"proc/self/cgroup", "4:memory:/docker/c0ffee\n1:cpu,cpuacct:/docker/c0ffee\n"},
                      {kDocker + "memory.limit_in_bytes", Bytes(256)},
                      {kDocker + "memory.usage_in_bytes", Bytes(250)},
                      {kDocker + "memory.stat",
                       "cache " + Bytes(201) + "inactive_file " + Bytes(1) + "active_file " + Bytes(1) +
                           "hierarchical_memory_limit " + Bytes(256) + "total_cache " + Bytes(201) +
                           "total_inactive_file " + Bytes(150) + "total_active_file " + Bytes(50)}},
                     206 * kMiB},
        // A container without its own cgroup namespace, whose mount root is its cgroup, under
        // the limit of an ancestor it cannot see.
        EstimateCase{"V1HierarchicalLimit",
                     {{"proc/self/cgroup", "4:memory:/docker/c0ffee\n"},
                      {"cgroup/memory/memory.limit_in_bytes", kV1Unlimited},
                      {"cgroup/memory/memory.usage_in_bytes", Bytes(100)},
                      {"cgroup/memory/memory.stat", "hierarchical_memory_limit " + Bytes(512)}},
                     412 * kMiB},
        // A container without its own cgroup namespace: its path is not under the mount,
        // whose root is its cgroup.
        EstimateCase{"V1PathNotMounted",
                     {{"proc/self/cgroup", "4:memory:/docker/c0ffee\n"},
                      {"cgroup/memory/memory.limit_in_bytes", Bytes(1024)},
                      {"cgroup/memory/memory.usage_in_bytes", Bytes(200)}},
                     824 * kMiB},
        EstimateCase{
            "V1NoLimit",
            {{"proc/self/cgroup", "4:memory:/\n"},
             {"cgroup/memory/memory.limit_in_bytes", kV1Unlimited},
             {"cgroup/memory/memory.usage_in_bytes", Bytes(3072)},
             {"cgroup/memory/memory.stat", std::string("hierarchical_memory_limit ") + kV1Unlimited}},
            8192 * kMiB},
        // Hybrid layout: memory is a v1 controller, shared with cpu; the unified line finds
        // no memory files.
        EstimateCase{"V1BesideTheUnifiedLine",
                     {{"proc/self/cgroup", "0::/user.slice\n5:cpu,memory:/user.slice\n"},
                      {"cgroup/memory/user.slice/memory.limit_in_bytes", Bytes(1024)},
                      {"cgroup/memory/user.slice/memory.usage_in_bytes", Bytes(24)}},
                     1000 * kMiB}),
    [](const auto& info) { return std::string(info.param.name); });

std::optional<std::uint64_t> MemAvailableFromProc() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  std::uint64_t kibibytes = 0;
  while (meminfo >> key >> kibibytes >> unit) {
    if (key == "MemAvailable:") return kibibytes * 1024;
  }
  return std::nullopt;
}

// This machine's own files, read by the probe and by hand around it.
TEST(KernelAvailableBytes, ReadsThisMachinesMemAvailable) {
  const FixtureTree noCgroup;
  ASSERT_TRUE(noCgroup.Made());
  const auto before = MemAvailableFromProc();
  if (!before) GTEST_SKIP() << "/proc/meminfo has no MemAvailable";
  const std::uint64_t probed = KernelAvailableBytes({"/proc", noCgroup.Files().cgroup});
  const std::uint64_t everything = PlatformMemory().AvailableBytes();
  const auto after = MemAvailableFromProc().value_or(*before);
  // MemAvailable moves with the rest of the machine: allow for that.
  const std::uint64_t low = std::min(*before, after), high = std::max(*before, after);
  EXPECT_LE(probed, high + 256 * kMiB);
  EXPECT_GE(probed + 256 * kMiB, low);
  EXPECT_LE(everything, high + 256 * kMiB);
}

// --- Resource limits -------------------------------------------------------------------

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

TEST(PlatformMemory, TheEstimateReflectsTheDataLimit) {
  constexpr std::uint64_t kRoom = 128 * kMiB;
  const ScopedDataLimit limit(static_cast<rlim_t>(DataBytesFromProc() + kRoom));
  if (!limit.Applied()) GTEST_SKIP() << "the data limit cannot be set, or is not in force, here";
  EXPECT_LE(PlatformMemory().AvailableBytes(), kRoom);
}

TEST(ResourceLimitRoom, IsTheDataLimitLessTheDataSizeOrTheLimitWhenTheSizeIsUnknown) {
  rlimit addressSpace{};
  getrlimit(RLIMIT_AS, &addressSpace);
  if (addressSpace.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "an address-space limit is set";
  const std::uint64_t soft = DataBytesFromProc() + 256 * kMiB;
  const ScopedDataLimit limit(static_cast<rlim_t>(soft));
  if (!limit.Applied()) GTEST_SKIP() << "the data limit cannot be set, or is not in force, here";
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));

  const FixtureTree tree;
  ASSERT_TRUE(tree.Made());
  tree.Write({"proc/self/statm", "9000 500 100 10 0 1000 0\n"});
  EXPECT_EQ(ResourceLimitRoom(tree.Files()), soft - 1000 * page);
  tree.Write({"proc/self/statm", std::nullopt});
  EXPECT_EQ(ResourceLimitRoom(tree.Files()), soft);
}

}  // namespace
}  // namespace platform
