#include "platform/runtime/memory.h"

#include <atomic>
#include <cstdlib>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory_probe.h"

namespace platform {
namespace {

std::atomic<const ScopedAvailableMemory*> activeOverride{nullptr};
std::atomic<ScopedFailingAllocation*> activeFailure{nullptr};

}  // namespace

std::uint64_t AvailableMemoryBytes() {
  if (const ScopedAvailableMemory* scoped = activeOverride.load()) return scoped->Bytes();
  return ProbeAvailableMemoryBytes();
}

void CheckCanAllocate(std::uint64_t bytes) {
  const std::uint64_t available = AvailableMemoryBytes();
  if (bytes > available || available - bytes < bytes / 8) throw EOutOfMemory();
}

void* GrowAllocation(void* block, std::size_t bytes) noexcept {
  if (ScopedFailingAllocation* failure = activeFailure.load(); failure && !failure->Grant()) return nullptr;
  return std::realloc(block, bytes);
}

ScopedAvailableMemory::ScopedAvailableMemory(std::uint64_t bytes)
    : bytes_(bytes), enclosing_(activeOverride.exchange(this)) {}

ScopedAvailableMemory::~ScopedAvailableMemory() {
  activeOverride.store(enclosing_);
}

ScopedFailingAllocation::ScopedFailingAllocation(int granted)
    : granted_(granted), enclosing_(activeFailure.exchange(this)) {}

ScopedFailingAllocation::~ScopedFailingAllocation() {
  activeFailure.store(enclosing_);
}

bool ScopedFailingAllocation::Grant() noexcept {
  if (granted_ <= 0) return false;
  --granted_;
  return true;
}

}  // namespace platform
