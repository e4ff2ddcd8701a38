#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform {

// What AvailableMemoryBytes() answers where the platform gives no estimate.
inline constexpr std::uint64_t kNoMemoryEstimate = std::numeric_limits<std::uint64_t>::max();

// Memory the process can obtain now, in bytes, as this platform's probe estimates it
// (memory_probe_*.cpp, chosen when the program is built):
// - Linux: the smallest of the kernel's MemAvailable, the room left under the cgroup memory limits
//   (reclaimable page cache counted as free) and the room left under RLIMIT_AS and RLIMIT_DATA.
//   Linux overcommits, so asking first lets a huge allocation be refused cleanly instead of the
//   process being killed later when the pages are touched.
// - WebAssembly: the heap's ceiling minus what is in use.
// - Elsewhere: kNoMemoryEstimate; the allocator's own failure is then the only refusal.
std::uint64_t AvailableMemoryBytes();

// Throws EOutOfMemory unless `bytes` plus a reserve of an eighth of `bytes` fits in
// AvailableMemoryBytes(). The reserve grows with the request because what the program needs beside
// new storage grows with it: the peak of a run measures 1.04 to 1.08 times its series plus the idle
// footprint for runs of one to thirty million tosses, the excess growing with the run. A growth of
// a few kilobytes thus asks for a few hundred bytes more, never for a fixed margin that a machine
// or a container with little to spare would refuse.
void CheckCanAllocate(std::uint64_t bytes);

// Grows a block of the C library's heap to `bytes` as realloc does, keeping its contents. nullptr
// when the storage cannot be obtained; the block is then left as it was.
void* GrowAllocation(void* block, std::size_t bytes) noexcept;

// While it lives, AvailableMemoryBytes() returns `bytes`. Scopes nest: the end of one restores the
// value of the enclosing one.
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

// While it lives, GrowAllocation() grants the next `granted` growths and then fails like an
// allocator that has run out, whatever the estimate says. Scopes nest like ScopedAvailableMemory.
class ScopedFailingAllocation {
 public:
  explicit ScopedFailingAllocation(int granted);
  ~ScopedFailingAllocation();

  ScopedFailingAllocation(const ScopedFailingAllocation&) = delete;
  ScopedFailingAllocation& operator=(const ScopedFailingAllocation&) = delete;

  // Consumes one growth: true while some are left.
  bool Grant() noexcept;

 private:
  int granted_;
  ScopedFailingAllocation* enclosing_;
};

}  // namespace platform
