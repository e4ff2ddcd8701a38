#pragma once

#include <cstdint>

namespace experiment {

// A series as its readers see it: a length and the entries 0 to Length() - 1, entry k being
// the ordinate for toss k. Entry 0 is always 0. How the entries are kept is the series' own
// business: a run's are worked out when they are read.
class SeriesView {
 public:
  virtual ~SeriesView() = default;

  virtual std::int32_t Length() const = 0;
  bool Empty() const { return Length() == 0; }

  // Entry k, 0 ≤ k < Length().
  virtual std::int32_t Entry(std::int32_t k) const = 0;
  std::int32_t operator[](std::int32_t k) const { return Entry(k); }
};

}  // namespace experiment
