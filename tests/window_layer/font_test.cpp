// The face and character height that draw a layout font, the same in every home of the window
// layer: only the measure of a line's height comes from the home.
#include "platform/window/font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::PixelFont;
using platform::ResolveFont;
using platform::TFont;

// A face whose line is a fifth taller than its characters, rounded up.
int LineAFifthTaller(const std::string&, int pixelHeight) {
  return (pixelHeight * 6 + 4) / 5;
}

struct FontCase {
  const char* name;
  int height;
  const char* family;
  int pixelHeight;
};

TEST(ResolveFont, GivesTheStandInFaceAndItsCharacterHeight) {
  const FontCase cases[] = {
      {"MS Sans Serif", -11, "Liberation Sans", 11},         // characters of 11 pixels
      {"MS Sans Serif", -19, "Liberation Sans Narrow", 19},  // large: the narrow face
      {"MS Sans Serif", 0, "Liberation Sans", 13},           // the default height
      {"MS Sans Serif", 24, "Liberation Sans Narrow", 20},   // a line of 24 holds characters of 20
      {"MS Sans Serif", 13, "Liberation Sans", 10},          // 11 would need a line of 14
      {"MS Sans Serif", 1, "Liberation Sans", 1},            // nothing smaller
      {"Courier", -12, "Courier", 12},                       // other faces are kept
  };
  for (const FontCase& c : cases) {
    TFont font;
    font.Name = c.name;
    font.Height = c.height;
    const PixelFont resolved = ResolveFont(font, LineAFifthTaller);
    EXPECT_EQ(resolved.Family, c.family) << c.name << " " << c.height;
    EXPECT_EQ(resolved.PixelHeight, c.pixelHeight) << c.name << " " << c.height;
  }
}

TEST(ResolveFont, MeasuresALineHeightInTheFaceOfThatHeight) {
  std::set<std::string> measured;
  TFont font;
  font.Height = 20;
  const PixelFont resolved = ResolveFont(font, [&](const std::string& family, int pixelHeight) {
    measured.insert(family);
    return LineAFifthTaller(family, pixelHeight);
  });
  EXPECT_EQ(measured, std::set<std::string>{"Liberation Sans Narrow"});
  EXPECT_EQ(resolved.Family, "Liberation Sans");
  EXPECT_EQ(resolved.PixelHeight, 16);
}

}  // namespace
