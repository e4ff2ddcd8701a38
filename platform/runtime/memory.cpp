#include "platform/runtime/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "platform/runtime/errors.h"

namespace platform {
namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

constexpr const char* kCgroupV2Mount = "/sys/fs/cgroup";
constexpr const char* kCgroupV1MemoryMount = "/sys/fs/cgroup/memory";

std::atomic<const ScopedAvailableMemory*> activeOverride{nullptr};

std::uint64_t RoomLeft(std::uint64_t limit, std::uint64_t used) {
  return used >= limit ? 0 : limit - used;
}

// The number a file starts with; nothing when the file cannot be read or
// starts with something else (cgroup v2 writes "max" for "no limit").
std::optional<std::uint64_t> ReadNumberFile(const std::string& path) {
  std::ifstream in(path);
  std::uint64_t value = 0;
  if (in >> value) return value;
  return std::nullopt;
}

std::optional<std::uint64_t> MemAvailableBytes() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    std::uint64_t kibibytes = 0;
    if (fields >> key >> kibibytes && key == "MemAvailable:") return kibibytes * 1024;
  }
  return std::nullopt;
}

// Room left under the limit of one cgroup directory, if it has a readable one.
std::optional<std::uint64_t> CgroupRoom(const std::string& directory, const char* limitFile,
                                        const char* usageFile) {
  const auto limit = ReadNumberFile(directory + '/' + limitFile);
  const auto usage = ReadNumberFile(directory + '/' + usageFile);
  if (!limit || !usage) return std::nullopt;
  return RoomLeft(*limit, *usage);
}

// Smallest room left along the cgroup `path` and all its ancestors under
// `mount`: a limit on any ancestor applies too. The walk always ends with the
// mount root, which is the process's own cgroup inside a container.
std::uint64_t CgroupRoomAlong(std::string path, const char* mount, const char* limitFile,
                              const char* usageFile) {
  std::uint64_t room = kUnlimited;
  while (true) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (const auto here = CgroupRoom(mount + path, limitFile, usageFile)) {
      room = std::min(room, *here);
    }
    if (path.empty()) return room;
    const auto slash = path.rfind('/');
    path.resize(slash == std::string::npos ? 0 : slash);
  }
}

bool ListsMemoryController(const std::string& controllers) {
  std::istringstream list(controllers);
  std::string controller;
  while (std::getline(list, controller, ',')) {
    if (controller == "memory") return true;
  }
  return false;
}

// /proc/self/cgroup lines read "id:controllers:path"; cgroup v2 has id 0 and
// no controllers, cgroup v1 names "memory" among the controllers.
std::uint64_t CgroupRoom() {
  std::uint64_t room = kUnlimited;
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find(':');
    const auto second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string id = line.substr(0, first);
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::string path = line.substr(second + 1);
    if (id == "0" && controllers.empty()) {
      room = std::min(room, CgroupRoomAlong(path, kCgroupV2Mount, "memory.max", "memory.current"));
    } else if (ListsMemoryController(controllers)) {
      room = std::min(room, CgroupRoomAlong(path, kCgroupV1MemoryMount, "memory.limit_in_bytes",
                                            "memory.usage_in_bytes"));
    }
  }
  return room;
}

struct ProcessSize {
  std::uint64_t addressSpaceBytes;
  std::uint64_t dataBytes;
};

// /proc/self/statm gives, in pages: size resident shared text lib data dt.
std::optional<ProcessSize> ReadProcessSize() {
  std::ifstream in("/proc/self/statm");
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

std::uint64_t ResourceLimitRoom() {
  const auto addressSpaceLimit = SoftLimit(RLIMIT_AS);
  const auto dataLimit = SoftLimit(RLIMIT_DATA);
  if (!addressSpaceLimit && !dataLimit) return kUnlimited;
  const auto size = ReadProcessSize();
  if (!size) return kUnlimited;

  std::uint64_t room = kUnlimited;
  if (addressSpaceLimit) room = std::min(room, RoomLeft(*addressSpaceLimit, size->addressSpaceBytes));
  if (dataLimit) room = std::min(room, RoomLeft(*dataLimit, size->dataBytes));
  return room;
}

}  // namespace

std::uint64_t AvailableMemoryBytes() {
  if (const ScopedAvailableMemory* scoped = activeOverride.load()) return scoped->Bytes();
  return std::min({MemAvailableBytes().value_or(kUnlimited), CgroupRoom(), ResourceLimitRoom()});
}

void CheckCanAllocate(std::uint64_t bytes) {
  const std::uint64_t available = AvailableMemoryBytes();
  if (bytes > available || available - bytes < bytes / 8) throw EOutOfMemory();
}

ScopedAvailableMemory::ScopedAvailableMemory(std::uint64_t bytes)
    : bytes_(bytes), enclosing_(activeOverride.exchange(this)) {}

ScopedAvailableMemory::~ScopedAvailableMemory() {
  activeOverride.store(enclosing_);
}

}  // namespace platform
