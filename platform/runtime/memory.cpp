#include "platform/runtime/memory.h"

#include <atomic>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory_probe.h"

namespace platform {
namespace {

std::atomic<const ScopedAvailableMemory*> activeOverride{nullptr};

}  // namespace

std::uint64_t AvailableMemoryBytes() {
  if (const ScopedAvailableMemory* scoped = activeOverride.load()) return scoped->Bytes();
  return ProbeAvailableMemoryBytes();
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
