#include "platform/runtime/random.h"

namespace platform {

std::uint32_t RandSeed = 0;

std::int32_t Random(std::int32_t range) {
  RandSeed = RandSeed * kRandomMultiplier + kRandomIncrement;
  const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(range)) * RandSeed;
  return static_cast<std::int32_t>(product >> 32);
}

}  // namespace platform
