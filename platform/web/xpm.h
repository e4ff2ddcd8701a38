#pragma once

#include <cstdint>
#include <vector>

namespace platform::web {

// An image as rows of pixels, each 0xAARRGGBB.
struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};

// Decodes XPM image data (the program's icon): its values line, its colours given as "#RRGGBB"
// or "None" (transparent), then its rows. Data it cannot read gives an empty image.
Image DecodeXpm(const char* const* xpm);

}  // namespace platform::web
