#pragma once

#include <cstdint>
#include <span>

#include "experiment/coin_walks.h"
#include "experiment/toss_draws.h"

namespace experiment {

// A way of drawing tosses, with DrawTosses's arguments and results.
using DrawTossesFunction = std::uint32_t(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One);

// One way of drawing tosses and of walking coins over them: `lanes` tosses at a time in the
// vector registers named by `name`, or one after the other when `lanes` is 1. Every kernel
// gives the same counts, state and last draw as drawing the tosses one after the other, and
// the same walks.
struct TossKernel {
  const char* name;
  int lanes;
  DrawTossesFunction* draw;
  WalkCoinsFunction* walk;
};

// The kernels this processor can run, widest first; the last draws the tosses one after the
// other. DrawTosses and WalkCoins use the first, unless UseKernel chose another.
std::span<const TossKernel> TossKernels();

// The kernel DrawTosses and WalkCoins use.
const TossKernel& KernelInUse();
// Has DrawTosses and WalkCoins use `kernel`, one of TossKernels(), from their next call: the
// program as it runs on a processor whose widest vectors are that kernel's, for a benchmark to
// measure. Not while tosses are being drawn.
void UseKernel(const TossKernel& kernel);

}  // namespace experiment
