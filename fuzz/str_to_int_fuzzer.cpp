// Fuzz target of the integer entry: every input, taken as the typed text,
// must give what a reference reader of the accepted syntax gives.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/str_to_int.h"

namespace {

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// Value of a hexadecimal digit, -1 for any other byte.
int HexValue(char c) {
  switch (c) {
    case '0': return 0;
    case '1': return 1;
    case '2': return 2;
    case '3': return 3;
    case '4': return 4;
    case '5': return 5;
    case '6': return 6;
    case '7': return 7;
    case '8': return 8;
    case '9': return 9;
    case 'a':
    case 'A': return 10;
    case 'b':
    case 'B': return 11;
    case 'c':
    case 'C': return 12;
    case 'd':
    case 'D': return 13;
    case 'e':
    case 'E': return 14;
    case 'f':
    case 'F': return 15;
    default: return -1;
  }
}

// 32-bit pattern read as two's complement, written out without casts that
// depend on the implementation.
std::int32_t FromPattern(std::uint32_t pattern) {
  if (pattern < 0x80000000u) return static_cast<std::int32_t>(pattern);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(pattern) - 0x100000000LL);
}

// Reference reader: spaces, an optional sign, then a decimal number or a
// hexadecimal one after "$", "x", "X", "0x" or "0X", and nothing else.
// Significant digits are counted before accumulating, so the sum always fits.
std::optional<std::int32_t> Reference(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;

  bool negative = false;
  if (at < text.size() && text[at] == '-') {
    negative = true;
    ++at;
  } else if (at < text.size() && text[at] == '+') {
    ++at;
  }

  bool hexadecimal = false;
  if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
    hexadecimal = true;
    at += 1;
  } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    hexadecimal = true;
    at += 2;
  }

  const std::string_view digits = text.substr(at);
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (hexadecimal ? HexValue(c) < 0 : !IsDecimalDigit(c)) return std::nullopt;
  }
  std::size_t first = 0;
  while (first + 1 < digits.size() && digits[first] == '0') ++first;
  const std::string_view significant = digits.substr(first);

  if (hexadecimal) {
    if (significant.size() > 8) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : significant) value = value * 16 + static_cast<std::uint64_t>(HexValue(c));
    // Negating a 32-bit pattern: 2^32 - value, modulo 2^32.
    const std::uint64_t pattern = negative ? (0x100000000ULL - value) % 0x100000000ULL : value;
    return FromPattern(static_cast<std::uint32_t>(pattern));
  }

  if (significant.size() > 10) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  if (negative) {
    if (magnitude > 2147483648ULL) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > 2147483647ULL) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = Reference(text);

  std::optional<std::int32_t> got;
  std::string message;
  try {
    got = platform::StrToInt(text);
  } catch (const platform::EConvertError& error) {
    message = error.Message();
  }

  if (expected && !got) {
    fuzz::Disagree("StrToInt refused a valid integer", text, message, std::to_string(*expected));
  }
  if (!expected && got) {
    fuzz::Disagree("StrToInt accepted an invalid text", text, std::to_string(*got), "a refusal");
  }
  if (expected && *got != *expected) {
    fuzz::Disagree("StrToInt gave another value", text, std::to_string(*got), std::to_string(*expected));
  }
  if (!expected) {
    std::string wanted = "'";
    wanted.append(text.data(), text.size());
    wanted += "' n'est pas une valeur enti\xC3\xA8re correcte";
    if (message != wanted) fuzz::Disagree("StrToInt refused with another message", text, message, wanted);
  }
  return 0;
}
