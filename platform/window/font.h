#pragma once

#include <QFont>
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

// The installed face that stands in for a layout face at a given size, chosen so that the
// captions keep the widths they were designed with.
std::string SubstituteFamily(const std::string& name, int pixelHeight);

QFont ToQFont(const TFont& font);

}  // namespace platform
