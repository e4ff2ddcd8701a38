// The paint boxes' pictures in device pixels, in both homes: the lines (solid, never
// antialiased, wide ones round-ended, as a canvas's pen draws them), clipping that changes no
// pixel, and the rectangles a scrolled picture is made of.
#include "platform/view/raster.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::DeviceMapping;
using platform::Raster;
using platform::TColor;
using platform::TRect;

constexpr TColor kBackground = platform::clBtnFace;
constexpr TColor kInk = platform::clRed;

// A picture of the box's pixels from (0, 0), `ratio` device pixels to one of them.
class RasterTest : public ::testing::Test {
 protected:
  void Open(int width, int height, double ratio = 1) {
    mapping = {{0, 0}, ratio};
    picture.Reset(width, height, kBackground);
  }
  // A line as a paint box draws one: logical ends, a pen width.
  void Line(int x0, int y0, int x1, int y1, int penWidth) {
    platform::DrawLine(picture, mapping, {x0, y0}, {x1, y1}, kInk, penWidth);
  }
  bool Inked(int x, int y) const { return picture.At(x, y) == picture.Pixel(kInk); }
  // The inked rows of column x.
  std::set<int> RowsAt(int x) const {
    std::set<int> rows;
    for (int y = 0; y < picture.Height(); ++y) {
      if (Inked(x, y)) rows.insert(y);
    }
    return rows;
  }
  std::set<std::pair<int, int>> InkedPixels() const {
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        if (Inked(x, y)) inked.insert({x, y});
      }
    }
    return inked;
  }

  DeviceMapping mapping;
  Raster picture;
};

struct Across {
  int penWidth;
  double ratio;
  int y;
  std::set<int> rows;  // device rows inked across a horizontal line at logical row y
};

class WideLines : public RasterTest, public ::testing::WithParamInterface<Across> {};

TEST_P(WideLines, CoverTheirWidthCentredOnThePath) {
  const Across& c = GetParam();
  Open(200, 620, c.ratio);
  Line(20, c.y, 80, c.y, c.penWidth);
  EXPECT_EQ(RowsAt(static_cast<int>(50 * c.ratio)), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    AsOnTheDesktop, WideLines,
    ::testing::Values(Across{5, 1, 100, {98, 99, 100, 101, 102}},         // the desktop paint box test's line
                      Across{4, 1, 600, {598, 599, 600, 601}},            // the bottom axis
                      Across{3, 1, 300, {299, 300, 301}},                 // a curve
                      Across{3, 2, 100, {197, 198, 199, 200, 201, 202}},  // twice as many device rows
                      Across{4, 2, 300, {596, 597, 598, 599, 600, 601, 602, 603}}),
    [](const ::testing::TestParamInfo<Across>& info) {
      return "Pen" + std::to_string(info.param.penWidth) + "Ratio" +
             std::to_string(static_cast<int>(info.param.ratio)) + "Row" + std::to_string(info.param.y);
    });

TEST_F(RasterTest, WideLinesHaveRoundEnds) {
  Open(200, 200);
  Line(50, 100, 150, 100, 5);
  // The round end reaches past the end point along the line, but not at its corners.
  EXPECT_TRUE(Inked(151, 100));
  EXPECT_TRUE(Inked(152, 100));
  EXPECT_FALSE(Inked(153, 100));
  EXPECT_FALSE(Inked(152, 102));
  EXPECT_TRUE(Inked(48, 100));
  EXPECT_FALSE(Inked(47, 100));
}

TEST_F(RasterTest, AnAxisAlongTheLeftEdgeIsFourColumnsWide) {
  Open(20, 100);
  Line(5, 0, 5, 100, 4);
  std::set<int> columns;
  for (int x = 0; x < 20; ++x) {
    if (Inked(x, 50)) columns.insert(x);
  }
  EXPECT_EQ(columns, (std::set<int>{3, 4, 5, 6}));
}

TEST_F(RasterTest, ThinLinesAreOneDevicePixelWithoutTheirLastPixel) {
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    Open(static_cast<int>(120 * ratio), static_cast<int>(120 * ratio), ratio);
    Line(0, 60, 100, 60, 0);
    const int row = static_cast<int>(60 * ratio);
    const int end = static_cast<int>(100 * ratio);
    for (int x = 0; x < end; ++x) ASSERT_TRUE(Inked(x, row)) << x;
    EXPECT_FALSE(Inked(end, row));
    EXPECT_EQ(RowsAt(end / 2), std::set<int>{row});
  }
}

TEST_F(RasterTest, EveryPixelIsInkOrBackground) {
  Open(120, 120);
  Line(5, 110, 10, 3, 3);
  Line(10, 3, 20, 77, 3);
  Line(0, 60, 120, 61, 0);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      const std::uint32_t pixel = picture.At(x, y);
      ASSERT_TRUE(pixel == picture.Pixel(kInk) || pixel == picture.Pixel(kBackground)) << x << "," << y;
    }
  }
}

// A picture of part of the box draws, of any line, the pixels that a picture of the whole box
// draws there: a chart scrolled far to the right is the same chart.
TEST_F(RasterTest, APictureOfPartOfTheBoxHasThePixelsOfTheWholeOne) {
  struct Segment {
    int x0, y0, x1, y1, penWidth;
  };
  const Segment segments[] = {{5, 600, 3000, 600, 4},   {2000, 300, 2010, 150, 3},
                              {1990, 10, 2030, 590, 3}, {0, 240, 3000, 240, 0},
                              {1995, 50, 2040, 93, 0},  {-100000, 0, 100000, 400, 0}};
  Open(3000, 610);
  for (const Segment& s : segments) Line(s.x0, s.y0, s.x1, s.y1, s.penWidth);
  const Raster whole = picture;

  mapping = {{1980, 0}, 1};
  picture.Reset(70, 610, kBackground);
  for (const Segment& s : segments) Line(s.x0, s.y0, s.x1, s.y1, s.penWidth);
  for (int y = 0; y < 610; ++y) {
    for (int x = 0; x < 70; ++x) ASSERT_EQ(picture.At(x, y), whole.At(x + 1980, y)) << x + 1980 << "," << y;
  }
}

// What a line may have changed is what a home shows again on the screen: it must hold every
// pixel the line inks, and lie within the picture.
TEST_F(RasterTest, TheAreaALineMayChangeHoldsEveryPixelItInks) {
  struct Segment {
    int x0, y0, x1, y1, penWidth;
  };
  for (const double ratio : {1.0, 1.5, 2.0}) {
    for (const Segment& s : {Segment{5, 90, 40, 10, 3}, Segment{0, 60, 200, 60, 0}, Segment{30, 2, 31, 95, 4},
                             Segment{-50, 50, 500, 70, 3}, Segment{10, 10, 10, 10, 3}}) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", (" << s.x0 << ", " << s.y0 << ") to ("
                                      << s.x1 << ", " << s.y1 << ") pen " << s.penWidth);
      Open(static_cast<int>(100 * ratio), static_cast<int>(100 * ratio), ratio);
      const TRect changed =
          platform::DrawLine(picture, mapping, {s.x0, s.y0}, {s.x1, s.y1}, kInk, s.penWidth);
      EXPECT_EQ(platform::Intersect(changed, {0, 0, picture.Width(), picture.Height()}), changed);
      const auto inked = InkedPixels();
      EXPECT_FALSE(inked.empty());
      for (const auto& [x, y] : inked) {
        ASSERT_TRUE(x >= changed.Left && x < changed.Right && y >= changed.Top && y < changed.Bottom)
            << x << "," << y;
      }
    }
  }
}

// The page's canvas takes red, green, blue and alpha bytes; Qt's RGB32 image the word 0xFFRRGGBB.
TEST(RasterPixelOrder, HoldsAColourAsItsScreenTakesIt) {
  const Raster page(platform::PixelOrder::RgbaBytes);
  const Raster desktop(platform::PixelOrder::XrgbWords);
  const TColor colour = platform::RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(page.Pixel(colour), 0xFF563412u);
  EXPECT_EQ(desktop.Pixel(colour), 0xFF123456u);
}

TEST_F(RasterTest, DrawingStaysInsideTheClip) {
  Open(100, 100);
  picture.SetClip({{10, 10, 30, 30}, {60, 0, 70, 100}});
  Line(0, 20, 100, 20, 5);
  Line(0, 50, 100, 50, 0);
  picture.Fill({0, 0, 100, 5}, kInk);
  for (const auto& [x, y] : InkedPixels()) {
    const bool inFirst = x >= 10 && x < 30 && y >= 10 && y < 30;
    const bool inSecond = x >= 60 && x < 70;
    EXPECT_TRUE(inFirst || inSecond) << x << "," << y;
  }
  EXPECT_TRUE(Inked(20, 20));
  EXPECT_TRUE(Inked(65, 50));
  EXPECT_TRUE(Inked(65, 2));
}

TEST_F(RasterTest, LinesFarBeyondThePictureAreDrawnWhereTheyCross) {
  Open(100, 620);
  Line(5, 600, 16'777'215, 600, 4);
  Line(0, 540, 2'000'000'000, 540, 0);
  Line(-2'000'000'000, -5, 2'000'000'000, 5, 3);
  EXPECT_EQ(RowsAt(50), (std::set<int>{0, 1, 540, 598, 599, 600, 601}));
}

TEST_F(RasterTest, ABlitIsClipped) {
  Open(10, 10);
  picture.SetClip({{0, 0, 5, 10}});
  const std::vector<std::uint32_t> block(16, picture.Pixel(kInk));
  picture.Blit(block.data(), {3, 3, 7, 7});
  EXPECT_EQ(InkedPixels().size(), 2u * 4u);
  EXPECT_TRUE(Inked(4, 6));
  EXPECT_FALSE(Inked(5, 3));
}

TEST_F(RasterTest, ResettingKeepsWhatStillLiesInside) {
  Open(50, 40);
  picture.Fill({10, 10, 20, 20}, kInk);
  const Raster previous = picture;
  // The view moved 5 pixels right and 8 down: what was at (10, 10) is now at (5, 2).
  picture.Reset(60, 40, kBackground, previous, {-5, -8});
  std::set<std::pair<int, int>> expected;
  for (int y = 2; y < 12; ++y) {
    for (int x = 5; x < 15; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(InkedPixels(), expected);
}

TEST(DeviceMapping, RoundsRectangleEdgesToTheNearestDevicePixel) {
  const DeviceMapping mapping{{100, 10}, 1.5};
  EXPECT_EQ(mapping.ToDevice({101, 10, 104, 13}), (TRect{2, 0, 6, 5}));
  const DeviceMapping far{{0, 0}, 2};
  EXPECT_EQ(far.ToDevice({0, 0, 2'000'000'000, 600}).Bottom, 1200);
  EXPECT_EQ(far.ToDevice({0, 0, 2'000'000'000, 600}).Right, 1 << 30);
}

}  // namespace
