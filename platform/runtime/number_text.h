#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Plain decimal text of an integer: "-" for negatives, no leading zeros.
std::string IntToStr(std::int64_t value);

// Decimal separator used by FloatToStr(double), taken by the window layer from the user's regional
// settings. Process-wide, "." until set; may be a multi-byte UTF-8 string; setting an empty string
// restores ".". The string a call returns stays valid, unchanged, for the life of the program. Set
// it before other threads start formatting numbers.
void SetDecimalSeparator(std::string separator);
const std::string& DecimalSeparator();

// General format with 15 significant digits: the exact value rounded half up (away from zero on a
// tie), trailing zeros dropped. Fixed notation when the rounded magnitude is from 0.0001 to below
// 10^15, otherwise scientific ("1.5E-7", "1E15"). Zero gives "0"; NaN, +inf and -inf give "NAN",
// "INF" and "-INF".
std::string FloatToStr(double value);
std::string FloatToStr(double value, std::string_view separator);

// A number of units of 10^-decimals written with `decimals` decimals (decimals ≥ 1): 405 with
// one decimal gives "40,5" with the separator ",", -5 gives "-0,5", 0 gives "0,0"; 4996838 with
// five gives "49,96838", 7 with three "0,007".
std::string FixedToStr(std::int64_t units, int decimals, std::string_view separator);

}  // namespace platform
