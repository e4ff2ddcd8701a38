#include "experiment/run_state.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/runtime/errors.h"

namespace experiment {

namespace {

constexpr std::int32_t kInitialTosses = 100;
// Lengths from this one on are refused: a series' bytes, four per entry, must fit a 32-bit
// signed count.
constexpr std::int32_t kLengthRefused = std::int32_t{1} << 29;

std::int32_t WrappingSuccessor(std::int32_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}

template <std::size_t... Coin>
std::array<RunSeries, kCoins> CoinSeriesOf(const TossRecord& record, const std::int32_t& length,
                                           std::index_sequence<Coin...>) {
  return {RunSeries(record, length, RunSeries::Of::Coin, static_cast<int>(Coin))...};
}

}  // namespace

RunState::RunState(platform::MemorySource& memory)
    : tosses(memory),
      courbe(CoinSeriesOf(tosses, coinLength_, std::make_index_sequence<kCoins>())),
      enveloppe_haute(tosses, intervalLength_, RunSeries::Of::UpperBound),
      enveloppe_basse(tosses, intervalLength_, RunSeries::Of::LowerBound) {}

void RunState::alloue_courbes_initiales() {
  tosses.Restart();
  coinLength_ = kInitialTosses + 1;
}

void RunState::prepare_series(std::int32_t N) {
  nombre_lancers = N;
  const std::int32_t length = WrappingSuccessor(N);
  if (length < 0 || length >= kLengthRefused) throw platform::ERangeError();
  // The only storage a run takes, its checkpoints, is obtained before anything changes: a
  // refusal, by the estimate or by the allocator, leaves the last run's results whole.
  tosses.Reserve(length - 1);
  tosses.Restart();
  coinLength_ = length;
  intervalLength_ = length;
}

std::int32_t RunState::StoredTosses() const {
  return std::min(coinLength_, intervalLength_) - 1;
}

}  // namespace experiment
