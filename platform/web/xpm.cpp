/*
 * Decodes XPM text into 0xAARRGGBB pixels: it reads the values line, builds a palette from the
 * colour lines keyed by their first perPixel characters, then maps each row's pixel codes through
 * that palette, row by row. Any part it cannot read gives an empty Image, never a partial one.
 */
#include "platform/web/xpm.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace platform::web {

namespace {

// Alpha 0, so a "None" entry is fully transparent.
constexpr std::uint32_t kTransparent = 0;

// The colour of a colour line after its key: "c #RRGGBB" or "c None" (other visuals ignored).
bool ReadColour(const std::string& colourText, std::uint32_t& colour) {
  std::istringstream words(colourText);
  std::string visual;
  std::string value;
  // Words are read in visual/value pairs and only the "c" visual counts, so "m white c #FF0000"
  // gives 0xFFFF0000; a "c" whose value is unreadable fails at once instead of trying later pairs.
  while (words >> visual >> value) {
    if (visual != "c") continue;
    if (value == "None" || value == "none") {
      colour = kTransparent;
      return true;
    }
    unsigned rgb = 0;
    if (value.size() == 7 && value[0] == '#' && std::sscanf(value.c_str() + 1, "%6x", &rgb) == 1) {
      colour = 0xFF000000u | rgb;
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace

// The array must hold 1 + colours + height entries; only null entries within that range are
// checked.
Image DecodeXpm(const char* const* xpm) {
  if (!xpm || !xpm[0]) return {};
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
      height <= 0 || colours <= 0 || perPixel <= 0) {
    return {};
  }
  std::map<std::string, std::uint32_t> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[i] ? xpm[i] : "";
    std::uint32_t colour = 0;
    if (line.size() < static_cast<std::size_t>(perPixel) || !ReadColour(line.substr(perPixel), colour))
      return {};
    // A code given twice keeps its later colour.
    palette[line.substr(0, perPixel)] = colour;
  }
  Image image{width, height, {}};
  image.Pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    // A row shorter than width * perPixel characters fails; extra characters at its end are
    // ignored.
    if (!row || std::strlen(row) < static_cast<std::size_t>(width) * perPixel) return {};
    for (int x = 0; x < width; ++x) {
      // With perPixel 2, the row "a.b." gives the codes "a." and "b.".
      const auto found = palette.find(std::string(row + x * perPixel, perPixel));
      if (found == palette.end()) return {};
      image.Pixels.push_back(found->second);
    }
  }
  return image;
}

}  // namespace platform::web
