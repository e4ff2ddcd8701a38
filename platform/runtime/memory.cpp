/*
 * Supplies the platform's memory source, a heap whose estimate comes from this build's probe and
 * whose growth is realloc, and refuses requests that would leave less than an eighth of themselves
 * spare.
 */
#include "platform/runtime/memory.h"

#include <cstdlib>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory_probe.h"

namespace platform {
namespace {

class PlatformHeap final : public MemorySource {
 public:
  std::uint64_t AvailableBytes() const override { return ProbeAvailableMemoryBytes(); }
  void* Grow(void* block, std::size_t bytes) noexcept override { return std::realloc(block, bytes); }
};

}  // namespace

MemorySource& PlatformMemory() {
  static PlatformHeap heap;  // holds nothing: every answer comes from the platform
  return heap;
}

void CheckCanAllocate(const MemorySource& memory, std::uint64_t bytes) {
  const std::uint64_t available = memory.AvailableBytes();
  // The first test keeps the unsigned subtraction from wrapping; for 8000 bytes, at least 9000
  // must be available.
  if (bytes > available || available - bytes < bytes / 8) throw EOutOfMemory();
}

}  // namespace platform
