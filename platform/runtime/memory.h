#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform {

// What MemorySource::AvailableBytes() answers where there is no estimate.
inline constexpr std::uint64_t kNoMemoryEstimate = std::numeric_limits<std::uint64_t>::max();

// Where storage that a run takes comes from: an estimate of what the process can still obtain,
// and the heap that gives it. Whoever makes a run's record chooses it; the program uses the
// platform's.
class MemorySource {
 public:
  virtual ~MemorySource() = default;

  // Memory the process can obtain now, in bytes; kNoMemoryEstimate when there is no estimate.
  virtual std::uint64_t AvailableBytes() const = 0;

  // Grows a block of the C library's heap (nullptr: a new one) to `bytes` as realloc does,
  // keeping its contents; the block it gives is released with std::free. nullptr when the
  // storage cannot be obtained; the block is then left as it was.
  virtual void* Grow(void* block, std::size_t bytes) noexcept = 0;
};

// The platform's memory: the C library's heap, and this platform's probe of what is left
// (memory_probe_*.cpp, chosen when the program is built):
// - Linux: the smallest of the kernel's MemAvailable, the room left under the cgroup memory limits
//   (reclaimable page cache counted as free) and the room left under RLIMIT_AS and RLIMIT_DATA.
//   Linux overcommits, so asking first lets a huge allocation be refused cleanly instead of the
//   process being killed later when the pages are touched.
// - WebAssembly: the heap's ceiling minus what is in use.
// - Elsewhere: kNoMemoryEstimate; the allocator's own failure is then the only refusal.
MemorySource& PlatformMemory();

// Throws EOutOfMemory unless `bytes` plus a reserve of an eighth of `bytes` fits in what
// `memory` estimates is left. The reserve grows with the request: a growth of a few kilobytes
// asks for a few hundred bytes more, never for a fixed margin that a machine or a container
// with little to spare would refuse.
void CheckCanAllocate(const MemorySource& memory, std::uint64_t bytes);

}  // namespace platform
