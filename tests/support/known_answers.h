#pragma once

// Results the program must give, known before it runs: figures worked out by hand, tabled
// here once, and the generator states that lead to chosen counts, found with the independent
// model of a run (reference_run.h). The experiment tests check the arithmetic against them,
// the window tests check which field, bar and series each one reaches.

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>

namespace test_support::known {

// Coin 1's sides ('P' for PILE, 'F' for FACE) in the first five tosses of the first run after
// the program starts (generator state 0), and in those of a run started right after a first
// run of kFirstRunEnd.tosses tosses.
inline constexpr std::string_view kFirstRunSides = "PFPPF";
inline constexpr std::string_view kSecondRunSides = "PPPFP";

// The coins from 2 to 20 that draw 1 at the first toss after the program starts: their entry 1
// is 600. The other coins draw 0: their entry 1 is 0.
inline constexpr std::array<int, 5> kCoinsDrawingOneAtFirstToss{3, 6, 14, 17, 19};

constexpr bool DrawsOneAtFirstToss(int coin) {
  for (int c : kCoinsDrawingOneAtFirstToss) {
    if (c == coin) return true;
  }
  return false;
}

// Coin 1 once the first run after the program starts is over.
struct RunEnd {
  std::int32_t tosses;
  std::int32_t piles;
  std::int32_t faces;
  std::int32_t pilePercentage;  // whole after 100 tosses, so shown without decimals
  std::int32_t facePercentage;
  // The last toss's side, shown in its own field, the other field empty.
  std::string_view pileSide;
  std::string_view faceSide;
  std::int32_t pileBar;  // bar widths in pixels
  std::int32_t faceBar;
};
inline constexpr RunEnd kFirstRunEnd{100, 54, 46, 54, 46, "", "FACE", 108, 92};

// The fluctuation interval after n tosses, 50 ± 100 ÷ √n percent, and the envelope entries it
// gives: 6 × each bound rounded, a half going to the even neighbour (62.5 to 62, 37.5 to 38).
struct Envelope {
  std::int32_t n;
  double upper;  // NaN where the bound is not a short exact value
  double lower;
  std::int32_t upperEntry;
  std::int32_t lowerEntry;
};
inline constexpr double kNotExact = std::numeric_limits<double>::quiet_NaN();
inline constexpr std::array<Envelope, 6> kEnvelopes{{
    {1, 150, -50, 900, -300},
    {2, kNotExact, kNotExact, 726, -126},
    {4, 100, 0, 600, 0},
    {64, 62.5, 37.5, 372, 228},
    {1600, 52.5, 47.5, 312, 288},
    {40000, 50.5, 49.5, 300, 300},
}};

// The row of kEnvelopes for n tosses; a count without a row does not compile.
consteval Envelope EnvelopeAfter(std::int32_t n) {
  for (const Envelope& e : kEnvelopes) {
    if (e.n == n) return e;
  }
  throw "no envelope tabled for this toss count";
}

// Coin 1 showing `piles` PILE in `tosses` tosses: its PILE percentage, the curve entry and the
// bar width it gives.
struct CoinOneCount {
  std::int32_t piles;
  std::int32_t tosses;
  double percentage;
  std::string_view shown;  // with "." as the decimal separator
  std::int32_t entry;
  std::int32_t bar;
};

// Counts whose percentage is exactly half-way between two whole numbers: the half goes to the
// even neighbour (57.5 to 58, 54.5 to 54). Worked out in double precision, 23 in 40 and 109 in
// 200 would give 57.49999999999999 and 54.50000000000001, and entries 342 and 330.
inline constexpr std::array<CoinOneCount, 4> kExactHalves{{
    {23, 40, 57.5, "57.5", 348, 116},
    {109, 200, 54.5, "54.5", 324, 108},
    {1, 8, 12.5, "12.5", 72, 24},
    {3, 8, 37.5, "37.5", 228, 76},
}};

// Test listings name the rows by their counts.
inline void PrintTo(const CoinOneCount& c, std::ostream* out) {
  *out << c.piles << " PILE in " << c.tosses;
}
inline void PrintTo(const Envelope& e, std::ostream* out) {
  *out << e.n << " tosses";
}

// The first generator state from which coin 1 shows `piles` PILE in `tosses` tosses, as the
// independent model of a run (SimulateRun) finds it; an error when no state below 2^16 does.
std::uint32_t FirstStateGiving(std::int32_t piles, std::int32_t tosses);

}  // namespace test_support::known
