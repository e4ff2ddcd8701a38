#include "experiment/coin_walks.h"

#include "experiment/toss_kernels.h"

namespace experiment {

void WalkCoins(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  // The widest kernel of this processor, chosen at the first call.
  static WalkCoinsFunction* const widest = TossKernels().front().walk;
  widest(seed, tosses, walks);
}

}  // namespace experiment
