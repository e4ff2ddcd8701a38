// The memory estimate of the WebAssembly build, run under node or a browser.
#include <emscripten/heap.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory.h"

namespace platform {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(WebAssemblyMemory, TheEstimateStaysUnderTheHeapCeiling) {
  const std::uint64_t ceiling = emscripten_get_heap_max();
  const std::uint64_t available = PlatformMemory().AvailableBytes();
  EXPECT_LT(available, ceiling);
  // The program itself takes a few megabytes at most.
  EXPECT_GT(available + 64 * kMiB, ceiling);
  EXPECT_THROW(CheckCanAllocate(PlatformMemory(), ceiling), EOutOfMemory);
}

// Memory taken by the program counts as in use; once given back to malloc it counts as
// available again, although the heap never shrinks.
TEST(WebAssemblyMemory, TheEstimateFollowsWhatIsInUse) {
  constexpr std::size_t kTaken = 64 * kMiB;
  const std::uint64_t before = PlatformMemory().AvailableBytes();
  void* const block = std::malloc(kTaken);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kTaken);
  const std::uint64_t whileTaken = PlatformMemory().AvailableBytes();
  std::free(block);
  const std::uint64_t after = PlatformMemory().AvailableBytes();

  EXPECT_LE(whileTaken + kTaken, before + kMiB);
  EXPECT_GE(whileTaken + kTaken + kMiB, before);
  EXPECT_LE(after, before + kMiB);
  EXPECT_GE(after + kMiB, before);
}

// A block larger than the heap can hold is refused by the allocator itself, cleanly, and the
// block keeps its contents.
TEST(WebAssemblyMemory, TheAllocatorsRefusalLeavesTheBlockAsItWas) {
  MemorySource& heap = PlatformMemory();
  auto* const block = static_cast<std::int32_t*>(heap.Grow(nullptr, 3 * sizeof(std::int32_t)));
  ASSERT_NE(block, nullptr);
  for (std::int32_t k = 0; k < 3; ++k) block[k] = k + 7;
  // Leaves less than 2 GiB under the ceiling, in blocks that malloc gives (it refuses any
  // single block of 2 GiB or more).
  constexpr std::size_t kBlock = 256 * kMiB;
  std::vector<void*> ballast;
  while (heap.AvailableBytes() > 1536 * kMiB) {
    ballast.push_back(std::malloc(kBlock));
    ASSERT_NE(ballast.back(), nullptr);
  }
  EXPECT_EQ(heap.Grow(block, static_cast<std::size_t>(2047 * kMiB)), nullptr);
  for (void* taken : ballast) std::free(taken);
  EXPECT_EQ(std::vector<std::int32_t>(block, block + 3), (std::vector<std::int32_t>{7, 8, 9}));
  std::free(block);
}

}  // namespace
}  // namespace platform
