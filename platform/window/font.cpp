/*
 * Turns a layout font into an installed face and a character height in pixels. A positive height
 * counts the whole line, so the character height is found by stepping down until the home's line
 * height fits.
 */
#include "platform/window/font.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr int kNarrowFromPixelHeight = 18;
constexpr int kDefaultPixelHeight = 13;

int CharacterPixelHeight(const std::string& family, int height, const LineHeight& lineHeight) {
  // Zero takes the default height; a negative height is the character height itself.
  if (height <= 0) return height == 0 ? kDefaultPixelHeight : -height;
  for (int px = height; px > 1; --px) {
    if (lineHeight(family, px) <= height) return px;
  }
  return 1;
}

}  // namespace

std::string SubstituteFamily(const std::string& name, int pixelHeight) {
  if (name == "MS Sans Serif" || name == "Microsoft Sans Serif") {
    return pixelHeight >= kNarrowFromPixelHeight ? "Liberation Sans Narrow" : "Liberation Sans";
  }
  return name;
}

PixelFont ResolveFont(const TFont& font, const LineHeight& lineHeight) {
  const int px =
      CharacterPixelHeight(SubstituteFamily(font.Name, std::abs(font.Height)), font.Height, lineHeight);
  // The face is chosen again from the resolved height, which may differ from the one measured
  // with.
  return {SubstituteFamily(font.Name, px), px};
}

}  // namespace platform
