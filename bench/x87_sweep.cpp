// Sweeps wider than the tests': the toss step's arithmetic against the x87 unit, bit for bit.
//   x87_sweep percentages N   every count of every toss count up to N, and the PILE + FACE totals
//   x87_sweep intervals [N]   the interval of every toss count up to N, 2^29 - 1 by default
// Prints how many values were compared and the first disagreements; exits with 1 on any.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "experiment/toss_arithmetic.h"
#include "tests/support/x87_reference.h"

namespace {

constexpr long kLargestTossCount = (1L << 29) - 1;
constexpr long kReported = 20;

class Sweep {
 public:
  void Compare(double ours, double x87, const char* what, std::int32_t count, std::int32_t n) {
    ++compared_;
    if (std::bit_cast<std::uint64_t>(ours) == std::bit_cast<std::uint64_t>(x87)) return;
    if (++disagreements_ <= kReported) {
      std::printf("%s for %d in %d: ours %a, x87 %a\n", what, count, n, ours, x87);
    }
  }

  int Report() const {
    std::printf("%ld values compared, %ld disagreements\n", compared_, disagreements_);
    return disagreements_ == 0 ? 0 : 1;
  }

 private:
  long compared_ = 0;
  long disagreements_ = 0;
};

void Percentages(Sweep& sweep, std::int32_t last) {
  for (std::int32_t n = 1; n <= last; ++n) {
    const experiment::PercentagesAfter percentages(n);
    for (std::int32_t piles = 0; piles <= n; ++piles) {
      const double pile = percentages.Of(piles);
      const double face = percentages.Of(n - piles);
      sweep.Compare(pile, x87::Percentage(piles, n), "percentage", piles, n);
      sweep.Compare(experiment::Total(pile, face), x87::Total(pile, face), "total", piles, n);
    }
  }
}

void Intervals(Sweep& sweep, std::int32_t last) {
  for (std::int32_t n = 1; n <= last; ++n) {
    const experiment::Interval ours = experiment::FluctuationInterval(n);
    const experiment::Interval x87 = x87::FluctuationInterval(n);
    sweep.Compare(ours.upper, x87.upper, "upper bound", 0, n);
    sweep.Compare(ours.lower, x87.lower, "lower bound", 0, n);
  }
}

int Usage() {
  std::fprintf(stderr, "usage: x87_sweep percentages N | x87_sweep intervals [N]   (1 <= N < 2^29)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  const std::string_view what = argv[1];
  const long last = argc == 3 ? std::strtol(argv[2], nullptr, 10) : kLargestTossCount;
  if (last < 1 || last > kLargestTossCount) return Usage();
  Sweep sweep;
  if (what == "percentages" && argc == 3) {
    Percentages(sweep, static_cast<std::int32_t>(last));
  } else if (what == "intervals") {
    Intervals(sweep, static_cast<std::int32_t>(last));
  } else {
    return Usage();
  }
  return sweep.Report();
}
