/*
 * Checks that IntToStr writes a 64-bit integer in plain decimal, with a leading minus and no
 * grouping, across the whole range. The minimum is included because its magnitude does not fit in
 * a positive int64.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>

#include "platform/runtime/number_text.h"

namespace platform {
namespace {

struct IntCase {
  std::int64_t value;
  std::string_view text;
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << c.value;
}

class IntToStrTest : public testing::TestWithParam<IntCase> {};

TEST_P(IntToStrTest, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(GetParam().value), GetParam().text);
}

// 2147483648 is 2^31, one past the int32 maximum.
INSTANTIATE_TEST_SUITE_P(
    NumberText, IntToStrTest,
    testing::Values(IntCase{0, "0"}, IntCase{7, "7"}, IntCase{-7, "-7"}, IntCase{100, "100"},
                    IntCase{-10, "-10"}, IntCase{2147483648, "2147483648"},
                    IntCase{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                    IntCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}));

}  // namespace
}  // namespace platform
