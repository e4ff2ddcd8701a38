// A picture with its caption below: the band is the given colour, as tall as the lines the text
// needs within the picture's width, at the picture's pixel density, each line written where the
// home is asked to write it. The recording home measures a character as 6 pixels wide and a line
// as 16 high, and fills each text's cell with the font's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/window/captioned_image.h"

namespace {

using platform::TClipboardImage;

// The device pixel (x, y) of an RGBA picture, as 0xRRGGBB.
std::uint32_t At(const TClipboardImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.Width + x) * 4;
  return (std::uint32_t{image.Rgba[i]} << 16) | (std::uint32_t{image.Rgba[i + 1]} << 8) | image.Rgba[i + 2];
}

TEST(CaptionedImageTest, TheTextIsCutIntoLinesThatFitThePictureInABandBelowIt) {
  struct Case {
    int width;  // in the layout's pixels
    double ratio;
    std::vector<std::string> lines;
  };
  const std::string text = "aaaa bbbb cccc";  // 84 pixels on one line
  const std::vector<Case> cases{
      {100, 1, {"aaaa bbbb cccc"}},
      {100, 2, {"aaaa bbbb cccc"}},
      {70, 1, {"aaaa bbbb", "cccc"}},    // 58 pixels of room
      {40, 2, {"aaaa", "bbbb", "cccc"}},  // 28: one word a line
      {20, 1, {"aaaa", "bbbb", "cccc"}},  // a word wider than the room stays whole
  };
  const platform::TFont font{"MS Sans Serif", -19, platform::RGB(0, 0, 128)};
  const platform::TColor band = platform::RGB(240, 240, 240);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pixels at " + std::to_string(c.ratio));
    const int width = static_cast<int>(c.width * c.ratio);
    const int height = static_cast<int>(10 * c.ratio);
    const TClipboardImage image{width, height, c.ratio,
                                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 7)};
    const TClipboardImage captioned = platform::CaptionedImage(image, text, font, band);
    ASSERT_EQ(captioned.Width, width);
    EXPECT_EQ(captioned.PixelRatio, c.ratio);
    const int lines = static_cast<int>(c.lines.size());
    ASSERT_EQ(captioned.Height, height + static_cast<int>(std::lround((lines * 16 + 12) * c.ratio)));
    ASSERT_EQ(captioned.Rgba.size(), static_cast<std::size_t>(width) * captioned.Height * 4);
    // The picture is kept above the band.
    EXPECT_TRUE(std::equal(image.Rgba.begin(), image.Rgba.end(), captioned.Rgba.begin()));
    EXPECT_EQ(At(captioned, 0, height), band);
    for (int i = 0; i < lines; ++i) {
      const int top = height + static_cast<int>((6 + 16 * i) * c.ratio);
      const int end = static_cast<int>((6 + 6 * static_cast<int>(c.lines[i].size())) * c.ratio);
      EXPECT_EQ(At(captioned, static_cast<int>(6 * c.ratio), top), 0x000080U) << "line " << i;
      if (end < width) {
        EXPECT_EQ(At(captioned, end, top), band) << "after line " << i;
      }
    }
  }
}

}  // namespace
