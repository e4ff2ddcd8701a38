#pragma once

#include <cstdint>

#include "experiment/run_state.h"
#include "experiment/run_view.h"

namespace experiment {

// The experiment started by "Départ": twenty coins tossed once per step, coin 1 shown live,
// the tosses recorded for the series, the finished run drawn.
class TossRun {
 public:
  TossRun(RunState& state, RunView& view) : state_(state), view_(view) {}

  // Performs a whole run and returns once it is over: its last toss made or a stop seen, and
  // the finished run drawn. A start asked for while a run is going on (the run lets events
  // through between tosses) is refused: the run in progress goes on undisturbed.
  void Perform();

  // "Stop": the run ends before its next toss.
  void RequestStop() { state_.arret = true; }

  bool Running() const { return running_; }

 private:
  // Coin 1's side, counts, percentages and bars after the latest toss.
  void ShowLatestToss();

  RunState& state_;
  RunView& view_;
  bool running_ = false;
};

}  // namespace experiment
