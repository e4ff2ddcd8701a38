#pragma once

#include <cstdint>

namespace platform {

// This platform's own estimate of the memory the process can obtain now, in
// bytes; kNoMemoryEstimate when it has none.
std::uint64_t ProbeAvailableMemoryBytes();

}  // namespace platform
