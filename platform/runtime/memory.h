#pragma once

#include <cstdint>

namespace platform {

// Memory the process can really obtain now, in bytes: the smallest of the
// kernel's MemAvailable, the room left under the cgroup memory limits and
// the room left under RLIMIT_AS and RLIMIT_DATA. Sources that cannot be read
// are ignored; with none, a very large value. Linux overcommits, so asking
// first lets a huge allocation be refused cleanly instead of the process
// being killed later when the pages are touched.
std::uint64_t AvailableMemoryBytes();

// Throws EOutOfMemory when `bytes` plus a safety reserve for the rest of the
// program (64 MiB) exceeds AvailableMemoryBytes().
void CheckCanAllocate(std::uint64_t bytes);

// While it lives, AvailableMemoryBytes() returns `bytes`. Scopes nest: the
// end of one restores the value of the enclosing one.
class ScopedAvailableMemory {
 public:
  explicit ScopedAvailableMemory(std::uint64_t bytes);
  ~ScopedAvailableMemory();

  ScopedAvailableMemory(const ScopedAvailableMemory&) = delete;
  ScopedAvailableMemory& operator=(const ScopedAvailableMemory&) = delete;

  std::uint64_t Bytes() const noexcept { return bytes_; }

 private:
  std::uint64_t bytes_;
  const ScopedAvailableMemory* enclosing_;
};

}  // namespace platform
