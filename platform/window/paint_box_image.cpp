// The picture of a paint box as the screen shows it, and a caption below a picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/window/captioned_image.h"
#include "platform/window/paint_box.h"
#include "platform/window/peers.h"

namespace platform {

namespace {

// The pixels of a picture as red, green, blue and alpha bytes, opaque.
std::vector<std::uint8_t> RgbaBytes(const Raster& raster) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(raster.Width()) * raster.Height() * 4);
  const std::uint32_t* pixel = raster.Pixels();
  for (std::size_t i = 0; i < bytes.size(); i += 4, ++pixel) {
    if (raster.Order() == PixelOrder::RgbaBytes) {
      std::memcpy(&bytes[i], pixel, 4);
    } else {
      bytes[i] = static_cast<std::uint8_t>(*pixel >> 16);
      bytes[i + 1] = static_cast<std::uint8_t>(*pixel >> 8);
      bytes[i + 2] = static_cast<std::uint8_t>(*pixel);
    }
    bytes[i + 3] = 0xFF;
  }
  return bytes;
}

// The lines of `text`, cut at its blanks, none wider than `width` unless a single word is.
std::vector<std::string> WrappedLines(const std::string& text, const TFont& font, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && MeasureText(font, longer).Width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The space around the band's text, in the layout's pixels.
constexpr int kMargin = 6;

}  // namespace

TClipboardImage TPaintBox::ShownImage() {
  const BoxPicture& picture = peer_->ShownPicture();
  return {picture.Pixels().Width(), picture.Pixels().Height(), picture.Mapping().ratio, RgbaBytes(picture.Pixels())};
}

TClipboardImage CaptionedImage(const TClipboardImage& image, const std::string& text, const TFont& font,
                               TColor background) {
  const double ratio = image.PixelRatio;
  const int width = static_cast<int>(std::floor(image.Width / ratio));
  const std::vector<std::string> lines = WrappedLines(text, font, std::max(1, width - 2 * kMargin));
  const int lineHeight = MeasureText(font, " ").Height;
  const int bandHeight = static_cast<int>(lines.size()) * lineHeight + 2 * kMargin;
  Raster band;
  band.Reset(image.Width, static_cast<int>(std::lround(bandHeight * ratio)), background);
  const DeviceMapping mapping{{0, 0}, ratio};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    WriteText(band, mapping, {kMargin, kMargin + static_cast<std::int64_t>(i) * lineHeight}, lines[i], font,
              background);
  }
  TClipboardImage captioned = image;
  const std::vector<std::uint8_t> below = RgbaBytes(band);
  captioned.Rgba.insert(captioned.Rgba.end(), below.begin(), below.end());
  captioned.Height += band.Height();
  return captioned;
}

}  // namespace platform
