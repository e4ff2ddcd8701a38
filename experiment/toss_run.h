#pragma once

#include "experiment/run_state.h"
#include "experiment/run_view.h"
#include "experiment/toss_step.h"

namespace experiment {

// The experiment started by "Départ": twenty coins tossed once per step, coin 1 shown live,
// one ordinate per coin and the two interval bounds stored per toss, the finished run drawn.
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
  void TossStep(std::int32_t n);
  std::int32_t StoredTosses();

  RunState& state_;
  RunView& view_;
  bool running_ = false;
  TossCounters counters_;
};

}  // namespace experiment
