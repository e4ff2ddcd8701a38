/*
 * Copies a RunState's flag, counters and every series' entries into plain vectors, so a test can
 * take a snapshot before a call and compare it with one taken after. Snapshot does the copying,
 * the defaulted equality compares the copies, and PrintTo keeps a failing comparison's message to
 * sizes and counters.
 */
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "experiment/run_state.h"

namespace test_support {

inline std::vector<std::int32_t> Contents(const experiment::SeriesView& series) {
  std::vector<std::int32_t> entries;
  // Reads entries 0 to Length() − 1 through the view's index operator; an empty series gives an
  // empty vector.
  for (std::int32_t k = 0; k < series.Length(); ++k) entries.push_back(series[k]);
  return entries;
}

// Everything a RunState holds, copied, to tell whether something changed it.
struct StateSnapshot {
  bool arret = false;
  std::array<std::vector<std::int32_t>, experiment::kCoins> courbe;
  std::vector<std::int32_t> enveloppe_haute;
  std::vector<std::int32_t> enveloppe_basse;
  std::int32_t nombre_lancers = 0;
  std::int32_t milieu = 0;
  std::int64_t largeur = 0;
  // Compares every member, the series entry by entry, so a change to a single entry of any series
  // makes snapshots differ.
  friend bool operator==(const StateSnapshot&, const StateSnapshot&) = default;
};

// A failed comparison prints the sizes and counters, not every entry.
inline void PrintTo(const StateSnapshot& s, std::ostream* out) {
  *out << "{arret " << s.arret << ", courbe[0] " << s.courbe[0].size() << " entries, enveloppes "
       << s.enveloppe_haute.size() << "/" << s.enveloppe_basse.size() << " entries, nombre_lancers "
       << s.nombre_lancers << ", milieu " << s.milieu << ", largeur " << s.largeur << "}";
}

// Each series is copied through Contents, so the snapshot owns its vectors and later changes to
// the state leave it as taken.
inline StateSnapshot Snapshot(const experiment::RunState& state) {
  StateSnapshot snapshot;
  snapshot.arret = state.arret;
  for (int k = 0; k < experiment::kCoins; ++k) snapshot.courbe[k] = Contents(state.courbe[k]);
  snapshot.enveloppe_haute = Contents(state.enveloppe_haute);
  snapshot.enveloppe_basse = Contents(state.enveloppe_basse);
  snapshot.nombre_lancers = state.nombre_lancers;
  snapshot.milieu = state.milieu;
  snapshot.largeur = state.largeur;
  return snapshot;
}

}  // namespace test_support
