/*
 * Pins FloatToStr's text. It keeps at most 15 significant digits with trailing zeros dropped.
 * Fixed notation is used from 0.0001 up to below 10^15 and otherwise a mantissa with 'E' and a
 * signed-only-when-negative exponent. Rounding to 15 digits is done once, from the exact binary
 * value, with ties going away from zero. The notation is chosen after that rounding. The separator
 * is either passed in or taken from a process-wide setting kept by SetDecimalSeparator, which the
 * fixture resets to '.'.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/runtime/extended.h"
#include "platform/runtime/number_text.h"

namespace platform {
namespace {

// text is for the positive value; the test expects the negative to be the same text with '-' in
// front.
struct FloatCase {
  double value;
  std::string_view text;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.text;
}

class FloatToStrTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatToStrTest, WritesTheValueAndItsNegative) {
  const auto& [value, text] = GetParam();
  // Hexfloat shows the exact bits of a failing input.
  EXPECT_EQ(FloatToStr(value, "."), text) << std::hexfloat << value;
  EXPECT_EQ(FloatToStr(-value, "."), "-" + std::string(text)) << std::hexfloat << value;
}

// 0.1 + 0.2 is 0.30000000000000004, which becomes "0.3" at 15 digits. The last case keeps exactly
// 15 significant digits.
INSTANTIATE_TEST_SUITE_P(
    FixedNotation, FloatToStrTest,
    testing::Values(FloatCase{0.0001, "0.0001"}, FloatCase{0.00012345, "0.00012345"},
                    FloatCase{123456789012345.0, "123456789012345"}, FloatCase{100.0 / 3, "33.3333333333333"},
                    FloatCase{2.0 / 3 * 100, "66.6666666666667"}, FloatCase{1.0 / 3, "0.333333333333333"},
                    FloatCase{50, "50"}, FloatCase{100, "100"}, FloatCase{0.5, "0.5"}, FloatCase{0.1, "0.1"},
                    FloatCase{0.1 + 0.2, "0.3"}, FloatCase{123.456, "123.456"},
                    FloatCase{1e14, "100000000000000"}, FloatCase{1234567.125, "1234567.125"},
                    FloatCase{0.000100000000000001, "0.000100000000000001"}));

// 1.23456789012345|678E17 rounds up to …346. 1E21 shows that trailing zeros and the decimal
// separator are dropped from the mantissa too.
INSTANTIATE_TEST_SUITE_P(
    ScientificNotation, FloatToStrTest,
    testing::Values(FloatCase{1e-5, "1E-5"}, FloatCase{1.5e-7, "1.5E-7"}, FloatCase{1e15, "1E15"},
                    FloatCase{123456789012345678.0, "1.23456789012346E17"}, FloatCase{1e21, "1E21"},
                    FloatCase{1e100, "1E100"}, FloatCase{0x1p-23, "1.19209289550781E-7"},
                    FloatCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
                    FloatCase{std::numeric_limits<double>::min(), "2.2250738585072E-308"},
                    FloatCase{std::numeric_limits<double>::max(), "1.79769313486232E308"}));

// The exact expansion ends with a 5 in 16th position: the tie goes away
// from zero, where printf's rounding would go to the even digit.
INSTANTIATE_TEST_SUITE_P(TiesRoundAwayFromZero, FloatToStrTest,
                         testing::Values(FloatCase{50.42877197265625, "50.4287719726563"},
                                         FloatCase{0x1p-22, "2.38418579101563E-7"},
                                         FloatCase{0x3p-22, "7.15255737304688E-7"},
                                         FloatCase{1000000000000005.0, "1.00000000000001E15"},
                                         FloatCase{1234567890123455.0, "1.23456789012346E15"},
                                         FloatCase{123456789012345.5, "123456789012346"},
                                         FloatCase{12345678901234.25, "12345678901234.3"},
                                         FloatCase{1234567890123.125, "1234567890123.13"}));

// The 16th digit is a 4 followed by 9s: rounding to 16 digits first would
// wrongly make it a 5 and round up.
INSTANTIATE_TEST_SUITE_P(NoDoubleRounding, FloatToStrTest,
                         testing::Values(FloatCase{13.69704649543635, "13.6970464954363"},
                                         FloatCase{98.80424594714205, "98.804245947142"}));

// The rounded digits overflow into a new leading digit. For example, 9.999999999999998 becomes
// 10.0000000000000, whose zeros are then dropped.
INSTANTIATE_TEST_SUITE_P(CarryIntoANewDigit, FloatToStrTest,
                         testing::Values(FloatCase{9.999999999999998, "10"},
                                         FloatCase{99.99999999999999, "100"},
                                         FloatCase{0.9999999999999999, "1"},
                                         FloatCase{0.19999999999999998, "0.2"},
                                         FloatCase{1.2999999999999998, "1.3"}));

// 999999999999999.5 rounds to 10^15 and so is written in scientific form. The double just below
// 0.0001 rounds up to 0.0001 and stays fixed.
INSTANTIATE_TEST_SUITE_P(FixedScientificBoundaries, FloatToStrTest,
                         testing::Values(FloatCase{std::nextafter(0.0001, 0.0), "0.0001"},
                                         FloatCase{9.99999999999999e-5, "9.99999999999999E-5"},
                                         FloatCase{0.000099999999999999, "9.9999999999999E-5"},
                                         FloatCase{999999999999999.0, "999999999999999"},
                                         FloatCase{999999999999999.4, "999999999999999"},
                                         FloatCase{999999999999999.5, "1E15"},
                                         FloatCase{999999999999999.9, "1E15"},
                                         FloatCase{1000000000000002.0, "1E15"}));

// Zero of either sign is written without a minus, and the special values are written in capitals.
TEST(FloatToStr, ZeroAndSpecialValues) {
  EXPECT_EQ(FloatToStr(0.0, "."), "0");
  EXPECT_EQ(FloatToStr(-0.0, "."), "0");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN(), "."), "NAN");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity(), "."), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity(), "."), "-INF");
}

struct SeparatorCase {
  double value;
  std::string_view separator;
  std::string_view text;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
  *os << c.text;
}

class FloatToStrSeparatorTest : public testing::TestWithParam<SeparatorCase> {};

TEST_P(FloatToStrSeparatorTest, WritesTheGivenSeparator) {
  EXPECT_EQ(FloatToStr(GetParam().value, GetParam().separator), GetParam().text);
}

// The separator may be several bytes or characters, and it appears only when there is a fractional
// part, so "50" and "1E15" are unchanged.
INSTANTIATE_TEST_SUITE_P(NumberText, FloatToStrSeparatorTest,
                         testing::Values(SeparatorCase{100.0 / 3, ",", "33,3333333333333"},
                                         SeparatorCase{0.0001, "\u066b", "0\u066b0001"},
                                         SeparatorCase{1.5e-7, "\u066b", "1\u066b5E-7"},
                                         SeparatorCase{-2.5, " dec ", "-2 dec 5"},
                                         SeparatorCase{50, ",", "50"}, SeparatorCase{1e15, ",", "1E15"}));

class DecimalSeparatorTest : public testing::Test {
 protected:
  // Resetting to '.' after each test keeps the process-wide setting from leaking into the next
  // one, which IsAFullStopUntilSet relies on.
  ~DecimalSeparatorTest() override { SetDecimalSeparator("."); }
};

TEST_F(DecimalSeparatorTest, IsAFullStopUntilSet) {
  EXPECT_EQ(DecimalSeparator(), ".");
  EXPECT_EQ(FloatToStr(57.5), "57.5");
}

TEST_F(DecimalSeparatorTest, SettingItChangesTheDefaultFormat) {
  SetDecimalSeparator(",");
  EXPECT_EQ(DecimalSeparator(), ",");
  EXPECT_EQ(FloatToStr(57.5), "57,5");
  SetDecimalSeparator("\u066b");
  EXPECT_EQ(FloatToStr(1.5e-7), "1\u066b5E-7");
}

TEST_F(DecimalSeparatorTest, AnEmptySeparatorMeansFullStop) {
  SetDecimalSeparator(",");
  // An empty setting falls back to '.' rather than joining the digits.
  SetDecimalSeparator("");
  EXPECT_EQ(DecimalSeparator(), ".");
  EXPECT_EQ(FloatToStr(54.5), "54.5");
}

// count * 100 / n written with integer arithmetic when it has at most
// 12 decimals, nothing otherwise.
std::optional<std::string> TerminatingPercentage(std::int64_t count, std::int64_t n) {
  const std::int64_t hundredfold = count * 100;
  std::int64_t scale = 1;
  // Tries decimals 0 to 12 with scale = 10^decimals and takes the first that divides evenly. For
  // 1/8, 100/8 fails but 1000/8 = 125, giving "12.5". With n ≤ 200, hundredfold × scale stays
  // below 2 × 10^16.
  for (int decimals = 0; decimals <= 12; ++decimals, scale *= 10) {
    if (hundredfold * scale % n != 0) continue;
    const std::int64_t scaled = hundredfold * scale / n;
    std::string text = std::to_string(scaled / scale);
    if (decimals > 0) {
      const std::string fraction = std::to_string(scaled % scale);
      // Pads with leading zeros when the fraction has fewer digits than decimals; for example, 7
      // with 3 decimals becomes "007".
      text += '.' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text;
  }
  // Reached for repeating decimals such as 1/3.
  return std::nullopt;
}

TEST(FloatToStr, PercentagesShowTheirExactDecimalValue) {
  for (std::int32_t n = 1; n <= 200; ++n) {
    for (std::int32_t count = 0; count <= n; ++count) {
      const auto expected = TerminatingPercentage(count, n);
      if (!expected) continue;
      // The double route rounds twice, as 23/40 × 100 does in the extended test, yet both routes
      // must print the exact form.
      const double inDouble = static_cast<double>(count) / n * 100;
      const double inExtended =
          (Extended::FromInteger(count) / Extended::FromInteger(n) * Extended::FromInteger(100)).ToDouble();
      EXPECT_EQ(FloatToStr(inDouble, "."), *expected) << count << '/' << n;
      EXPECT_EQ(FloatToStr(inExtended, "."), *expected) << count << '/' << n;
    }
  }
}

}  // namespace
}  // namespace platform
