#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/runtime/memory.h"

namespace test_support {

// Memory as a test wants the machine to have it: the platform's until told otherwise, or an
// estimate of the test's choosing, or a heap that gives a chosen number of growths and then
// fails as a heap that has run out does, whatever the estimate says.
class FakeMemory : public platform::MemorySource {
 public:
  FakeMemory() = default;
  explicit FakeMemory(std::uint64_t available) : available_(available) {}

  // From now on the estimate is `bytes`.
  void SetAvailable(std::uint64_t bytes) { available_ = bytes; }
  // From now on the heap grants the next `growths` growths, then refuses every one.
  void FailAfter(int growths) { growthsLeft_ = growths; }
  // The platform's estimate and heap again.
  void Restore() {
    available_.reset();
    growthsLeft_.reset();
  }

  // The growths asked of the heap so far, refused ones included.
  int GrowthsAsked() const { return growthsAsked_; }

  std::uint64_t AvailableBytes() const override {
    return available_ ? *available_ : platform::PlatformMemory().AvailableBytes();
  }

  void* Grow(void* block, std::size_t bytes) noexcept override {
    ++growthsAsked_;
    if (growthsLeft_) {
      if (*growthsLeft_ <= 0) return nullptr;
      --*growthsLeft_;
    }
    return platform::PlatformMemory().Grow(block, bytes);
  }

 private:
  std::optional<std::uint64_t> available_;
  std::optional<int> growthsLeft_;
  int growthsAsked_ = 0;
};

}  // namespace test_support
