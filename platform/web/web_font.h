#pragma once

#include <string>

#include "platform/window/font.h"

namespace platform::web {

// The face and pixel size that stand in for a layout font, as CSS ("16px \"Liberation Sans\""),
// the same as on the desktop.
std::string CssFont(const TFont& font);

// A text's extent in a font, as the page's canvas measures it, in whole pixels: its advance,
// its line's height (the font's ascent and descent) and the ascent.
struct PageTextMetrics {
  int Width = 0;
  int Height = 0;
  int Ascent = 0;
};
PageTextMetrics MeasureInPage(const TFont& font, const std::string& text);

}  // namespace platform::web
