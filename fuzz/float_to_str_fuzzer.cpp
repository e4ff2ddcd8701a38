// Fuzz target of the number texts: the first 8 bytes of the input are the
// bits of a double (missing bytes are zeros), also read as a value with a
// short mantissa. For both, FloatToStr must write exactly the 15-digit,
// half-up rounding of the value's exact decimal expansion, in the right
// notation, read back to the value within half a unit of its 15th digit,
// and place any separator where "." goes.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/exact_decimal.h"
#include "fuzz/fuzz_check.h"
#include "platform/runtime/number_text.h"

namespace {

constexpr std::size_t kSignificantDigits = 15;
// Arabic decimal separator, two bytes in UTF-8.
constexpr std::string_view kArabicSeparator = "\xD9\xAB";

std::string Bits(double value) {
  char text[64];
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  std::snprintf(text, sizeof text, "%a (bits %016llx)", value, static_cast<unsigned long long>(bits));
  return text;
}

// The text FloatToStr must give with a "." separator, built from the exact
// expansion.
std::string ExpectedText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";

  const fuzz::Decimal rounded = fuzz::RoundHalfUp(fuzz::ExactExpansion(value), kSignificantDigits);
  const std::string& digits = rounded.digits;
  const int exponent = rounded.exponent;
  std::string text = std::signbit(value) ? "-" : "";
  if (exponent < -4 || exponent > 14) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
  }
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<int> Fail(std::string& why, const char* reason) {
  why = reason;
  return std::nullopt;
}

// Checks the shape of a "."-form text of a finite nonzero value on its own:
// sign, digits, notation for the magnitude, at most 15 significant digits, no
// trailing zero after the separator. Returns the decimal exponent of its
// first significant digit, or nothing with the reason in `why`.
std::optional<int> CheckShape(std::string_view text, bool negative, std::string& why) {
  std::string_view rest = text;
  if (negative) {
    if (rest.empty() || rest[0] != '-') return Fail(why, "no minus sign");
    rest.remove_prefix(1);
  }
  std::size_t integerLength = 0;
  while (integerLength < rest.size() && IsDigit(rest[integerLength])) ++integerLength;
  if (integerLength == 0) return Fail(why, "no leading digit");
  const std::string_view integer = rest.substr(0, integerLength);
  rest.remove_prefix(integerLength);

  std::string_view fraction;
  if (!rest.empty() && rest[0] == '.') {
    rest.remove_prefix(1);
    std::size_t fractionLength = 0;
    while (fractionLength < rest.size() && IsDigit(rest[fractionLength])) ++fractionLength;
    fraction = rest.substr(0, fractionLength);
    rest.remove_prefix(fractionLength);
    if (fraction.empty()) return Fail(why, "separator with nothing after it");
    if (fraction.back() == '0') return Fail(why, "trailing zero after the separator");
  }

  if (!rest.empty()) {
    // Scientific: one nonzero digit, "E", an optional "-", an exponent
    // without leading zeros outside the fixed range.
    if (integer.size() != 1 || integer[0] == '0') return Fail(why, "scientific mantissa");
    if (fraction.size() + 1 > kSignificantDigits) return Fail(why, "more than 15 digits");
    if (rest[0] != 'E') return Fail(why, "unexpected character");
    rest.remove_prefix(1);
    const bool negativeExponent = !rest.empty() && rest[0] == '-';
    if (negativeExponent) rest.remove_prefix(1);
    if (rest.empty() || rest.size() > 3) return Fail(why, "exponent length");
    int exponent = 0;
    for (const char c : rest) {
      if (!IsDigit(c)) return Fail(why, "exponent digit");
      exponent = exponent * 10 + (c - '0');
    }
    if (rest[0] == '0') return Fail(why, "exponent with a leading zero");
    if (negativeExponent) exponent = -exponent;
    if (exponent >= -4 && exponent <= 14) return Fail(why, "scientific in the fixed range");
    return exponent;
  }

  // Fixed: the magnitude is from 0.0001 to below 10^15.
  if (integer.size() > 1 && integer[0] == '0') return Fail(why, "leading zero");
  std::string all(integer);
  all += fraction;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return Fail(why, "zero written for a nonzero value");
  const std::size_t last = all.find_last_not_of('0');
  if (last - first + 1 > kSignificantDigits) return Fail(why, "more than 15 digits");
  const int exponent = static_cast<int>(integer.size()) - 1 - static_cast<int>(first);
  if (exponent < -4 || exponent > 14) return Fail(why, "fixed outside its range");
  return exponent;
}

// Reading the text back gives the value within half a unit of the 15th
// significant digit, plus the rounding of the reading itself.
void CheckReadBack(double value, const std::string& text, int exponent) {
  std::string readable = text;
  for (char& c : readable) {
    if (c == 'E') c = 'e';
  }
  double back = 0;
  const auto [end, error] = std::from_chars(readable.data(), readable.data() + readable.size(), back);
  if (error == std::errc::result_out_of_range) {
    // Only the largest doubles round up past the largest double.
    if (exponent != 308) fuzz::Disagree("FloatToStr text out of range", Bits(value), text, "");
    return;
  }
  if (error != std::errc() || end != readable.data() + readable.size()) {
    fuzz::Disagree("FloatToStr text unreadable", Bits(value), text, "");
  }
  // Both lie within a factor of two of each other, so their difference is exact.
  const double difference = std::fabs(back - value);
  const double halfUnit = 0.5 * std::pow(10.0, exponent - 14) * (1 + 1e-12);
  const double readingStep = std::nextafter(std::fabs(back), INFINITY) - std::fabs(back);
  if (difference > halfUnit + readingStep) {
    fuzz::Disagree("FloatToStr text reads back too far from the value", Bits(value), text, "");
  }
}

// All the checks on one value.
void Check(double value) {
  const std::string text = platform::FloatToStr(value, ".");
  const std::string expected = ExpectedText(value);
  if (text != expected)
    fuzz::Disagree("FloatToStr differs from the exact rounding", Bits(value), text, expected);

  if (std::isfinite(value) && value != 0) {
    std::string why;
    const std::optional<int> exponent = CheckShape(text, std::signbit(value), why);
    if (!exponent) fuzz::Disagree("FloatToStr text badly formed: " + why, Bits(value), text, "");
    CheckReadBack(value, text, *exponent);
  }

  std::string arabic = text;
  if (const std::size_t dot = arabic.find('.'); dot != std::string::npos) {
    arabic.replace(dot, 1, kArabicSeparator);
  }
  const std::string withArabic = platform::FloatToStr(value, kArabicSeparator);
  if (withArabic != arabic)
    fuzz::Disagree("FloatToStr with another separator", Bits(value), withArabic, arabic);

  const std::string withDefault = platform::FloatToStr(value);
  if (withDefault != text)
    fuzz::Disagree("FloatToStr with the default separator", Bits(value), withDefault, text);
}

// A second value from the same bits, with a short mantissa and a binary
// exponent from -32 to 31: its exact expansion is short, so that it often
// has exactly 16 significant digits ending in 5, a tie, and it lands near
// the fixed and scientific boundaries more often than raw bits do.
double ShortMantissaValue(std::uint64_t bits) {
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 53) - 1)) >> ((bits >> 53) & 0x1F);
  const int exponent = static_cast<int>((bits >> 58) & 0x3F) - 32;
  return std::ldexp(static_cast<double>(mantissa), exponent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[8] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double value;
  std::memcpy(&value, bytes, sizeof value);
  std::uint64_t bits;
  std::memcpy(&bits, bytes, sizeof bits);

  Check(value);
  Check(ShortMantissaValue(bits));
  return 0;
}
