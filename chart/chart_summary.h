#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chart/toss_scale.h"
#include "chart/view_choice.h"
#include "experiment/fluctuation.h"
#include "experiment/run_state.h"

namespace chart {

// What the chart shows, in words: for assistive technologies, and for the pointer resting on
// a toss. Every value comes from the coins' exact counts; the bounds of the interval and coin
// 1's percentage have the decimals the interval needs at that toss (experiment::ReadInterval:
// one, or more when the count of tosses is large) and the user's decimal separator.

// The last run's outcome after its last toss, stopped or not: « Après N lancers : K pièces sur
// 20 dans l'intervalle de fluctuation [A % ; B %]. Pièce 1 : P % de PILE. »; before any toss,
// « Aucun lancer n'a encore été fait. ». A count of 0 or 1 takes the singular.
std::string ChartSummary(const experiment::RunState& state);
// The same after toss n ≥ 1 of coins that count `counts`.
std::string SummaryAfter(std::int32_t n, const experiment::PileCounts& counts);

// The fluctuation interval's bounds after toss n ≥ 1 as the texts write them, without " %",
// with `separator` as the decimal separator (the chart's data file writes them so too).
struct BoundTexts {
  std::string lower;
  std::string upper;
};
BoundTexts IntervalBoundTexts(std::int32_t n, std::string_view separator);

// The toss whose abscissa 10·n is nearest to the chart's abscissa x (a point halfway between two
// goes to the later one); 0 left of x = 5, and the largest toss count far right of any chart.
std::int32_t TossUnder(std::int64_t x);

// The reading at toss n of the last run: « Lancer n : intervalle [A % ; B %], K pièces sur 20
// dedans ; pièce 1 : P % », P being coin 1's percentage of PILE; empty unless the run made
// toss n.
std::string TossReading(const experiment::RunState& state, std::int32_t n);
// The same at toss n ≥ 1 of coins that count `counts`.
std::string ReadingAfter(std::int32_t n, const experiment::PileCounts& counts);

// The tosses a reading at the chart's abscissa x concerns: at the real size the nearest toss
// (TossUnder); on a squeezed axis the tosses of x's column, or the nearest toss when the
// column lies between two.
TossRange TossesUnder(const TossScale& scale, std::int64_t x);

// The reading of the tosses first .. last of the last run, cut at its last toss made:
// « Lancers a à b : intervalle [A % ; B %], K pièces sur 20 dedans ; pièce 1 : P % », the
// reading at toss b; a single toss reads as TossReading does. Empty when the run made none
// of them.
std::string TossesReading(const experiment::RunState& state, TossRange tosses);
// The same over tosses a .. b of coins that count `counts` after toss b.
std::string ReadingOver(TossRange tosses, const experiment::PileCounts& counts);

// The chart's sentence for the view the user chose, from the last run's tosses made, M:
// - « Taille réelle »: ChartSummary;
// - the overview: « Vue d'ensemble de M lancers : K pièces sur 20 dans l'intervalle de
//   fluctuation [A % ; B %] au dernier lancer. Pièce 1 : P % de PILE. »;
// - zoomed on tosses a .. b in view (`inView`, cut at M): « Lancers a à b sur M : K pièces sur
//   20 dans l'intervalle de fluctuation [A % ; B %] au lancer b. Pièce 1 : P % de PILE. »;
// with « , échelle logarithmique » before the colon on the logarithmic axis. Before any toss,
// « Aucun lancer n'a encore été fait. »
std::string ViewSummary(const experiment::RunState& state, const ChartViewChoice& choice, TossRange inView = {});

}  // namespace chart
