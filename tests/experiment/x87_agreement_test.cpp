// The program's extended arithmetic gives, bit for bit, what the x87 unit gives: the toss
// step's percentages, totals and intervals, and each operation of the extended type.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "experiment/toss_arithmetic.h"
#include "platform/runtime/extended.h"
#include "tests/support/extended_print.h"
#include "tests/support/x87_reference.h"

namespace {

using platform::Extended;

constexpr std::int32_t kLargestTossCount = (std::int32_t{1} << 29) - 1;
constexpr int kRandomDraws = 1'000'000;

// Compares bit patterns, so +0 and −0 count as different and a NaN matches a NaN with the same
// bits; == would treat both pairs the other way.
bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Two values agree only when significand, scale and sign all match.
bool Same(const Extended& a, const Extended& b) {
  return a.Significand() == b.Significand() && a.Scale() == b.Scale() && a.IsNegative() == b.IsNegative();
}

// Counts the disagreements of a test and reports the first few of them, so that one fault
// does not flood the log.
class X87Agreement : public testing::Test {
 protected:
  // `describe` runs only for a reported disagreement, so agreeing cases build no message.
  template <typename Value, typename Describe>
  void Expect(const Value& ours, const Value& x87, Describe describe) {
    if (Same(ours, x87)) return;
    // Pre-increment: the first five disagreements (counter 1 to 5) are reported, and later ones
    // are only counted.
    if (++disagreements_ <= kReported) {
      ADD_FAILURE() << describe() << ": ours " << std::hexfloat << ours << ", x87 " << x87
                    << std::defaultfloat;
    }
  }

  // One final failure carries the total, so disagreements past the fifth still fail the test.
  void TearDown() override { EXPECT_EQ(disagreements_, 0) << "disagreements in all"; }

  // Both percentages come from the same `PercentagesAfter`, and `Total` gets our own results as
  // its inputs, so a wrong sum points at `Total` itself.
  void ExpectPercentagesAndTotal(const experiment::PercentagesAfter& percentages, std::int32_t piles,
                                 std::int32_t n) {
    const double pile = percentages.Of(piles);
    const double face = percentages.Of(n - piles);
    Expect(pile, x87::Percentage(piles, n), [&] { return testing::Message() << piles << " in " << n; });
    Expect(face, x87::Percentage(n - piles, n),
           [&] { return testing::Message() << n - piles << " in " << n; });
    Expect(experiment::Total(pile, face), x87::Total(pile, face),
           [&] { return testing::Message() << "total for " << piles << " in " << n; });
  }

  void ExpectInterval(std::int32_t n) {
    const experiment::Interval ours = experiment::FluctuationInterval(n);
    const experiment::Interval x87 = x87::FluctuationInterval(n);
    Expect(ours.upper, x87.upper, [&] { return testing::Message() << "upper bound for " << n; });
    Expect(ours.lower, x87.lower, [&] { return testing::Message() << "lower bound for " << n; });
  }

  void ExpectTotal(double first, double second) {
    Expect(experiment::Total(first, second), x87::Total(first, second),
           [&] { return testing::Message() << std::hexfloat << first << " + " << second; });
  }

  void ExpectOperations(const Extended& a, const Extended& b) {
    const auto operands = [&] { return testing::Message() << a << ", " << b; };
    Expect(a + b, x87::Sum(a, b), [&] { return testing::Message() << "sum of " << operands(); });
    Expect(a - b, x87::Difference(a, b),
           [&] { return testing::Message() << "difference of " << operands(); });
    Expect(a * b, x87::Product(a, b), [&] { return testing::Message() << "product of " << operands(); });
    Expect(a / b, x87::Quotient(a, b), [&] { return testing::Message() << "quotient of " << operands(); });
    // The root is taken of the operand's magnitude, so it is never asked of a negative value.
    const Extended magnitude = a.IsNegative() ? -a : a;
    Expect(Sqrt(magnitude), x87::Root(magnitude),
           [&] { return testing::Message() << "root of " << magnitude; });
    Expect(a.ToDouble(), x87::ToDouble(a), [&] { return testing::Message() << "double of " << a; });
  }

  // Fixed seed: every run draws the same cases, and each test starts from it afresh.
  std::mt19937_64 engine{20240611};

 private:
  static constexpr int kReported = 5;
  long disagreements_ = 0;
};

// Every count from 0 to n for each n up to 3000: 3000·3001/2 + 3000 = 4 504 500 cases.
TEST_F(X87Agreement, PercentagesAndTotalsOfEveryCountUpTo3000Tosses) {
  for (std::int32_t n = 1; n <= 3000; ++n) {
    const experiment::PercentagesAfter percentages(n);
    for (std::int32_t piles = 0; piles <= n; ++piles) ExpectPercentagesAndTotal(percentages, piles, n);
  }
}

TEST_F(X87Agreement, PercentagesAndTotalsOfRandomCounts) {
  const experiment::PercentagesAfter ofTheLargest(kLargestTossCount);
  // The ends, the middle and their neighbours at the largest count.
  for (const std::int32_t piles : {0, 1, kLargestTossCount / 2, kLargestTossCount - 1, kLargestTossCount}) {
    ExpectPercentagesAndTotal(ofTheLargest, piles, kLargestTossCount);
  }
  for (int draw = 0; draw < kRandomDraws; ++draw) {
    // n ranges over 1 to kLargestTossCount, and piles over 0 to n inclusive.
    const auto n = static_cast<std::int32_t>(1 + engine() % kLargestTossCount);
    const auto piles = static_cast<std::int32_t>(engine() % (static_cast<std::uint64_t>(n) + 1));
    ExpectPercentagesAndTotal(experiment::PercentagesAfter(n), piles, n);
  }
}

TEST_F(X87Agreement, IntervalOfEveryTossCountUpToAMillion) {
  for (std::int32_t n = 1; n <= 1'000'000; ++n) ExpectInterval(n);
}

TEST_F(X87Agreement, IntervalOfRandomTossCounts) {
  ExpectInterval(kLargestTossCount);
  for (int draw = 0; draw < kRandomDraws; ++draw) {
    ExpectInterval(static_cast<std::int32_t>(1 + engine() % kLargestTossCount));
  }
}

// Sums of doubles beyond the percentages: any finite doubles, neighbours that cancel, sums
// that fall exactly halfway between two 64-bit significands, subnormal and overflowing sums.
TEST_F(X87Agreement, TotalsOfOtherPairs) {
  // Random bits read as a double, redrawn on infinity or NaN, so any finite double can come,
  // subnormals and −0 included.
  const auto anyFinite = [&] {
    for (;;) {
      const auto value = std::bit_cast<double>(engine());
      if (std::isfinite(value)) return value;
    }
  };
  std::uniform_int_distribution<int> nearScale(-70, 70);
  std::uniform_int_distribution<std::uint64_t> oddFactor(0, (1 << 20) - 1);
  const auto signedUnit = [&] { return engine() % 2 == 0 ? 1.0 : -1.0; };
  for (int draw = 0; draw < 100'000; ++draw) {
    const double first = anyFinite();
    ExpectTotal(first, anyFinite());
    // The same magnitude shifted by up to 2^±70 with a random sign: operands close enough in scale
    // to align and cancel, skipped when the shift overflows.
    const double near = signedUnit() * std::ldexp(std::fabs(first), nearScale(engine));
    if (std::isfinite(near)) ExpectTotal(first, near);
    // Adding the negated neighbour toward zero leaves at most one unit in the last place: the
    // deepest cancellation.
    ExpectTotal(first, -std::nextafter(first, 0.0));
    // An odd addend whose lowest bit lies 64 places below first's leading bit, so the exact sum
    // has more bits than a 64-bit significand holds and can fall on a halfway point; the guard
    // keeps that scale at or above the smallest subnormal exponent, −1074.
    if (first != 0 && std::ilogb(first) - 64 >= -1074) {
      const double odd = static_cast<double>(2 * oddFactor(engine) + 1);
      ExpectTotal(first, signedUnit() * std::ldexp(odd, std::ilogb(first) - 64));
    }
    // 52 random bits times 2^−1074 stay below 2^−1022: two subnormals.
    const double subnormal = std::ldexp(static_cast<double>(engine() >> 12), -1074);
    ExpectTotal(subnormal, signedUnit() * std::ldexp(static_cast<double>(engine() >> 12), -1074));
    // Within 2^1023 of the largest double; the second addend, up to 2^52·2^971, can carry the sum
    // past it.
    const double huge =
        std::numeric_limits<double>::max() - std::ldexp(static_cast<double>(engine() >> 12), 971);
    ExpectTotal(huge, std::ldexp(static_cast<double>(engine() >> 12), 971 - static_cast<int>(engine() % 8)));
  }
}

// Each operation on random significands: scales close enough for sums to align, cancel and
// carry, addends about half a unit of the other operand, whose last bits fall beyond the
// sum's 128 bits, and doubles rounded near a tie, near the largest double and among the
// subnormals.
TEST_F(X87Agreement, OperationsOnRandomValues) {
  std::uniform_int_distribution<int> scale(-100, 100);
  std::uniform_int_distribution<int> scaleApart(-140, 140);
  std::uniform_int_distribution<int> amongSubnormals(-1148, -1078);
  std::uniform_int_distribution<int> nearLargest(945, 970);
  // Low 11 bits, those a 64-bit significand loses when rounded to a double's 53: exact, just below
  // a half, the half, just above it, just below a whole unit, and above the half.
  constexpr std::array<std::uint64_t, 6> kLowBits = {0x000, 0x3FF, 0x400, 0x401, 0x7FF, 0xC00};
  const auto randomValue = [&](int at) {
    // The top bit is always set, so the significand is normalized.
    std::uint64_t significand = engine() | (std::uint64_t{1} << 63);
    // In a quarter of draws, bits 11 to 63 are all ones, with bit 11 sometimes cleared, so a
    // rounding up carries through the whole significand or stops one place short.
    if (engine() % 4 == 0) significand = (significand | ~std::uint64_t{0x7FF}) ^ ((engine() % 2) << 11);
    if (engine() % 2 == 0) significand = (significand & ~std::uint64_t{0x7FF}) | kLowBits[engine() % 6];
    return Extended::Scaled(significand, at, engine() % 2 == 0);
  };
  for (int draw = 0; draw < 200'000; ++draw) {
    const int at = scale(engine);
    const Extended value = randomValue(at);
    ExpectOperations(value, randomValue(at + scaleApart(engine)));
    // Leading bit plus noise from 0 to 3, placed 64 or 65 places below `value`'s scale: about half
    // or a quarter of a unit in its last place.
    const auto nearHalfUnit = (std::uint64_t{1} << 63) | (engine() % 4);
    ExpectOperations(
        value, Extended::Scaled(nearHalfUnit, at - 64 - static_cast<int>(engine() % 2), engine() % 2 == 0));
    // Only the conversion to double is checked here, for values that land among the subnormals or
    // next to the largest double.
    const Extended edge = randomValue(engine() % 2 == 0 ? amongSubnormals(engine) : nearLargest(engine));
    Expect(edge.ToDouble(), x87::ToDouble(edge), [&] { return testing::Message() << "double of " << edge; });
  }
}

}  // namespace
