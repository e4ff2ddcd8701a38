// Platforms without a way to ask how much memory is left: every request is let through to the
// allocator, whose failure is reported as "Mémoire insuffisante" by the series that asked.
#include "platform/runtime/memory.h"
#include "platform/runtime/memory_probe.h"

namespace platform {

std::uint64_t ProbeAvailableMemoryBytes() {
  return kNoMemoryEstimate;
}

}  // namespace platform
