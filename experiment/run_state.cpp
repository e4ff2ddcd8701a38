#include "experiment/run_state.h"

#include <algorithm>

#include "platform/runtime/memory.h"

namespace experiment {

namespace {

constexpr std::int32_t kInitialTosses = 100;

std::int32_t WrappingSuccessor(std::int32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}

}  // namespace

void RunState::alloue_courbes_initiales() {
  for (platform::Series& s : courbe) {
    s.Resize(kInitialTosses + 1);
    s.ClearEntries(1, kInitialTosses);
  }
}

void RunState::prepare_series(std::int32_t N) {
  nombre_lancers = N;
  const std::int32_t length = WrappingSuccessor(N);
  if (length > 0 && length < platform::Series::kMaxLengthExclusive) {
    std::uint64_t growth = 0;
    ForEachSeries([&](const platform::Series& s) {
      growth += static_cast<std::uint64_t>(std::max(0, length - s.Length())) * sizeof(std::int32_t);
    });
    // A run no longer than the last one takes no new storage and is never refused for it.
    if (growth > 0) platform::CheckCanAllocate(growth);
  }
  // Entries kept from the previous length are cleared; added ones are zero already.
  ForEachSeries([&](platform::Series& s) {
    const std::int32_t kept = std::min(s.Length(), length);
    s.Resize(length);
    s.ClearEntries(1, kept - 1);
  });
}

}  // namespace experiment
