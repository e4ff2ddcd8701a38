/*
 * Tests StrToInt against tables of texts it must accept, each with its int32 value, and texts it
 * must reject. A rejected text throws EConvertError, whose message quotes the whole text. Accepted
 * forms are leading blanks, at most one sign, then decimal digits or a hex prefix ($, x, X, 0x,
 * 0X) with hex digits. Leading zeros never count toward the range. PrintTyped, through the PrintTo
 * overloads, names each gtest case after its text, with unprintable bytes escaped.
 */
#include "platform/runtime/str_to_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/runtime/errors.h"

namespace platform {
namespace {

using namespace std::string_view_literals;

// These are the int32 bounds the range cases aim at, just inside and one past.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The typed text in quotes, bytes outside printable ASCII as \xNN, so that
// every case name stays on one line.
void PrintTyped(std::string_view text, std::ostream* os) {
  // Each byte is printed as its high and low nibble. For example, 0xC3 indexes kHex[12] and
  // kHex[3] and prints \xC3.
  constexpr char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x20 to 0x7E pass through. Tabs, NUL and every byte from 0x80 up are escaped.
    if (byte >= 0x20 && byte < 0x7F) {
      *os << c;
    } else {
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
    }
  }
  *os << '"';
}

struct ValidCase {
  std::string_view text;
  std::int32_t value;
};

void PrintTo(const ValidCase& c, std::ostream* os) {
  PrintTyped(c.text, os);
}

class StrToIntValidTest : public testing::TestWithParam<ValidCase> {};

TEST_P(StrToIntValidTest, Converts) {
  // The text is streamed too, so a failure names the input as well as the two values.
  EXPECT_EQ(StrToInt(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntValidTest,
                         testing::Values(ValidCase{"0", 0}, ValidCase{"123", 123}, ValidCase{"  42", 42},
                                         ValidCase{"+7", 7}, ValidCase{"-7", -7}, ValidCase{"   -15", -15},
                                         ValidCase{"-0", 0}, ValidCase{"007", 7},
                                         ValidCase{"2147483647", kMax}, ValidCase{"+2147483647", kMax},
                                         ValidCase{"-2147483648", kMin}, ValidCase{"-02147483648", kMin},
                                         ValidCase{"0000000000000000000000000000002147483647", kMax}));

// Hex text is read as a 32-bit pattern, so $FFFFFFFF gives -1 and 0x80000000 gives kMin. Zeros
// before the significant digits are ignored, as 0x00000000000000000FF shows.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, StrToIntValidTest,
                         testing::Values(ValidCase{"$10", 16}, ValidCase{"x1f", 31}, ValidCase{"X1F", 31},
                                         ValidCase{"0x7fffffff", kMax}, ValidCase{"0XABCDEF", 0xABCDEF},
                                         ValidCase{"$aBc", 0xABC}, ValidCase{"0x0", 0}, ValidCase{"  $0", 0},
                                         ValidCase{"$000000001", 1}, ValidCase{"0x00000000000000000FF", 255},
                                         ValidCase{"$FFFFFFFF", -1}, ValidCase{"0x80000000", kMin},
                                         ValidCase{"$80000001", kMin + 1}));

// The sign applies to the value read from the pattern. -$FFFFFFFF negates -1 to give 1, and
// -$80000000 is expected to give kMin.
INSTANTIATE_TEST_SUITE_P(SignedHexadecimal, StrToIntValidTest,
                         testing::Values(ValidCase{"-$10", -16}, ValidCase{"+$10", 16}, ValidCase{"-0x1", -1},
                                         ValidCase{" -X7FFFFFFF", -kMax}, ValidCase{"-$FFFFFFFF", 1},
                                         ValidCase{"-$80000000", kMin}, ValidCase{"-$0", 0}));

struct InvalidCase {
  // Implicit, so that the tables below list plain texts.
  constexpr InvalidCase(std::string_view typed) : text(typed) {}
  std::string_view text;
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
  PrintTyped(c.text, os);
}

class StrToIntInvalidTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(StrToIntInvalidTest, ThrowsWithTheWholeTextQuoted) {
  const std::string_view text = GetParam().text;
  try {
    StrToInt(text);
    // This line is reached only if StrToInt returned, meaning the text was accepted. Any exception
    // type other than EConvertError escapes the catch and fails the test.
    ADD_FAILURE() << "accepted \"" << text << '"';
  } catch (const EConvertError& error) {
    // The message is French, and the text sits between single quotes exactly as given, blanks and
    // control bytes included.
    EXPECT_EQ(error.Message(), "'" + std::string(text) + "' n'est pas une valeur entière correcte");
  }
}

// Only leading spaces are allowed. Trailing blanks, tabs, a blank after a sign or between digits,
// and a non-breaking space (U+00A0) are all rejected.
INSTANTIATE_TEST_SUITE_P(Blanks, StrToIntInvalidTest,
                         testing::Values(""sv, " "sv, "   "sv, "12 "sv, " 12 "sv, "\t12"sv, "12\t"sv, "- 5"sv,
                                         "1 2"sv, "\u00a012"sv));

INSTANTIATE_TEST_SUITE_P(Signs, StrToIntInvalidTest,
                         testing::Values("+"sv, "-"sv, "--5"sv, "+-5"sv, "-+5"sv, "++5"sv, "5-"sv, "$-1"sv,
                                         "0x-1"sv, "-+$1"sv));

INSTANTIATE_TEST_SUITE_P(HexadecimalPrefixes, StrToIntInvalidTest,
                         testing::Values("$"sv, "x"sv, "0x"sv, "0X"sv, "-$"sv, "+0x"sv, "$ 1"sv, "0 x1"sv,
                                         "00x1"sv, "$$1"sv, "0x$1"sv, "$0x1"sv, "$G"sv, "0x1g"sv, "0b101"sv,
                                         "#12"sv, "h12"sv));

// These are one past either bound in decimal, and hex patterns with more than eight significant
// digits, including a negated one.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StrToIntInvalidTest,
                         testing::Values("2147483648"sv, "-2147483649"sv, "+2147483648"sv, "4294967296"sv,
                                         "99999999999999999999"sv, "18446744073709551617"sv,
                                         "1234567890123456789012345678901234567890"sv, "$100000000"sv,
                                         "0x0000000100000000"sv, "-$100000000"sv, "$FFFFFFFFFFFFFFFFFFFF"sv));

// "\000" is an embedded NUL.
INSTANTIATE_TEST_SUITE_P(OtherCharacters, StrToIntInvalidTest,
                         testing::Values("abc"sv, "12a"sv, "1e3"sv, "1.0"sv, "1,000"sv, "\u0661\u0662"sv,
                                         "\uff11\uff12"sv, "12\000"sv, "\00012"sv, "1\0002"sv, "\xff"sv,
                                         "12\xff"sv, "\xc3\xa9"sv));

TEST(StrToInt, MessageKeepsTheTextAsTyped) {
  // The lambda returns the exception's message, or "accepted" if StrToInt returned without
  // throwing.
  const auto messageFor = [](std::string_view text) {
    try {
      StrToInt(text);
    } catch (const EConvertError& error) {
      return error.Message();
    }
    return std::string("accepted");
  };
  EXPECT_EQ(messageFor("abc"), "'abc' n'est pas une valeur entière correcte");
  EXPECT_EQ(messageFor(""), "'' n'est pas une valeur entière correcte");
  EXPECT_EQ(messageFor("  1 2 "), "'  1 2 ' n'est pas une valeur entière correcte");
  // Both sides use sv literals so the embedded NUL stays in the text. A plain char pointer would
  // end the string at it.
  EXPECT_EQ(messageFor("1\0002"sv), "'1\0002' n'est pas une valeur entière correcte"sv);
}

}  // namespace
}  // namespace platform
