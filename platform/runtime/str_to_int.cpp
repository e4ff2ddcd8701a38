/*
 * Parses an edit field's integer text into an int32, or throws EConvertError. Parse skips leading
 * spaces and one sign, then reads hex after a prefix and decimal otherwise, each through
 * ReadMagnitude, which fails on no digits, any other character or a value past the base's limit;
 * StrToInt turns that failure into the exception.
 */
#include "platform/runtime/str_to_int.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/errors.h"

namespace platform {
namespace {

// Hex takes any 32-bit pattern, so its limit is the unsigned maximum; the sign wraps afterwards.
constexpr std::uint64_t kMaxHexValue = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxDecimalMagnitude = 2147483648u;  // |INT32_MIN|

std::optional<unsigned> DecimalDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  return std::nullopt;
}

std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// Reads all of `digits` (at least one) in the given base. Stops as soon as the value passes
// `limit`, so arbitrarily long inputs cannot overflow.
template <typename DigitOf>
std::optional<std::uint64_t> ReadMagnitude(std::string_view digits, unsigned base, std::uint64_t limit,
                                           DigitOf digitOf) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const std::optional<unsigned> digit = digitOf(c);
    if (!digit) return std::nullopt;
    value = value * base + *digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

// Length of the "$", "x", "X", "0x" or "0X" that introduces a hexadecimal number, 0 when `rest`
// does not start with one.
std::size_t HexPrefixLength(std::string_view rest) {
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) return 1;
  // A lone '0' or "012" has no prefix and is read as decimal.
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return 2;
  return 0;
}

std::optional<std::int32_t> Parse(std::string_view text) {
  // Only ' ' is skipped, not tabs; a trailing space makes the parse fail.
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

  bool negative = false;
  // One sign only: "--5" leaves "-5", whose '-' is no digit, so it fails.
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }

  if (const std::size_t prefixLength = HexPrefixLength(rest); prefixLength > 0) {
    rest.remove_prefix(prefixLength);
    const auto value = ReadMagnitude(rest, 16, kMaxHexValue, HexDigit);
    if (!value) return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(*value);
    // E.g. "-$1": pattern 1, 0u-1 = 0xFFFFFFFF, read as -1; "-$80000000" stays INT32_MIN.
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }

  const auto magnitude = ReadMagnitude(rest, 10, kMaxDecimalMagnitude, DecimalDigit);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  // The magnitude may reach 2^31: negated that is INT32_MIN, but as a positive value it does not
  // fit, hence the next check.
  if (negative) return static_cast<std::int32_t>(-value);
  if (*magnitude == kMaxDecimalMagnitude) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  if (const auto value = Parse(text)) return *value;
  std::string message;
  message.reserve(text.size() + 48);
  message += '\'';
  message += text;
  message += "' n'est pas une valeur entière correcte";
  throw EConvertError(std::move(message));
}

}  // namespace platform
