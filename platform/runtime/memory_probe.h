#pragma once

#include <cstdint>

namespace platform {

// This platform's own estimate of the memory the process can obtain now, in bytes;
// kNoMemoryEstimate when it has none. One definition is built per platform: memory_probe_linux.cpp,
// memory_probe_wasm.cpp or memory_probe_none.cpp.
std::uint64_t ProbeAvailableMemoryBytes();

}  // namespace platform
