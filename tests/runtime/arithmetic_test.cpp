/*
 * Checks that Round gives the nearest int64 with ties to even under each of the four
 * floating-point rounding modes, and that it throws ERangeError for NaN, the infinities and values
 * outside the int64 range.
 */
#include "platform/runtime/arithmetic.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/rounding_modes.h"

namespace platform {
namespace {

struct RoundCase {
  double value;
  std::int64_t rounded;
};

// Ties go to even: 0.5→0, 1.5→2, 2.5→2, -3.5→-4, 12.5→12, 37.5→38. Values just off a half go to
// the nearer integer (2.5000000000000004→3), -0.0 gives 0, and the last case is int64's minimum
// itself.
constexpr RoundCase kRoundCases[] = {
    {12.5, 12},
    {37.5, 38},
    {62.5, 62},
    {0.5, 0},
    {1.5, 2},
    {2.5, 2},
    {-0.5, 0},
    {-1.5, -2},
    {-2.5, -2},
    {-3.5, -4},
    {0.0, 0},
    {-0.0, 0},
    {7.0, 7},
    {-7.0, -7},
    {1e-300, 0},
    {0.49999999999999994, 0},
    {-0.49999999999999994, 0},
    {0.5000000000000001, 1},
    {2.4999999999999996, 2},
    {2.5000000000000004, 3},
    {-2.5000000000000004, -3},
    {57.49999999999999, 57},
    {54.50000000000001, 55},
    {4503599627370495.5, 4503599627370496},
    {-4503599627370495.5, -4503599627370496},
    {4503599627370494.5, 4503599627370494},
    {-4503599627370493.5, -4503599627370494},
    {4503599627370496.0, 4503599627370496},
    {4503599627370497.0, 4503599627370497},
    {-4503599627370497.0, -4503599627370497},
    {9223372036854774784.0, 9223372036854774784},
    {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
};

class RoundTest : public testing::TestWithParam<int> {};

// The mode is set at run time for each parameter, and ASSERT stops the test if the platform
// refuses it. The rounding must not depend on the mode in force.
TEST_P(RoundTest, RoundsToNearestTiesToEvenWhateverTheRoundingMode) {
  const int savedMode = std::fegetround();
  ASSERT_EQ(std::fesetround(GetParam()), 0);
  for (const auto& [value, rounded] : kRoundCases) {
    volatile double atRunTime = value;  // keeps the compiler from rounding in advance
    EXPECT_EQ(Round(atRunTime), rounded) << value;
  }
  // Restores the saved mode so that later tests run under it.
  std::fesetround(savedMode);
}

// RoundingModeName gives each instance a readable name.
INSTANTIATE_TEST_SUITE_P(Arithmetic, RoundTest,
                         testing::Values(FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO),
                         test_support::RoundingModeName);

// 9223372036854775808.0 is refused while -9223372036854775808.0 in the table is accepted, so both
// ends of the range are checked.
TEST(Round, RefusesWhatHasNoInt64Value) {
  for (const double value :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 9223372036854775808.0, -9223372036854777856.0, 1e300}) {
    EXPECT_THROW(Round(value), ERangeError) << value;
  }
}

}  // namespace
}  // namespace platform
