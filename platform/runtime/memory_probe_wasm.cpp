// WebAssembly (Emscripten): the heap is one linear memory that grows on demand up to a ceiling
// fixed when the program is linked (4 GiB at most), and the allocator fails cleanly, with a null,
// beyond it.
#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>

#include "platform/runtime/memory.h"
#include "platform/runtime/memory_probe.h"

namespace platform {

// In use: everything below the program break (static data, the stack, every block malloc has taken
// from the heap) except what malloc holds free and can hand out again. Free blocks may be
// scattered, so a large request can still fail after a yes; the series then report it like any
// failed allocation.
std::uint64_t ProbeAvailableMemoryBytes() {
  const std::uint64_t ceiling = emscripten_get_heap_max();
  const std::uint64_t programBreak = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uint64_t heldFree = static_cast<std::uint32_t>(mallinfo().fordblks);
  const std::uint64_t inUse = programBreak > heldFree ? programBreak - heldFree : 0;
  return ceiling > inUse ? ceiling - inUse : 0;
}

}  // namespace platform
