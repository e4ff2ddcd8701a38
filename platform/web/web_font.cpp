/*
 * Turns a layout font into CSS and measures text through the page: ResolveFont picks the face and
 * pixel height by probing candidates with page-measured heights, and every measurement then uses
 * that resolved CSS font.
 */
#include "platform/web/web_font.h"

#include <array>
#include <cstdint>

#include "platform/web/page_window.h"

namespace platform::web {

namespace {

PageTextMetrics Measure(const std::string& css, const std::string& text) {
  // The page fills the slots as advance, line height and ascent, in that order.
  std::array<std::int32_t, 3> extent{};
  quildra_window_measure(css.c_str(), text.c_str(), extent.data());
  return {extent[0], extent[1], extent[2]};
}

std::string Css(const std::string& family, int pixelHeight) {
  return std::to_string(pixelHeight) + "px \"" + family + "\"";
}

}  // namespace

std::string CssFont(const TFont& font) {
  const PixelFont resolved = ResolveFont(font, [](const std::string& family, int pixelHeight) {
    // A single space is measured, so only its line height guides the choice.
    return Measure(Css(family, pixelHeight), " ").Height;
  });
  return Css(resolved.Family, resolved.PixelHeight);
}

PageTextMetrics MeasureInPage(const TFont& font, const std::string& text) {
  return Measure(CssFont(font), text);
}

}  // namespace platform::web
