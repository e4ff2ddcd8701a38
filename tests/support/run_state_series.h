#pragma once

#include "experiment/run_state.h"

namespace test_support {

// Calls `visit` on the 22 series of `state` in their order: the coins, then the upper and the
// lower envelope.
template <class Visit>
void ForEachSeries(const experiment::RunState& state, Visit&& visit) {
  for (const experiment::RunSeries& s : state.courbe) visit(s);
  visit(state.enveloppe_haute);
  visit(state.enveloppe_basse);
}

}  // namespace test_support
