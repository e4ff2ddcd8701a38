#include "chart/chart_summary.h"

#include "chart/chart_geometry.h"
#include "experiment/fluctuation.h"
#include "platform/runtime/number_text.h"

namespace chart {

namespace {

// "1 lancer", "2 lancers": French takes the singular for 0 and 1.
std::string Counted(std::int64_t count, const char* noun) {
  return platform::IntToStr(count) + ' ' + noun + (count > 1 ? "s" : "");
}

std::string Percent(std::int64_t tenths) {
  return platform::TenthsToStr(tenths, platform::DecimalSeparator()) + " %";
}

// What the texts say of toss n, 1 ≤ n ≤ the tosses made.
struct Reading {
  std::string interval;  // "[A % ; B %]"
  std::string within;    // "K pièces sur 20"
  std::string coin1;     // "P %"
};

Reading ReadingAt(const experiment::RunState& state, std::int32_t n) {
  const experiment::CoinCounts counts = state.tossRecord.CountsAfter(n);
  const experiment::IntervalTenths bounds = experiment::FluctuationTenths(n);
  return {"[" + Percent(bounds.lower) + " ; " + Percent(bounds.upper) + "]",
          Counted(experiment::CoinsWithin(counts, n), "pièce") + " sur " + platform::IntToStr(experiment::kCoins),
          Percent(experiment::PercentTenths(counts[0], n))};
}

}  // namespace

std::string ChartSummary(const experiment::RunState& state) {
  const std::int32_t n = state.tossRecord.Made();
  if (n < 1) return "Aucun lancer n'a encore été fait.";
  const Reading reading = ReadingAt(state, n);
  return "Après " + Counted(n, "lancer") + " : " + reading.within + " dans l'intervalle de fluctuation " +
         reading.interval + ". Pièce 1 : " + reading.coin1 + " de PILE.";
}

std::int32_t TossUnder(int x) {
  if (x < kPixelsPerToss / 2) return 0;
  return static_cast<std::int32_t>((x + kPixelsPerToss / 2) / kPixelsPerToss);
}

std::string TossReading(const experiment::RunState& state, std::int32_t n) {
  if (n < 1 || n > state.tossRecord.Made()) return {};
  const Reading reading = ReadingAt(state, n);
  return "Lancer " + platform::IntToStr(n) + " : intervalle " + reading.interval + ", " + reading.within +
         " dedans ; pièce 1 : " + reading.coin1;
}

}  // namespace chart
