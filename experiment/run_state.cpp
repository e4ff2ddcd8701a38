#include "experiment/run_state.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/runtime/memory.h"

namespace experiment {

namespace {

constexpr std::int32_t kInitialTosses = 100;
constexpr int kSeriesCount = kCoins + 2;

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
  std::array<std::int32_t, kSeriesCount> previous{};
  std::uint64_t growth = 0;
  int index = 0;
  ForEachSeries([&](const platform::Series& s) {
    previous[index++] = s.Length();
    if (length > s.Length()) growth += static_cast<std::uint64_t>(length - s.Length()) * sizeof(std::int32_t);
  });
  // The whole growth is weighed at once, so that a run the machine cannot hold is refused
  // before anything is allocated. A run no longer than the last one takes no new storage
  // and is never refused for it.
  if (growth > 0 && length < platform::Series::kMaxLengthExclusive) platform::CheckCanAllocate(growth);

  // The series that grow get their storage first, keeping their entries, and nothing is
  // cleared or shrunk until all of them have it: should one be refused, by the estimate or
  // by the allocator, the grown ones get their previous length back and the last run's
  // results are whole. Each series is grown in place or moved by realloc on its own, so
  // there is never a second copy of the series and the peak stays that of the new ones.
  // A length out of range is refused by the first resize, that of courbe1, before any
  // series changes.
  try {
    ForEachSeries([&](platform::Series& s) {
      if (s.Length() < length) s.Resize(length);
    });
  } catch (...) {
    index = 0;
    ForEachSeries([&](platform::Series& s) { s.Resize(previous[index++]); });
    throw;
  }
  // Entries kept from the previous length are cleared; added ones are zero already.
  index = 0;
  ForEachSeries([&](platform::Series& s) {
    s.Resize(length);
    s.ClearEntries(1, std::min(previous[index++], length) - 1);
  });
}

}  // namespace experiment
