/*
 * Makes toss n of every coin and turns it into what coin 1 shows and entry n of each series: the
 * draw moves the counters and generator, the record takes them, then percentages after n give the
 * envelope, curves and bars.
 */
#include "experiment/toss_step.h"

#include "experiment/toss_arithmetic.h"
#include "platform/runtime/random.h"

namespace experiment {

Coin1Shown TossAndStore(std::int32_t n, TossCounters& counters, RunState& state) {
  Coin1Shown shown;
  shown.pile = DrawToss(platform::RandSeed, counters);
  // This comes after the draw, so the record sees the counters and seed as toss n leaves them.
  state.tossRecord.Tossed(n, counters, platform::RandSeed);

  const PercentagesAfter percentages(n);
  shown.pilePercentage = percentages.Of(counters.piles);
  shown.facePercentage = percentages.Of(counters.faces);
  const Interval interval = FluctuationInterval(n);
  state.enveloppe_haute[n] = Ordinate(interval.upper);
  state.enveloppe_basse[n] = Ordinate(interval.lower);
  shown.pileBarWidth = BarWidth(shown.pilePercentage);
  shown.faceBarWidth = BarWidth(shown.facePercentage);
  state.courbe[0][n] = Ordinate(shown.pilePercentage);
  for (int k = 1; k < kCoins; ++k) state.courbe[k][n] = Ordinate(percentages.Of(counters.ones[k]));
  shown.totalPercentage = Total(shown.pilePercentage, shown.facePercentage);
  return shown;
}

}  // namespace experiment
