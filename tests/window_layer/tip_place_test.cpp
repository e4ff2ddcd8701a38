// Where a paint box's hint stands: whole inside the visible part of the window at every pointer
// position, turned round at the view's right and bottom edges, cut to a view too small for it.
#include "platform/view/tip_place.h"

#include <gtest/gtest.h>

#include "platform/view/rectangles.h"

namespace {

using platform::TipPlace;
using platform::TPoint;
using platform::TRect;

struct PlaceCase {
  const char* what;
  TPoint pointer;
  std::int64_t width, height;
  TRect view;
  TRect expected;
};

TEST(TipPlace, StandsBelowRightOfThePointerAndTurnsRoundAtTheViewsEdges) {
  const TRect view{0, 0, 800, 600};
  const PlaceCase cases[] = {
      {"top left: below and right", {10, 10}, 300, 40, view, {22, 30, 322, 70}},
      {"top right: left of the pointer", {700, 10}, 300, 40, view, {396, 30, 696, 70}},
      {"bottom left: above the pointer", {10, 590}, 300, 40, view, {22, 546, 322, 586}},
      {"bottom right: left and above", {790, 590}, 300, 40, view, {486, 546, 786, 586}},
      {"just room on the right", {488, 10}, 300, 40, view, {500, 30, 800, 70}},
      {"one pixel short on the right", {489, 10}, 300, 40, view, {185, 30, 485, 70}},
      {"no room either side: against the far edge", {200, 300}, 380, 40, {0, 0, 390, 844}, {10, 320, 390, 360}},
      {"wider than the view: cut to it", {400, 300}, 1000, 40, view, {0, 320, 800, 360}},
      {"higher than the view: cut to it", {400, 300}, 100, 900, view, {412, 0, 512, 600}},
      {"a view that does not start at 0", {-40, 480}, 300, 40, {-50, 100, 350, 500}, {-28, 436, 272, 476}},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(TipPlace(c.pointer, c.width, c.height, c.view), c.expected) << c.what;
  }
  EXPECT_TRUE(TipPlace({10, 10}, 300, 40, {}).IsEmpty()) << "a window with nothing in view shows no tip";
}

// Every pointer position of a phone's, a laptop's and a projector's view, with a short tip and
// with a tip wider than a phone: the tip lies whole inside the view, keeps its size when the
// view holds it, and leaves the pointer uncovered wherever one side has room.
TEST(TipPlace, LiesWholeInsideTheViewAtEveryPointerPosition) {
  const TRect views[] = {{0, 0, 390, 780}, {0, 0, 1354, 700}, {13, 40, 1920, 1050}};
  const std::int64_t sizes[][2] = {{120, 28}, {700, 28}, {380, 56}};
  for (const TRect& view : views) {
    for (const auto& size : sizes) {
      const std::int64_t width = std::min(size[0], view.Right - view.Left);
      for (std::int64_t x = view.Left; x < view.Right; x += 7) {
        for (std::int64_t y = view.Top; y < view.Bottom; y += 11) {
          const TRect tip = TipPlace({x, y}, size[0], size[1], view);
          ASSERT_EQ(platform::Intersect(tip, view), tip) << x << ", " << y;
          ASSERT_EQ(tip.Right - tip.Left, width);
          ASSERT_EQ(tip.Bottom - tip.Top, size[1]);
          const bool sideRoom = x + 12 + width <= view.Right || x - 4 - width >= view.Left ||
                                y + 20 + size[1] <= view.Bottom || y - 4 - size[1] >= view.Top;
          const bool covers = tip.Left <= x && x < tip.Right && tip.Top <= y && y < tip.Bottom;
          if (sideRoom) {
            ASSERT_FALSE(covers) << x << ", " << y;
          }
        }
      }
    }
  }
}

}  // namespace
