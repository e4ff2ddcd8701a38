#include "platform/runtime/logarithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Units in the last place between two doubles of the same sign.
std::int64_t UlpsApart(double a, double b) {
  return static_cast<std::int64_t>(Bits(a)) - static_cast<std::int64_t>(Bits(b));
}

// The same bits on every processor and compiler: these were worked out on x86-64, and the test
// runs on 64-bit ARM under qemu and in WebAssembly too.
TEST(Log10Test, GivesTheSameBitsEverywhere) {
  const struct {
    double x;
    std::uint64_t bits;
  } cases[] = {
      {2, 0x3fd34413509f79ffull},         {3, 0x3fde8927964fd5feull},
      {7, 0x3feb0b0b0b78cc3full},         {99, 0x3fffee1f2b78b06dull},
      {4096, 0x400ce61cf8ef36feull},      {536870910, 0x402175b18102a0d2ull},
      {536870911, 0x402175b1810993b0ull}, {0.5, 0xbfd34413509f79ffull},
  };
  for (const auto& c : cases) EXPECT_EQ(Bits(platform::Log10(c.x)), c.bits) << c.x;
}

TEST(Log10Test, PowersOfTenGiveTheirExponent) {
  double power = 1;
  for (int k = 0; k <= 15; ++k, power *= 10) EXPECT_EQ(platform::Log10(power), k) << power;
  EXPECT_EQ(platform::Log10(0.001), -3);
}

TEST(Log10Test, StaysWithinTwoUnitsInTheLastPlaceOfTheLibrarysValue) {
  // Whole numbers of every size up to 2^31, and the neighbours of the powers of two, where the
  // argument's reduction changes.
  for (double x = 2; x < 2147483648.0; x = std::floor(x * 1.0137) + 1) {
    EXPECT_LE(std::llabs(UlpsApart(platform::Log10(x), std::log10(x))), 2) << x;
  }
  for (int e = 1; e < 31; ++e) {
    const double power = std::ldexp(1.0, e);
    for (double x : {power - 1, power, power + 1, std::floor(power * 0.70710678118654752440)}) {
      if (x < 2) continue;
      EXPECT_LE(std::llabs(UlpsApart(platform::Log10(x), std::log10(x))), 2) << x;
    }
  }
}

TEST(Log10Test, NeverFallsAsWholeNumbersGrow) {
  // Every neighbour pair across the reductions' edges, and runs of neighbours at several sizes.
  for (int e = 1; e < 31; ++e) {
    const std::int64_t power = std::int64_t{1} << e;
    const std::int64_t edge = static_cast<std::int64_t>(std::floor(static_cast<double>(power) * 0.70710678118654752440));
    for (std::int64_t start : {power - 3, edge - 3}) {
      for (std::int64_t k = std::max<std::int64_t>(start, 1); k < start + 6; ++k) {
        EXPECT_LT(platform::Log10(static_cast<double>(k)), platform::Log10(static_cast<double>(k + 1))) << k;
      }
    }
  }
  for (std::int64_t start : {1, 1000, 1000000, 536870000}) {
    for (std::int64_t k = start; k < start + 910; ++k) {
      ASSERT_LT(platform::Log10(static_cast<double>(k)), platform::Log10(static_cast<double>(k + 1))) << k;
    }
  }
}

TEST(Pow10Test, IsCloseToTheLibrarysAndUndoesLog10) {
  for (double y = -12; y <= 12; y += 0.0137) {
    const double expected = std::pow(10.0, y);
    EXPECT_NEAR(platform::Pow10(y), expected, expected * 2e-14) << y;
  }
  for (double x : {1.0, 2.0, 9.0, 10.0, 1000.0, 4097.0, 536870910.0}) {
    EXPECT_NEAR(platform::Pow10(platform::Log10(x)), x, x * 1e-14) << x;
  }
  EXPECT_EQ(platform::Pow10(0), 1);
}

TEST(Pow10Test, GivesTheSameBitsEverywhere) {
  const struct {
    double y;
    std::uint64_t bits;
  } cases[] = {
      {0.5, 0x40094c583ada5b52ull},  {1, 0x4023ffffffffffffull},
      {2.3, 0x4068f0d6e36fa843ull},  {-1.7, 0x3f946e75df96dc9aull},
      {8.7298698726375825, 0x41bffffffe000009ull}, {3.0001, 0x408f41d79fac49a0ull},
  };
  for (const auto& c : cases) EXPECT_EQ(Bits(platform::Pow10(c.y)), c.bits) << c.y;
}

}  // namespace
