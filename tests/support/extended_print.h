#pragma once

#include <ostream>

#include "platform/runtime/extended.h"

namespace platform {

// An extended value in test messages, exactly: its sign, significand in hexadecimal and scale,
// as in -0xc000000000000000p-62 for -3.
inline std::ostream& operator<<(std::ostream& out, const Extended& value) {
  const auto flags = out.flags();
  out << (value.IsNegative() ? "-" : "") << "0x" << std::hex << value.Significand() << std::dec << 'p'
      << value.Scale();
  out.flags(flags);
  return out;
}

}  // namespace platform
