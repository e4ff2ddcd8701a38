#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Where the Linux probe reads the machine's figures. Tests point it at directories of their own.
struct LinuxMemoryFiles {
  // meminfo, self/cgroup and self/statm under it.
  std::string proc = "/proc";
  // The unified (v2) hierarchy, and the v1 memory controller in memory/.
  std::string cgroup = "/sys/fs/cgroup";
};

// The smallest of the kernel's MemAvailable and the room left under every cgroup memory limit that
// applies to the process. Sources that cannot be read or make no sense are left out; with none,
// kNoMemoryEstimate.
std::uint64_t KernelAvailableBytes(const LinuxMemoryFiles& files);

// Room left under the soft RLIMIT_AS and RLIMIT_DATA of this process, given its size read from
// self/statm; kNoMemoryEstimate when neither is set.
std::uint64_t ResourceLimitRoom(const LinuxMemoryFiles& files);

}  // namespace platform
