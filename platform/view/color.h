#pragma once

#include <cstdint>

namespace platform {

// A colour as 0x00RRGGBB.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (TColor{red} << 16) | (TColor{green} << 8) | TColor{blue};
}

constexpr std::uint8_t RedOf(TColor c) {
  return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t GreenOf(TColor c) {
  return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(TColor c) {
  return static_cast<std::uint8_t>(c);
}

// The named colours the window uses; the system ones take the classic desktop values.
inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clLime = RGB(0, 255, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clBtnFace = RGB(240, 240, 240);
inline constexpr TColor clWindow = RGB(255, 255, 255);
inline constexpr TColor clWindowText = RGB(0, 0, 0);

}  // namespace platform
