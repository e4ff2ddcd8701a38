// The icon's image from its XPM data, as the page's favicon takes it.
#include "platform/web/xpm.h"

#include <gtest/gtest.h>

#include "app/resources/MAINICON.xpm"

namespace {

using platform::web::DecodeXpm;

// The header gives width 3, height 2, three colours and two characters a pixel, so each row has
// six characters. None gives a zero pixel, and an entry with both a g and a c key gives its c
// colour.
TEST(Xpm, DecodesColoursTransparencyAndRows) {
  static const char* const kImage[] = {
      "3 2 3 2", "a. c #FF0000", "b. c None", "c. g #808080 c #00FF00", "a.b.c.", "c.c.a.",
  };
  const auto image = DecodeXpm(kImage);
  ASSERT_EQ(image.Width, 3);
  ASSERT_EQ(image.Height, 2);
  // Pixels go row by row with alpha in the top byte, so #FF0000 becomes 0xFFFF0000.
  EXPECT_EQ(image.Pixels,
            (std::vector<std::uint32_t>{0xFFFF0000, 0, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000}));
}

TEST(Xpm, TheProgramsIconIsACoinOnATransparentGround) {
  const auto icon = DecodeXpm(MAINICON);
  ASSERT_EQ(icon.Width, 32);
  ASSERT_EQ(icon.Height, 32);
  EXPECT_EQ(icon.Pixels[16 * 32 + 16] >> 24, 0xFFu);  // the coin
  EXPECT_EQ(icon.Pixels[0], 0u);                      // around it
  EXPECT_EQ(icon.Pixels[14], 0xFF000000u);            // its black rim, top row
}

TEST(Xpm, DataItCannotReadGivesNoImage) {
  static const char* const kShortRow[] = {"2 1 1 1", "a c #000000", "a"};
  static const char* const kUnknownKey[] = {"2 1 1 1", "a c #000000", "ab"};
  static const char* const kBadColour[] = {"1 1 1 1", "a c red", "a"};
  static const char* const kBadValues[] = {"one 1 1 1", "a c #000000", "a"};
  // Each fails in one place: a row too short for width 2, a key b missing from the table, a colour
  // not in # form, a header value that is not a number.
  for (const char* const* xpm : {kShortRow, kUnknownKey, kBadColour, kBadValues}) {
    const auto image = DecodeXpm(xpm);
    EXPECT_EQ(image.Width, 0);
    EXPECT_TRUE(image.Pixels.empty());
  }
  EXPECT_TRUE(DecodeXpm(nullptr).Pixels.empty());
}

}  // namespace
