#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <string>

namespace test_support {

// Names a test parameterised by a rounding mode of the floating-point environment.
inline std::string RoundingModeName(const testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case FE_TONEAREST: return "ToNearest";
    case FE_UPWARD: return "Upward";
    case FE_DOWNWARD: return "Downward";
    case FE_TOWARDZERO: return "TowardZero";
    default: return "Mode" + std::to_string(info.param);
  }
}

}  // namespace test_support
