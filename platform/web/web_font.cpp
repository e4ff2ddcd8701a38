#include "platform/web/web_font.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/web/page_window.h"

namespace platform::web {

namespace {

constexpr int kDefaultPixelHeight = 13;

PageTextMetrics Measure(const std::string& css, const std::string& text) {
  std::array<std::int32_t, 3> extent{};
  quildra_window_measure(css.c_str(), text.c_str(), extent.data());
  return {extent[0], extent[1], extent[2]};
}

std::string Css(const std::string& family, int pixelHeight) {
  return std::to_string(pixelHeight) + "px \"" + family + "\"";
}

// A negative height is the character height in pixels; a positive one the whole line's height:
// the largest character height whose line fits it.
int CharacterPixelHeight(const std::string& family, int height) {
  if (height <= 0) return height == 0 ? kDefaultPixelHeight : -height;
  for (int px = height; px > 1; --px) {
    if (Measure(Css(family, px), " ").Height <= height) return px;
  }
  return 1;
}

}  // namespace

std::string CssFont(const TFont& font) {
  const int px = CharacterPixelHeight(SubstituteFamily(font.Name, std::abs(font.Height)), font.Height);
  return Css(SubstituteFamily(font.Name, px), px);
}

PageTextMetrics MeasureInPage(const TFont& font, const std::string& text) {
  return Measure(CssFont(font), text);
}

}  // namespace platform::web
