/*
 * Hands the walks to the walk function of the kernel KernelInUse returns.
 */
#include "experiment/coin_walks.h"

#include "experiment/toss_kernels.h"

namespace experiment {

void WalkCoins(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  KernelInUse().walk(seed, tosses, walks);
}

}  // namespace experiment
