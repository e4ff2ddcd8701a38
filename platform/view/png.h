#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A PNG file of width × height pixels given as red, green, blue and alpha bytes, rows from the
// top, with `description` (UTF-8) as its "Description" text (an iTXt chunk; none when empty).
// Both homes save pictures with it. The pixels are compressed by a small deflate (runs of the
// pixel on the left and of the row above, with the fixed codes): a chart, made of flat areas
// and thin lines, packs well without a general compressor.
std::string EncodePng(int width, int height, const std::uint8_t* rgba, const std::string& description);

}  // namespace platform
