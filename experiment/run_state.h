#pragma once

#include <array>
#include <cstdint>

#include "experiment/run_series.h"
#include "experiment/toss_record.h"
#include "platform/runtime/memory.h"

namespace experiment {

// What the window keeps of the experiment from one event to the next. Every reader of a
// series stays within its current length: the tosses count can be changed by a repaint
// without any series being resized. A run's storage comes from `memory`, which must outlive the
// state.
struct RunState {
  explicit RunState(platform::MemorySource& memory = platform::PlatformMemory());
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // Stop request, tested before every toss.
  bool arret = false;
  // The tosses of the current or last run, from which every series entry is worked out.
  TossRecord tosses;
  // One series per coin: courbe[0] is coin 1 (the coin shown live), courbe[19] coin 20.
  // Entry n is the ordinate of the coin's percentage after n tosses.
  std::array<RunSeries, kCoins> courbe;
  // Entry n: ordinates of the bounds of the fluctuation interval after n tosses.
  RunSeries enveloppe_haute;
  RunSeries enveloppe_basse;
  // Tosses count of the current or last run (the repaint also stores the count it reads).
  std::int32_t nombre_lancers = 0;
  // Where the chart's passes last drew the "50%" text: stored by every pass.
  std::int32_t milieu = 0;
  // Chart width as the last repaint set it: the right end of the repaint's grid lines. It is
  // 64-bit, as the chart's width is: 10 pixels a toss reach beyond 2^31 past 214,748,364 tosses.
  std::int64_t largeur = 0;

  // The coin series at the window's creation: 100 tosses, all zero.
  void alloue_courbes_initiales();

  // Gives all 22 series N + 1 entries (N + 1 taken in 32-bit arithmetic), all zero, and
  // stores N. A length out of range fails with the range error before any series changes;
  // storage the machine cannot give fails with the out-of-memory error and leaves every
  // series with its previous length and entries, so that the last run's results are kept.
  void prepare_series(std::int32_t N);

  // The tosses every series has an entry for.
  std::int32_t StoredTosses() const;

 private:
  std::int32_t coinLength_ = 0;
  std::int32_t intervalLength_ = 0;
};

}  // namespace experiment
