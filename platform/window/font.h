#pragma once

#include <functional>
#include <string>

#include "platform/view/color.h"

namespace platform {

// A font as the layout describes it. A negative height is the character height in pixels;
// a positive one the whole cell height.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -19;
  TColor Color = clBlack;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// The installed face that stands in for a layout face at a given character height in pixels,
// chosen so that the captions keep the widths they were designed with: Liberation Sans
// matches the classic sans serif face at its 10 and 12 point sizes, Liberation Sans Narrow
// at 14 points, where the classic face is drawn narrower.
std::string SubstituteFamily(const std::string& name, int pixelHeight);

// The installed face and character height in pixels that draw a layout font, the same in every
// home. `lineHeight(family, pixelHeight)` is how high a line of that face is in the home's text
// measurement; a positive layout height takes the largest character height whose line fits it.
struct PixelFont {
  std::string Family;
  int PixelHeight = 0;
};
using LineHeight = std::function<int(const std::string& family, int pixelHeight)>;
PixelFont ResolveFont(const TFont& font, const LineHeight& lineHeight);

}  // namespace platform
