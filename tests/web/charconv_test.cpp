// The conversions of doubles that the browser build adds to libc++ 13's <charconv>, held to
// what the standard asks of std::to_chars and std::from_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// One call of std::to_chars with a format and a precision, and the exact characters it must write.
struct Written {
  double value;
  std::chars_format format;
  int precision;
  std::string_view text;
};

class ToChars : public testing::TestWithParam<Written> {};

TEST_P(ToChars, WritesWhatTheFormatAsks) {
  const Written& c = GetParam();
  char buffer[64];
  // This is the overload that takes both a format and a precision; 64 characters are enough for
  // every case below, so the call never runs out of room.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, c.value, c.format, c.precision);
  EXPECT_EQ(error, std::errc());
  // to_chars writes no terminating null, so only the characters from buffer up to end are
  // compared.
  EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), c.text);
}

// -3.0 is -0x1.8p+1; with no hex digit kept, the significand 1.8 lies halfway and rounds to 2,
// giving -2p+1. With general and precision 15, 1e-5 takes the scientific style, with no trailing
// zeros and a two-digit exponent.
INSTANTIATE_TEST_SUITE_P(Formats, ToChars,
                         testing::Values(Written{0.1, std::chars_format::scientific, 20,
                                                 "1.00000000000000005551e-01"},
                                         Written{-1234.5, std::chars_format::fixed, 2, "-1234.50"},
                                         Written{1e-5, std::chars_format::general, 15, "1e-05"},
                                         Written{3.0, std::chars_format::hex, 1, "1.8p+1"},
                                         Written{-3.0, std::chars_format::hex, 0, "-2p+1"}));

TEST(ToChars, WritesTheExactExpansionOfTheSmallestDouble) {
  // 2^-1074 has 751 significant digits, from 4.9406564584124654... to ...265625.
  char buffer[800];
  // 757 characters: the leading digit, the point, 750 more digits and the five of e-324, so 800
  // leaves room.
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::numeric_limits<double>::denorm_min(),
                    std::chars_format::scientific, 750);
  ASSERT_EQ(error, std::errc());
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  EXPECT_EQ(text.size(), 757u);
  EXPECT_TRUE(text.starts_with("4.9406564584124654"));
  EXPECT_TRUE(text.ends_with("265625e-324"));
}

// 12345 in fixed form with no decimals needs five characters, and the range has four.
TEST(ToChars, RefusesARangeTooSmall) {
  char buffer[4];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, 12345.0, std::chars_format::fixed, 0);
  EXPECT_EQ(error, std::errc::value_too_large);
  // On failure the standard sets ptr to the end of the range and leaves the range's contents
  // unspecified.
  EXPECT_EQ(end, buffer + sizeof buffer);
}

struct Read {
  std::string_view text;
  std::chars_format format;
  double value;          // NaN: any NaN
  std::size_t consumed;  // characters read; 0 with the error below
  std::errc error;
};

class FromChars : public testing::TestWithParam<Read> {};

TEST_P(FromChars, ReadsTheLongestAcceptedPrefix) {
  const Read& c = GetParam();
  // No case expects this value, and on any error from_chars must leave value as it was, which the
  // first check below relies on.
  constexpr double kUntouched = -7.25;
  double value = kUntouched;
  const auto [end, error] = std::from_chars(c.text.data(), c.text.data() + c.text.size(), value, c.format);
  EXPECT_EQ(error, c.error);
  // On invalid_argument ptr equals first, so consumed is 0; on result_out_of_range ptr still
  // passes the whole number, so 1e999 reads 5 characters.
  EXPECT_EQ(static_cast<std::size_t>(end - c.text.data()), c.consumed);
  if (c.error != std::errc()) {
    EXPECT_EQ(value, kUntouched);
  } else if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(value));
  } else {
    EXPECT_EQ(value, c.value);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr auto kGeneral = std::chars_format::general;

// from_chars takes no leading plus, no whitespace and, in general form, no 0x prefix, so 0x1p3
// reads only the 0. An exponent with no digits is left out, so 1e and 1e+ read just 1. fixed
// forbids an exponent and scientific requires one. hex reads digits without 0x: 1.8p1 is 1.5 × 2 =
// 3, and -Ap-1 is -10 / 2 = -5.
INSTANTIATE_TEST_SUITE_P(
    Grammar, FromChars,
    testing::Values(
        Read{"57.5", kGeneral, 57.5, 4, std::errc()}, Read{"-1E-5x", kGeneral, -1e-5, 5, std::errc()},
        Read{".5", kGeneral, 0.5, 2, std::errc()}, Read{"5.", kGeneral, 5.0, 2, std::errc()},
        Read{"1e", kGeneral, 1.0, 1, std::errc()}, Read{"1e+", kGeneral, 1.0, 1, std::errc()},
        Read{"0x1p3", kGeneral, 0.0, 1, std::errc()}, Read{"+1", kGeneral, 0, 0, std::errc::invalid_argument},
        Read{" 1", kGeneral, 0, 0, std::errc::invalid_argument},
        Read{".", kGeneral, 0, 0, std::errc::invalid_argument},
        Read{"-", kGeneral, 0, 0, std::errc::invalid_argument},
        Read{"", kGeneral, 0, 0, std::errc::invalid_argument},
        Read{"1e999", kGeneral, 0, 5, std::errc::result_out_of_range},
        Read{"-1e-999", kGeneral, 0, 7, std::errc::result_out_of_range},
        Read{"1.7976931348623157e308", kGeneral, 1.7976931348623157e308, 22, std::errc()},
        Read{"INFINITY", kGeneral, kInfinity, 8, std::errc()},
        Read{"-infx", kGeneral, -kInfinity, 4, std::errc()}, Read{"nan(123)", kGeneral, kNaN, 8, std::errc()},
        Read{"nan(", kGeneral, kNaN, 3, std::errc()},
        Read{"1e5", std::chars_format::fixed, 1.0, 1, std::errc()},
        Read{"15", std::chars_format::scientific, 0, 0, std::errc::invalid_argument},
        Read{"1.5e1", std::chars_format::scientific, 15.0, 5, std::errc()},
        Read{"1.8p1", std::chars_format::hex, 3.0, 5, std::errc()},
        Read{"-Ap-1x", std::chars_format::hex, -5.0, 5, std::errc()}));

}  // namespace
