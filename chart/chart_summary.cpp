/*
 * Builds the French sentences that describe the chart from the run's per-coin PILE counts after a
 * given toss. ReadingOf is the shared core: it gives the interval, the coins within it and coin
 * 1's percentage at one toss. The public functions clamp a toss or a range to the tosses made,
 * take the counts at its last toss and wrap the reading in a sentence. TossesUnder maps a chart
 * abscissa to the tosses it stands for.
 */
#include "chart/chart_summary.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "chart/chart_geometry.h"
#include "experiment/fluctuation.h"
#include "platform/runtime/number_text.h"

namespace chart {

namespace {

// "1 lancer", "2 lancers": French takes the singular for 0 and 1.
std::string Counted(std::int64_t count, const char* noun) {
  return platform::IntToStr(count) + ' ' + noun + (count > 1 ? "s" : "");
}

std::string Percent(std::int64_t units, int decimals) {
  return platform::FixedToStr(units, decimals, platform::DecimalSeparator()) + " %";
}

// The interval's bounds, without their "%", as `read` gives them.
BoundTexts BoundTextsOf(const experiment::IntervalReading& read, std::string_view separator) {
  return {platform::FixedToStr(read.bounds.lower, read.decimals, separator),
          platform::FixedToStr(read.bounds.upper, read.decimals, separator)};
}

// What the texts say of toss n, 1 ≤ n ≤ the tosses made.
struct Reading {
  std::string interval;  // "[A % ; B %]"
  std::string within;    // "K pièces sur 20"
  std::string coin1;     // "P %"
};

Reading ReadingOf(std::int32_t n, const experiment::PileCounts& counts) {
  // One reading serves both bounds and the percentage, so all three show the same decimals.
  const experiment::IntervalReading read = experiment::ReadInterval(n);
  const BoundTexts bounds = BoundTextsOf(read, platform::DecimalSeparator());
  // Built by appending: GCC 12 at -O3 warns, wrongly, of overlapping copies in "[" + a string.
  std::string interval = "[";
  interval.append(bounds.lower).append(" % ; ").append(bounds.upper).append(" %]");
  return {std::move(interval),
          Counted(experiment::CoinsWithin(counts, n), "pièce") + " sur " + platform::IntToStr(experiment::kCoins),
          Percent(experiment::PercentIn(counts[0], n, read.decimals), read.decimals)};
}

}  // namespace

std::string ChartSummary(const experiment::RunState& state) {
  const std::int32_t n = state.tosses.Done();
  if (n < 1) return "Aucun lancer n'a encore été fait.";
  return SummaryAfter(n, experiment::CoinCountsAfter(state.tosses, n));
}

std::string SummaryAfter(std::int32_t n, const experiment::PileCounts& counts) {
  const Reading reading = ReadingOf(n, counts);
  return "Après " + Counted(n, "lancer") + " : " + reading.within + " dans l'intervalle de fluctuation " +
         reading.interval + ". Pièce 1 : " + reading.coin1 + " de PILE.";
}

BoundTexts IntervalBoundTexts(std::int32_t n, std::string_view separator) {
  return BoundTextsOf(experiment::ReadInterval(n), separator);
}

std::int32_t TossUnder(std::int64_t x) {
  if (x < kPixelsPerToss / 2) return 0;
  // Rounds x / 10 to the nearest toss, halves going up: x = 14 gives 1 and x = 15 gives 2. The
  // int32 clamp keeps a huge x from wrapping.
  const std::int64_t toss = (x + kPixelsPerToss / 2) / kPixelsPerToss;
  return static_cast<std::int32_t>(std::min<std::int64_t>(toss, std::numeric_limits<std::int32_t>::max()));
}

std::string TossReading(const experiment::RunState& state, std::int32_t n) {
  // Toss 0 and tosses not yet made read as empty, so a pointer outside the run shows nothing.
  if (n < 1 || n > state.tosses.Done()) return {};
  return ReadingAfter(n, experiment::CoinCountsAfter(state.tosses, n));
}

std::string ReadingAfter(std::int32_t n, const experiment::PileCounts& counts) {
  return ReadingOver({n, n}, counts);
}

TossRange TossesUnder(const TossScale& scale, std::int64_t x) {
  // At the real size each toss has its own abscissa, so the nearest toss stands alone.
  if (!scale.Squeezed()) {
    const std::int32_t n = TossUnder(x);
    return {n, n};
  }
  const TossRange column = scale.TossesAt(x);
  if (!column.Empty()) return column;
  // Between two tosses: the nearer of the last one left of x and the first one right of it.
  const TossRange left = scale.TossesIn(TossScale::kFirstTossX, x);
  const TossRange right = scale.TossesIn(x, scale.Width());
  // With no toss on either side there is nothing to read; with one side empty, the other side's
  // nearest toss is taken.
  if (left.Empty() && right.Empty()) return {};
  if (left.Empty()) return {right.first, right.first};
  if (right.Empty()) return {left.last, left.last};
  // The comparison is strict, so at equal distance the toss on the right wins: with tosses at 100
  // and 110 and x = 105, the right one is read.
  const bool leftNearer = x - scale.X(left.last) < scale.X(right.first) - x;
  const std::int32_t n = leftNearer ? left.last : right.first;
  return {n, n};
}

std::string TossesReading(const experiment::RunState& state, TossRange tosses) {
  // Clamped to 1 .. tosses made; a range lying wholly outside comes out empty.
  tosses.first = std::max(tosses.first, 1);
  tosses.last = std::min(tosses.last, state.tosses.Done());
  if (tosses.Empty()) return {};
  // The counts are taken after the range's last toss, which is the toss the reading describes.
  return ReadingOver(tosses, experiment::CoinCountsAfter(state.tosses, tosses.last));
}

std::string ReadingOver(TossRange tosses, const experiment::PileCounts& counts) {
  const Reading reading = ReadingOf(tosses.last, counts);
  const std::string which = tosses.first == tosses.last
                                ? "Lancer " + platform::IntToStr(tosses.last)
                                : "Lancers " + platform::IntToStr(tosses.first) + " à " + platform::IntToStr(tosses.last);
  return which + " : intervalle " + reading.interval + ", " + reading.within + " dedans ; pièce 1 : " + reading.coin1;
}

std::string ViewSummary(const experiment::RunState& state, const ChartViewChoice& choice, TossRange inView) {
  // The real-size view and a run with no toss yet both fall back to ChartSummary's sentence.
  if (choice.View() == ChartViewChoice::Kind::RealSize) return ChartSummary(state);
  const std::int32_t made = state.tosses.Done();
  if (made < 1) return ChartSummary(state);
  std::string which;
  std::int32_t at = made;
  if (choice.View() == ChartViewChoice::Kind::Overview) {
    which = "Vue d'ensemble de " + Counted(made, "lancer");
  } else {
    inView.first = std::max(inView.first, 1);
    inView.last = std::min(inView.last, made);
    // When no toss made lies in view, the sentence speaks of the last toss made.
    if (inView.Empty()) inView = {made, made};
    at = inView.last;
    which = (inView.first == inView.last ? "Lancer " + platform::IntToStr(at)
                                         : "Lancers " + platform::IntToStr(inView.first) + " à " + platform::IntToStr(at)) +
            " sur " + platform::IntToStr(made);
  }
  if (choice.Logarithmic()) which += ", échelle logarithmique";
  const Reading reading = ReadingOf(at, experiment::CoinCountsAfter(state.tosses, at));
  // The overview and a zoom that reaches the last toss say "au dernier lancer"; any other zoom
  // names toss `at`.
  const std::string when = at == made ? "au dernier lancer" : "au lancer " + platform::IntToStr(at);
  return which + " : " + reading.within + " dans l'intervalle de fluctuation " + reading.interval + " " + when +
         ". Pièce 1 : " + reading.coin1 + " de PILE.";
}

}  // namespace chart
