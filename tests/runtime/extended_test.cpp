#include "platform/runtime/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/extended_print.h"
#include "tests/support/rounding_modes.h"

namespace platform {
namespace {

// kTop is 2^63, the normalised significand of every power of two. kAllOnes is 2^64 - 1, the
// largest significand.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

Extended Integer(std::int64_t value) {
  return Extended::FromInteger(value);
}

// ±significand × 2^scale, the significand given with its top bit set.
Extended Exactly(std::uint64_t significand, int scale, bool negative = false) {
  // Callers below also pass 1, 3 and 2^32 + 1. Comparisons such as Sqrt(1/4) against Exactly(1,
  // -1) pass only if Scaled shifts these up to the top bit.
  return Extended::Scaled(significand, scale, negative);
}

// Compares doubles bit for bit, so 0.0 and -0.0 differ.
std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// Significand, scale and sign are compared separately, so zeros of opposite sign differ, and so
// would an unnormalised result.
void ExpectSame(const Extended& actual, const Extended& expected, const std::string& what) {
  EXPECT_TRUE(actual.Significand() == expected.Significand() && actual.Scale() == expected.Scale() &&
              actual.IsNegative() == expected.IsNegative())
      << what << ": " << actual << " instead of " << expected;
}

TEST(Extended, ConversionsAreExactAndNormalised) {
  struct Case {
    Extended value;
    std::uint64_t significand;
    int scale;
    bool negative;
  };
  // Worked entries: 100 has 7 bits, so it is shifted up 57 places to 100 × 2^57 with scale -57.
  // INT64_MAX has 63 bits and becomes kAllOnes - 1 with scale -1. The largest double is (2^53 - 1)
  // × 2^971; shifted up 11 places, that is kAllOnes << 11 with scale 960. denorm_min is 2^-1074 =
  // 2^63 × 2^-1137.
  const Case cases[] = {
      {Integer(1), kTop, -63, false},
      {Integer(100), 100 * (kTop >> 6), -57, false},
      {Integer(-3), 3 * (kTop >> 1), -62, true},
      {Integer(std::numeric_limits<std::int64_t>::min()), kTop, 0, true},
      {Integer(std::numeric_limits<std::int64_t>::max()), kAllOnes - 1, -1, false},
      {Extended::Scaled(kAllOnes, 5), kAllOnes, 5, false},
      {Extended::FromDouble(0.75), 3 * (kTop >> 1), -64, false},
      {Extended::FromDouble(-std::numeric_limits<double>::max()), kAllOnes << 11, 960, true},
      {Extended::FromDouble(std::numeric_limits<double>::min()), kTop, -1085, false},
      {Extended::FromDouble(std::numeric_limits<double>::denorm_min()), kTop, -1137, false},
      {Extended::FromDouble(3 * std::numeric_limits<double>::denorm_min()), 3 * (kTop >> 1), -1136, false},
  };
  for (const auto& [value, significand, scale, negative] : cases) {
    EXPECT_EQ(value.Significand(), significand) << value;
    EXPECT_EQ(value.Scale(), scale) << value;
    EXPECT_EQ(value.IsNegative(), negative) << value;
  }
  // Zero is the one value with a zero significand. An integer zero is positive, while FromDouble
  // keeps the sign of -0.0.
  EXPECT_EQ(Integer(0).Significand(), 0u);
  EXPECT_FALSE(Integer(0).IsNegative());
  EXPECT_TRUE(Extended::FromDouble(-0.0).IsNegative());
}

TEST(Extended, DoublesComeBackUnchanged) {
  for (const double value : {0.0, -0.0, 1.0, -57.5, 1.0 / 3, 1e300, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::min() / 3}) {
    // A double's 53 bits fit in 64, and the scale reaches the subnormals, so each value must
    // survive the round trip unchanged.
    EXPECT_EQ(Bits(Extended::FromDouble(value).ToDouble()), Bits(value)) << value;
  }
}

// Sums and products that fall exactly halfway between two 64-bit significands go to the
// even one; anything beyond halfway, however far down, goes up.
TEST(Extended, TiesGoToTheEvenSignificand) {
  const Extended half = Exactly(1, -1);
  const Extended halfAndATinyBit = Exactly(kTop + 1, -64);  // 1/2 + 2^-64
  const Extended oddAbove = Exactly(kTop + 1, 0);           // 2^63 + 1
  const Extended evenAbove = Exactly(kTop + 2, 0);          // 2^63 + 2
  const Extended above232 = Exactly((std::uint64_t{1} << 32) + 1, 0);
  ExpectSame(oddAbove + half, Exactly(kTop + 2, 0), "odd + 1/2 goes up");
  ExpectSame(evenAbove + half, Exactly(kTop + 2, 0), "even + 1/2 stays");
  ExpectSame(half + evenAbove, Exactly(kTop + 2, 0), "1/2 + even stays");
  ExpectSame(-evenAbove - half, Exactly(kTop + 2, 0, true), "negative even - 1/2 stays");
  ExpectSame(evenAbove + halfAndATinyBit, Exactly(kTop + 3, 0), "beyond halfway goes up");
  ExpectSame(oddAbove - halfAndATinyBit, Exactly(kTop, 0), "short of halfway goes down");
  // (2^32 + 1)^2 = 2^64 + 2^33 + 1 and (2^32 + 1)(2^32 + 3) = 2^64 + 2^34 + 3 need 65 bits.
  ExpectSame(above232 * above232, Exactly(kTop + (std::uint64_t{1} << 32), 1), "product tie, even below");
  // (2^64 + 2^34 + 3) / 2 = 2^63 + 2^33 + 3/2. This is a tie between +1 and +2, so it goes to the
  // even +2.
  ExpectSame(above232 * Exactly((std::uint64_t{1} << 32) + 3, 0),
             Exactly(kTop + (std::uint64_t{1} << 33) + 2, 1), "product tie, even above");
}

TEST(Extended, RoundingUpCarriesIntoTheNextPowerOfTwo) {
  // 2^64 - 1/2 at scale 1 is 2^63 - 1/4, which rounds to 2^63. The carry leaves kTop with the
  // scale raised to 1.
  ExpectSame(Exactly(kAllOnes, 0) + Exactly(1, -1), Exactly(kTop, 1), "(2^64 - 1) + 1/2");
  ExpectSame(Exactly(kAllOnes, 0) + Exactly(1, 0), Exactly(kTop, 1), "(2^64 - 1) + 1");
  // (2^63 + 1)(2^64 - 2) = 2^127 - 2.
  ExpectSame(Exactly(kTop + 1, 0) * Exactly(kAllOnes - 1, 0), Exactly(kTop, 64), "2^127 - 2");
}

TEST(Extended, QuotientsAndRootsRoundToNearest) {
  // 1/3 × 2^65 = 0xAAAA…AAA plus 2/3 of a unit. That is beyond halfway, so the last digit becomes
  // B.
  ExpectSame(Integer(1) / Integer(3), Exactly(0xAAAAAAAAAAAAAAABu, -65), "1/3");
  ExpectSame(Integer(2) / Integer(3), Exactly(0xAAAAAAAAAAAAAAABu, -64), "2/3");
  ExpectSame(Integer(-2) / Integer(3), Exactly(0xAAAAAAAAAAAAAAABu, -64, true), "-2/3");
  ExpectSame(Integer(3) / Integer(2), Exactly(3, -1), "3/2");
  ExpectSame(Integer(1) / Integer(7), Exactly(0x9249249249249249u, -66), "1/7, rounded down");
  // The quotient × 2^63 is 2^64 - 3 + 3/(2^63 + 1). That lies just above 2^64 - 3, so it rounds
  // down to kAllOnes - 2.
  ExpectSame(Exactly(kAllOnes, 0) / Exactly(kTop + 1, 0), Exactly(kAllOnes - 2, -63), "65-bit quotient");
  ExpectSame(Sqrt(Integer(2)), Exactly(0xB504F333F9DE6484u, -63), "root of 2, rounded down");
  ExpectSame(Sqrt(Integer(3)), Exactly(0xDDB3D742C265539Eu, -63), "root of 3, rounded up");
  ExpectSame(Sqrt(Integer(1600)), Integer(40), "root of 1600");
  ExpectSame(Sqrt(Exactly(1, -2)), Exactly(1, -1), "root of 1/4");
  // √(1/8) = √2 / 4, so the significand of √2 is kept with the scale two lower.
  ExpectSame(Sqrt(Exactly(1, -3)), Exactly(0xB504F333F9DE6484u, -65), "root of 1/8");
  // The root of 2^64 - 1 lies just short of halfway between 2^32 - 2^-32 and 2^32.
  ExpectSame(Sqrt(Exactly(kAllOnes, 0)), Exactly(kAllOnes, -32), "root of 2^64 - 1");
  ExpectSame(Sqrt(Exactly(kAllOnes, 1)), Exactly(0xB504F333F9DE6484u, -31), "root of 2^65 - 2");
}

TEST(Extended, ZerosAndTheirSigns) {
  const Extended zero = Integer(0);
  const Extended negativeZero = -zero;
  const Extended five = Integer(5);
  // Opposite-signed zeros sum to +0, and so does an exact cancellation. A product or quotient
  // takes the XOR of the signs, and the root of -0 is -0.
  ExpectSame(zero + negativeZero, zero, "0 + -0");
  ExpectSame(negativeZero + negativeZero, negativeZero, "-0 + -0");
  ExpectSame(negativeZero + five, five, "-0 + 5");
  ExpectSame(five + negativeZero, five, "5 + -0");
  ExpectSame(five - five, zero, "5 - 5");
  ExpectSame(-five + five, zero, "-5 + 5");
  ExpectSame(zero * -five, negativeZero, "0 × -5");
  ExpectSame(negativeZero / five, negativeZero, "-0 / 5");
  ExpectSame(Sqrt(negativeZero), negativeZero, "root of -0");
  EXPECT_EQ(Bits(negativeZero.ToDouble()), Bits(-0.0));
}

TEST(Extended, SumsOfMixedSignsAndScales) {
  ExpectSame(Integer(-3) + Integer(5), Integer(2), "-3 + 5");
  ExpectSame(Integer(3) + Integer(-5), Integer(-2), "3 + -5");
  ExpectSame(Exactly(kTop + 1, 0) - Exactly(kTop, 0), Integer(1), "cancellation of 63 bits");
  // At scale -63 half a unit of 1 is 2^-64, so 2^-200 rounds away.
  ExpectSame(Integer(1) + Exactly(1, -200), Integer(1), "a far smaller addend is lost");
  // Below 1 the scale is -64. 1 - 2^-65 = (2^64 - 1/2) × 2^-64 is a tie between 2^64 - 1 and 2^64,
  // and the even one gives 1 back.
  ExpectSame(Integer(1) - Exactly(1, -65), Integer(1), "halfway below 1, even above");
  // 2^-65 + 2^-128: its last bit falls beyond the 128 bits of the difference, yet takes it
  // past halfway.
  ExpectSame(Integer(1) - Exactly(kTop + 1, -128), Exactly(kAllOnes, -64), "just past halfway below 1");
}

// The last rounding, to a double: to the even neighbour on a tie, with carries into the next
// power of two, up to infinity, and on the coarser spacing of the subnormals.
TEST(Extended, ToDoubleRoundsOnceToNearestEven) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMin = std::numeric_limits<double>::min();
  constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    Extended value;
    double expected;
  };
  // A 64-bit significand loses 11 bits in a normal double, so 0x400 is exactly half of the last
  // kept bit 0x800. At scale -1086 the spacing is 2^-1074, which is 2^12 units, so there 0x800 is
  // the half and 0x1000 the last kept bit.
  const Case cases[] = {
      {Exactly(kTop | 0x400, -63), 1.0},                         // halfway, even below
      {Exactly(kTop | 0xC00, -63), 1.0 + 0x1p-51},               // halfway, even above
      {Exactly(kTop | 0x401, -63), 1.0 + 0x1p-52},               // beyond halfway
      {Exactly(kTop | 0x3FF, -63), 1.0},                         // short of halfway
      {Exactly(kAllOnes, -63), 2.0},                             // carry
      {Exactly(kAllOnes, 960), kInfinity},                       // carry out of the largest
      {Exactly(kAllOnes - 0x3FF, 960), kInfinity},               // halfway above the largest
      {Exactly(kAllOnes - 0x400, 960), kMax},                    //
      {Exactly(kTop, 961), kInfinity},                           // 2^1024
      {Exactly(kAllOnes, -1086, true), -kMin},                   // carry into the normals
      {Exactly(kTop | 0x400, -1085), kMin},                      // smallest normal, halfway
      {Exactly(kTop | 0x1800, -1086), kMin / 2 + 2 * kTrueMin},  // subnormal, halfway, even above
      {Exactly(kTop | 0x800, -1086), kMin / 2},                  // subnormal, halfway, even below
      {Exactly(kTop | 0x801, -1086), kMin / 2 + kTrueMin},       // subnormal, beyond halfway
      {Exactly(kTop, -1138), 0.0},                               // half the smallest: even
      {Exactly(kTop + 1, -1138), kTrueMin},                      //
      {Exactly(3 * (kTop >> 1), -1137), 2 * kTrueMin},           // 1.5 smallest: even
      {Exactly(kAllOnes, -1139), 0.0},                           // below half the smallest
      {Exactly(kAllOnes, -5000, true), -0.0},                    //
      {Integer(23) / Integer(40) * Integer(100), 57.5},          //
      {Integer(109) / Integer(200) * Integer(100), 54.5},        //
  };
  // Bits keeps the sign of the -0.0 result visible.
  for (const auto& [value, expected] : cases) EXPECT_EQ(Bits(value.ToDouble()), Bits(expected)) << value;
}

// 23 in 40 and 109 in 200 are exact halves of a percent only when the quotient and the
// product keep 64 bits: in doubles they miss by one unit.
TEST(Extended, PercentagesRoundedOnceToDouble) {
  struct Case {
    std::int32_t count;
    std::int32_t n;
    double percentage;
  };
  for (const auto& [count, n, percentage] : {Case{23, 40, 57.5}, Case{109, 200, 54.5}}) {
    // 23/40 = 0.575 has no exact double, so the double route misses 57.5. The extended route
    // rounds only at the end.
    EXPECT_EQ((Integer(count) / Integer(n) * Integer(100)).ToDouble(), percentage);
    EXPECT_NE(static_cast<double>(count) / n * 100, percentage);
  }
}

class ExtendedRoundingMode : public testing::TestWithParam<int> {};

TEST_P(ExtendedRoundingMode, ResultsDoNotDependOnIt) {
  const int savedMode = std::fegetround();
  ASSERT_EQ(std::fesetround(GetParam()), 0);
  // volatile keeps 1.0 / 3 from being folded at compile time, so each mode yields a different
  // third for the round trip.
  volatile double third = 1.0 / 3;  // rounded at run time in the mode under test
  EXPECT_EQ((Integer(23) / Integer(40) * Integer(100)).ToDouble(), 57.5);
  EXPECT_EQ((Integer(1) / Integer(3) * Integer(100)).ToDouble(), 0x1.0aaaaaaaaaaabp+5);
  EXPECT_EQ((Integer(50) + Integer(100) / Sqrt(Integer(2))).ToDouble(), 0x1.e2d7bc01366b8p+6);
  EXPECT_EQ(Extended::FromDouble(third).ToDouble(), third);
  // Puts back the mode found on entry so later tests are unaffected. The ASSERT above leaves early
  // only when fesetround failed and the mode was unchanged.
  std::fesetround(savedMode);
}

// RoundingModeName gives each instance a readable suffix.
INSTANTIATE_TEST_SUITE_P(Modes, ExtendedRoundingMode,
                         testing::Values(FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO),
                         test_support::RoundingModeName);

}  // namespace
}  // namespace platform
