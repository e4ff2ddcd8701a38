#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "platform/runtime/extended.h"
#include "platform/runtime/number_text.h"

namespace platform {
namespace {

// Decimal exponent of a finite nonzero value, from the C library's printf.
int DecimalExponent(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.25e", value);
  return std::atoi(std::strchr(text, 'e') + 1);
}

std::size_t SignificantDigits(std::string_view text) {
  std::string digits;
  for (const char c : text.substr(0, text.find('E'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return digits.find_last_not_of('0') - first + 1;
}

// Checks the text of a finite nonzero value by an independent route: read
// back by the C library, it is within half a unit of the 15th significant
// digit of the value (plus the rounding of the reading itself), has at most
// 15 significant digits, carries the sign of the value and is scientific
// exactly outside 0.0001 <= |text| < 10^15.
void ExpectFaithful(double value) {
  const std::string text = FloatToStr(value, ".");
  SCOPED_TRACE(testing::Message() << std::hexfloat << value << " -> " << text);

  char* end = nullptr;
  const double readBack = std::strtod(text.c_str(), &end);
  ASSERT_EQ(end, text.c_str() + text.size());

  // Both lie within a factor of two of each other, so their difference is exact.
  const double unit = std::pow(10.0, DecimalExponent(value) - 14);
  const double readingStep = std::nextafter(std::fabs(readBack), INFINITY) - std::fabs(readBack);
  EXPECT_LE(std::fabs(readBack - value), unit * (0.5 + 1e-4) + readingStep);
  EXPECT_LE(SignificantDigits(text), 15u);
  EXPECT_EQ(text.front() == '-', value < 0);

  const double magnitude = std::fabs(readBack);
  const bool fixedRange = magnitude >= 1e-4 && magnitude < 1e15;
  EXPECT_EQ(text.find('E') == std::string::npos, fixedRange);
}

TEST(FloatToStrAccuracy, AnyBitPattern) {
  std::mt19937_64 generator(20240611);
  for (int drawn = 0; drawn < 2000;) {
    const auto value = std::bit_cast<double>(generator());
    if (!std::isfinite(value) || value == 0) continue;
    ExpectFaithful(value);
    ++drawn;
  }
}

TEST(FloatToStrAccuracy, EveryDecadeAroundTheFixedRange) {
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> leading(1.0, 10.0);
  for (int decade = -8; decade <= 18; ++decade) {
    for (int i = 0; i < 80; ++i) ExpectFaithful(leading(generator) * std::pow(10.0, decade));
  }
}

TEST(FloatToStrAccuracy, NeighboursOfTheNotationBoundaries) {
  for (const double boundary : {1e-4, 1e15}) {
    double below = boundary;
    double above = boundary;
    for (int step = 0; step < 50; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 1e300);
      ExpectFaithful(below);
      ExpectFaithful(above);
    }
  }
}

TEST(FloatToStrAccuracy, Percentages) {
  for (std::int32_t n = 1; n <= 200; ++n) {
    for (std::int32_t count = 1; count <= n; ++count) {
      ExpectFaithful(static_cast<double>(count) / n * 100);
      ExpectFaithful(
          (Extended::FromInteger(count) / Extended::FromInteger(n) * Extended::FromInteger(100)).ToDouble());
    }
  }
}

}  // namespace
}  // namespace platform
