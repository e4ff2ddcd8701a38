#include "platform/runtime/memory_probe_linux.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/runtime/memory.h"
#include "platform/runtime/memory_probe.h"

namespace platform {
namespace {

std::uint64_t RoomLeft(std::uint64_t limit, std::uint64_t used) {
  return used >= limit ? 0 : limit - used;
}

// Lowers `bound` to `candidate` when that is known and smaller.
void Tighten(std::optional<std::uint64_t>& bound, std::optional<std::uint64_t> candidate) {
  if (candidate && (!bound || *candidate < *bound)) bound = candidate;
}

// A whole token of decimal digits; nothing for anything else ("max", "-1", "12kB").
std::optional<std::uint64_t> ParseNumber(std::string_view token) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// A file that holds a single number, such as memory.max or memory.usage_in_bytes.
// Nothing when it cannot be read or holds anything else (cgroup v2 writes "max" for
// "no limit").
std::optional<std::uint64_t> ReadNumberFile(const std::string& path) {
  std::ifstream in(path);
  std::string token, extra;
  if (!(in >> token) || in >> extra) return std::nullopt;
  return ParseNumber(token);
}

// The value of each of `keys` in a flat keyed file, whose lines read "key value ..."
// (memory.stat, meminfo); nothing for a key that is missing or whose value is not a
// number. The file is read once, as the kernel writes all of it at every read.
template <std::size_t kCount>
std::array<std::optional<std::uint64_t>, kCount> ReadFields(
    const std::string& path, const std::array<std::string_view, kCount>& keys) {
  constexpr std::string_view kBlanks = " \t";
  std::array<std::optional<std::uint64_t>, kCount> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::string_view rest(line);
    const std::string_view key = rest.substr(0, rest.find_first_of(kBlanks));
    rest.remove_prefix(key.size());
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(kBlanks)));
    const std::string_view value = rest.substr(0, rest.find_first_of(kBlanks));
    for (std::size_t k = 0; k < kCount; ++k) {
      if (!key.empty() && key == keys[k]) values[k] = ParseNumber(value);
    }
  }
  return values;
}

std::optional<std::uint64_t> MemAvailableBytes(const LinuxMemoryFiles& files) {
  const auto [kibibytes] = ReadFields<1>(files.proc + "/meminfo", {"MemAvailable:"});
  if (!kibibytes) return std::nullopt;
  constexpr std::uint64_t kKiB = 1024;  // meminfo counts in kB
  return *kibibytes > kNoMemoryEstimate / kKiB ? kNoMemoryEstimate : *kibibytes * kKiB;
}

// The files of one cgroup directory that bound the memory of the processes in it.
struct CgroupLayout {
  // Files holding a limit; each one bounds the usage. nullptr for none.
  std::array<const char*, 2> limitFiles;
  // A memory.stat field of the mount root holding the limits of the ancestors that the
  // mount does not show; empty for none.
  std::string_view unseenLimitField;
  // The memory the cgroup is charged for now, page cache included.
  const char* usageFile;
  // memory.stat fields of the page cache on the file LRU lists: clean or written back
  // on demand, the kernel reclaims it before it refuses the cgroup memory, as its
  // MemAvailable counts the page cache of the whole machine. Shared memory and tmpfs
  // pages live on the anonymous lists and stay counted as used.
  std::array<std::string_view, 2> reclaimableFields;
};

// cgroup v2. memory.high is a limit too: past it the kernel throttles the cgroup's
// allocations until it has reclaimed enough, so a run growing beyond it would crawl.
// memory.current and memory.stat cover the cgroup and everything below it.
constexpr CgroupLayout kUnifiedLayout{
    {"memory.max", "memory.high"}, "", "memory.current", {"inactive_file", "active_file"}};

// cgroup v1. memory.usage_in_bytes covers the cgroup and its descendants, and so do
// the total_ fields of memory.stat (the ones without the prefix count the cgroup's
// own pages only). hierarchical_memory_limit is the tightest limit of the cgroup and
// all its ancestors: at the mount root it brings in those a container does not see;
// further down it adds nothing that the walk up to the root does not find.
constexpr CgroupLayout kV1Layout{{"memory.limit_in_bytes", nullptr},
                                 "hierarchical_memory_limit",
                                 "memory.usage_in_bytes",
                                 {"total_inactive_file", "total_active_file"}};

struct CgroupStat {
  std::optional<std::uint64_t> unseenLimit;
  std::uint64_t reclaimable = 0;
};

CgroupStat ReadCgroupStat(const std::string& directory, const CgroupLayout& layout) {
  const auto [unseenLimit, inactive, active] =
      ReadFields<3>(directory + "/memory.stat",
                    {layout.unseenLimitField, layout.reclaimableFields[0], layout.reclaimableFields[1]});
  const std::uint64_t first = inactive.value_or(0), second = active.value_or(0);
  return {unseenLimit, first + std::min(second, kNoMemoryEstimate - first)};
}

// Lowers `room` to what is left under the limits of one cgroup directory: the limit
// less the usage that the kernel cannot give back, the usage less the reclaimable page
// cache. The cache only ever adds room, so memory.stat, slow to read, is read only when
// it can change the answer, and at a v1 mount root for the limits of unseen ancestors.
void LowerToCgroupRoom(std::uint64_t& room, const std::string& directory, const CgroupLayout& layout,
                       bool mountRoot) {
  std::optional<CgroupStat> stat;
  std::optional<std::uint64_t> limit;
  for (const char* file : layout.limitFiles) {
    if (file) Tighten(limit, ReadNumberFile(directory + '/' + file));
  }
  if (mountRoot && !layout.unseenLimitField.empty()) {
    stat = ReadCgroupStat(directory, layout);
    Tighten(limit, stat->unseenLimit);
  }
  if (!limit) return;

  const auto usage = ReadNumberFile(directory + '/' + layout.usageFile);
  // Without the usage the limit alone still bounds what can be had.
  if (!usage) {
    room = std::min(room, *limit);
    return;
  }
  if (RoomLeft(*limit, *usage) >= room) return;
  if (!stat) stat = ReadCgroupStat(directory, layout);
  // The files are read one after the other while the usage moves: the cache can exceed the usage
  // read a moment before.
  room = std::min(room, RoomLeft(*limit, *usage - std::min(*usage, stat->reclaimable)));
}

// Whether `item` is one of the parts of `list` between `separator`s.
bool ListsItem(std::string_view list, char separator, std::string_view item) {
  while (true) {
    const auto end = list.find(separator);
    if (list.substr(0, end) == item) return true;
    if (end == std::string_view::npos) return false;
    list.remove_prefix(end + 1);
  }
}

// Lowers `room` along the cgroup `path` and all its ancestors under `mount`: a limit on
// any ancestor applies too. The walk always ends with the mount root, which is the
// process's own cgroup inside a container whose path is not mounted. A path that climbs
// out of the mount ("/.." for a cgroup outside the namespace) is only looked at from the
// mount root.
void LowerAlongCgroupPath(std::uint64_t& room, std::string path, const std::string& mount,
                          const CgroupLayout& layout) {
  if (ListsItem(path, '/', "..")) path.clear();
  while (true) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    LowerToCgroupRoom(room, mount + path, layout, path.empty());
    if (path.empty()) return;
    const auto slash = path.rfind('/');
    path.resize(slash == std::string::npos ? 0 : slash);
  }
}

// self/cgroup lines read "id:controllers:path"; the unified hierarchy has id 0 and no
// controllers, cgroup v1 names "memory" among the controllers of its line.
void LowerToCgroupRoom(std::uint64_t& room, const LinuxMemoryFiles& files) {
  std::ifstream in(files.proc + "/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find(':');
    const auto second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string_view id(line.data(), first);
    const std::string_view controllers(line.data() + first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (id == "0" && controllers.empty()) {
      LowerAlongCgroupPath(room, path, files.cgroup, kUnifiedLayout);
    } else if (ListsItem(controllers, ',', "memory")) {
      LowerAlongCgroupPath(room, path, files.cgroup + "/memory", kV1Layout);
    }
  }
}

struct ProcessSize {
  std::uint64_t addressSpaceBytes;
  std::uint64_t dataBytes;
};

// self/statm gives, in pages: size resident shared text lib data dt.
std::optional<ProcessSize> ReadProcessSize(const LinuxMemoryFiles& files) {
  std::ifstream in(files.proc + "/self/statm");
  std::uint64_t size = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
  if (!(in >> size >> resident >> shared >> text >> lib >> data)) return std::nullopt;
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0) return std::nullopt;
  const auto page = static_cast<std::uint64_t>(pageSize);
  return ProcessSize{size * page, data * page};
}

std::optional<std::uint64_t> SoftLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace

std::uint64_t KernelAvailableBytes(const LinuxMemoryFiles& files) {
  std::uint64_t room = MemAvailableBytes(files).value_or(kNoMemoryEstimate);
  LowerToCgroupRoom(room, files);
  return room;
}

std::uint64_t ResourceLimitRoom(const LinuxMemoryFiles& files) {
  const auto addressSpaceLimit = SoftLimit(RLIMIT_AS);
  const auto dataLimit = SoftLimit(RLIMIT_DATA);
  if (!addressSpaceLimit && !dataLimit) return kNoMemoryEstimate;
  // Without the process's size each limit still bounds what can be had.
  const ProcessSize size = ReadProcessSize(files).value_or(ProcessSize{0, 0});
  std::uint64_t room = kNoMemoryEstimate;
  if (addressSpaceLimit) room = std::min(room, RoomLeft(*addressSpaceLimit, size.addressSpaceBytes));
  if (dataLimit) room = std::min(room, RoomLeft(*dataLimit, size.dataBytes));
  return room;
}

std::uint64_t ProbeAvailableMemoryBytes() {
  const LinuxMemoryFiles files;
  return std::min(KernelAvailableBytes(files), ResourceLimitRoom(files));
}

}  // namespace platform
