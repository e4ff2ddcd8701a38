#include "platform/runtime/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

namespace platform {
namespace {

constexpr int kSignificantDigits = 15;
// Decimal exponents of the rounded value written in fixed notation:
// 0.0001 up to 999999999999999.
constexpr int kFixedMinExponent = -4;
constexpr int kFixedMaxExponent = 14;

// Digits of the largest exact expansion ("d.", 767 digits, "e-324") fit here.
constexpr std::size_t kExpansionBufferSize = 800;

// Every separator ever set, kept for the life of the program: a text written later uses the
// separator in force when its number was shown. Only a handful ever exist.
const std::string& Interned(std::string separator) {
  static std::set<std::string> separators;
  return *separators.insert(std::move(separator)).first;
}

const std::string*& CurrentSeparator() {
  static const std::string* current = &Interned(".");
  return current;
}

// Number of significant digits, or a little more, of the exact decimal expansion of a finite
// positive double.
int ExactDigitsBound(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1)
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int binaryExponent = exponent - 53;
  const int trailingZeros = std::countr_zero(mantissa);
  mantissa >>= trailingZeros;
  binaryExponent += trailingZeros;

  // magnitude = mantissa * 2^binaryExponent, mantissa odd and below 2^bits. For binaryExponent >= 0
  // it is an integer below 2^(bits + binaryExponent). Otherwise, with k = -binaryExponent, it is
  // mantissa * 5^k / 10^k and its significant digits are those of mantissa * 5^k < 2^bits * 5^k.
  // log10(2) < 0.30103 and log10(5) < 0.69898.
  const int bits = std::bit_width(mantissa);
  const long long scaledLog10 =
      binaryExponent >= 0 ? (bits + binaryExponent) * 30103LL : bits * 30103LL - binaryExponent * 69898LL;
  return static_cast<int>(scaledLog10 / 100000) + 1;
}

// A positive value rounded to 15 significant digits: d0.d1...d(count-1) times 10^exponent, with d0
// != '0' and no trailing zero among the digits.
struct RoundedDecimal {
  std::array<char, kSignificantDigits> digits;
  int count;
  int exponent;
};

RoundedDecimal RoundHalfUp(double magnitude) {
  std::array<char, kExpansionBufferSize> buffer;
  const int precision = ExactDigitsBound(magnitude) - 1;
  // With this precision the text is the exact expansion: "d[.ddd]e±XX".
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                 std::chars_format::scientific, precision)
                       .ptr;
  const char* const mark = std::find(buffer.data(), end, 'e');

  // The first 16 significant digits, truncated; missing ones are zeros.
  std::array<char, kSignificantDigits + 1> leading;
  leading.fill('0');
  std::size_t taken = 0;
  for (const char* p = buffer.data(); p != mark && taken < leading.size(); ++p) {
    if (*p != '.') leading[taken++] = *p;
  }

  RoundedDecimal rounded{};
  const char* exponentText = mark + 1;
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, end, rounded.exponent);

  std::copy_n(leading.begin(), kSignificantDigits, rounded.digits.begin());
  if (leading[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
    if (i >= 0) {
      ++rounded.digits[i];
    } else {
      rounded.digits[0] = '1';
      ++rounded.exponent;
    }
  }

  rounded.count = kSignificantDigits;
  while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
  return rounded;
}

void AppendFixed(std::string& text, const RoundedDecimal& r, std::string_view separator) {
  const char* const digits = r.digits.data();
  if (r.exponent < 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-r.exponent - 1), '0');
    text.append(digits, static_cast<std::size_t>(r.count));
    return;
  }
  const int integerDigits = r.exponent + 1;
  if (r.count <= integerDigits) {
    text.append(digits, static_cast<std::size_t>(r.count));
    text.append(static_cast<std::size_t>(integerDigits - r.count), '0');
    return;
  }
  text.append(digits, static_cast<std::size_t>(integerDigits));
  text += separator;
  text.append(digits + integerDigits, static_cast<std::size_t>(r.count - integerDigits));
}

void AppendScientific(std::string& text, const RoundedDecimal& r, std::string_view separator) {
  text += r.digits[0];
  if (r.count > 1) {
    text += separator;
    text.append(r.digits.data() + 1, static_cast<std::size_t>(r.count - 1));
  }
  text += 'E';
  std::array<char, 8> exponent;
  const auto end = std::to_chars(exponent.data(), exponent.data() + exponent.size(), r.exponent).ptr;
  text.append(exponent.data(), end);
}

}  // namespace

std::string IntToStr(std::int64_t value) {
  std::array<char, 24> buffer;
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

void SetDecimalSeparator(std::string separator) {
  CurrentSeparator() = &Interned(separator.empty() ? std::string(".") : std::move(separator));
}

const std::string& DecimalSeparator() {
  return *CurrentSeparator();
}

std::string FloatToStr(double value) {
  return FloatToStr(value, DecimalSeparator());
}

std::string FloatToStr(double value, std::string_view separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";

  const RoundedDecimal rounded = RoundHalfUp(std::fabs(value));
  std::string text;
  text.reserve(kSignificantDigits + 10 + separator.size());
  if (value < 0) text += '-';
  if (rounded.exponent >= kFixedMinExponent && rounded.exponent <= kFixedMaxExponent) {
    AppendFixed(text, rounded, separator);
  } else {
    AppendScientific(text, rounded, separator);
  }
  return text;
}

std::string FixedToStr(std::int64_t units, int decimals, std::string_view separator) {
  // The magnitude in unsigned arithmetic, so that the most negative value has one too.
  const std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string text = units < 0 ? "-" : "";
  text.append(digits, 0, digits.size() - places).append(separator).append(digits, digits.size() - places);
  return text;
}

}  // namespace platform
