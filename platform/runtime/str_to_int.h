#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Converts the integer typed in an edit field.
//
// Accepted: leading spaces, one optional sign, then either decimal digits (-2147483648 to
// 2147483647) or a hexadecimal number introduced by "$", "x", "X", "0x" or "0X" whose value fits in
// 32 bits. A hexadecimal value is read as a 32-bit two's complement pattern ("$FFFFFFFF" is -1) and
// a sign before it negates with 32-bit wrap-around. Nothing may follow the digits.
//
// Throws EConvertError "'<text>' n'est pas une valeur entière correcte" on anything else.
std::int32_t StrToInt(std::string_view text);

}  // namespace platform
