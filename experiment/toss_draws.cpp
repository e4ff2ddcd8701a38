/*
 * Hands each batch of tosses to the kernel KernelInUse returns at call time.
 */
#include "experiment/toss_draws.h"

#include "experiment/toss_kernels.h"

namespace experiment {

std::uint32_t DrawTosses(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  return KernelInUse().draw(seed, ones, tosses, coin1One);
}

}  // namespace experiment
