/*
 * Defines the shared generator state, which Random advances through RandomFrom.
 */
#include "platform/runtime/random.h"

namespace platform {

std::uint32_t RandSeed = 0;

std::int32_t Random(std::int32_t range) {
  return RandomFrom(RandSeed, range);
}

}  // namespace platform
