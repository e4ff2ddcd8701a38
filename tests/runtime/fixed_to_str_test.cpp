#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/runtime/number_text.h"

namespace platform {
namespace {

TEST(FixedToStrTest, WritesTheGivenDecimalsWithTheGivenSeparator) {
  struct Case {
    std::int64_t units;
    int decimals;
    std::string_view separator;
    std::string_view text;
  };
  const Case cases[] = {
      {0, 1, ",", "0,0"},
      {5, 1, ",", "0,5"},
      {-5, 1, ",", "-0,5"},
      {400, 1, ",", "40,0"},
      {605, 1, ".", "60.5"},
      {-500, 1, ",", "-50,0"},
      {1500, 1, "\xd9\xab", "150\xd9\xab" "0"},  // the Arabic decimal separator, two bytes
      {std::numeric_limits<std::int64_t>::min(), 1, ".", "-922337203685477580.8"},
      // More decimals: leading zeros of the fraction are kept, and a whole value shows them all.
      {4875, 2, ",", "48,75"},
      {4996838, 5, ",", "49,96838"},
      {7, 3, ",", "0,007"},
      {-7, 3, ",", "-0,007"},
      {0, 7, ",", "0,0000000"},
      {1000000000, 7, ",", "100,0000000"},
      {500043158, 7, ".", "50.0043158"},
      {std::numeric_limits<std::int64_t>::max(), 18, ",", "9,223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), 19, ",", "-0,9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedToStr(c.units, c.decimals, c.separator), c.text) << c.units << " with " << c.decimals;
  }
}

}  // namespace
}  // namespace platform
