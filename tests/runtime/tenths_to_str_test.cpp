/*
 * Checks TenthsToStr, which writes a count of tenths as a number with one digit after a given
 * separator. The separator is copied as raw bytes and may be several bytes long. For example, 605
 * with "." gives "60.5", and -5 gives "-0,5" with the sign kept on a zero whole part.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/runtime/number_text.h"

namespace platform {
namespace {

TEST(TenthsToStrTest, WritesOneDecimalWithTheGivenSeparator) {
  struct Case {
    std::int64_t tenths;
    std::string_view separator;
    std::string_view text;
  };
  // The int64 minimum case checks that the most negative value, whose magnitude exceeds every
  // positive int64, still prints in full.
  const Case cases[] = {
      {0, ",", "0,0"},
      {5, ",", "0,5"},
      {-5, ",", "-0,5"},
      {400, ",", "40,0"},
      {605, ".", "60.5"},
      {-500, ",", "-50,0"},
      {1500, "\xd9\xab", "150\xd9\xab" "0"},  // the Arabic decimal separator, two bytes
      {std::numeric_limits<std::int64_t>::min(), ".", "-922337203685477580.8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TenthsToStr(c.tenths, c.separator), c.text) << c.tenths;
  }
}

}  // namespace
}  // namespace platform
