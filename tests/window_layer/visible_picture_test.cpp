// The picture of a paint box's part in view, and the rectangles it is reckoned with.
#include "platform/view/visible_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/view/rectangles.h"

namespace {

using platform::TRect;
using platform::VisiblePicture;

TEST(VisiblePicture, ShowingThePartItShowsAlreadyIsNoMove) {
  VisiblePicture picture;
  EXPECT_FALSE(picture.Follow({}, 1).has_value());  // nothing in view, as at the start
  ASSERT_TRUE(picture.Follow({0, 0, 300, 200}, 1).has_value());
  EXPECT_FALSE(picture.Follow({0, 0, 300, 200}, 1).has_value());
}

struct MoveCase {
  const char* what;
  TRect from;
  double fromRatio;
  TRect to;
  double toRatio;
  TRect kept;
  int width;
  int height;
};

TEST(VisiblePicture, KeepsThePartStillInViewWhenItFallsOnWholeDevicePixels) {
  const MoveCase cases[] = {
      {"scrolled by 100", {0, 0, 300, 200}, 1, {100, 0, 400, 200}, 1, {100, 0, 300, 200}, 300, 200},
      {"scrolled at ratio 2", {0, 0, 300, 200}, 2, {100, 0, 400, 200}, 2, {100, 0, 300, 200}, 600, 400},
      {"scrolled by 1 at ratio 1.5", {0, 0, 300, 200}, 1.5, {1, 0, 301, 200}, 1.5, {}, 450, 300},
      {"scrolled by 2 at ratio 1.5", {0, 0, 300, 200}, 1.5, {2, 0, 302, 200}, 1.5, {2, 0, 300, 200}, 450, 300},
      {"another ratio", {0, 0, 300, 200}, 1, {0, 0, 300, 200}, 2, {}, 600, 400},
      {"scrolled out of view", {0, 0, 300, 200}, 1, {500, 0, 800, 200}, 1, {}, 300, 200},
      {"hidden", {0, 0, 300, 200}, 1, {}, 1, {}, 0, 0},
  };
  for (const MoveCase& c : cases) {
    VisiblePicture picture;
    picture.Follow(c.from, c.fromRatio);
    const auto move = picture.Follow(c.to, c.toRatio);
    ASSERT_TRUE(move.has_value()) << c.what;
    EXPECT_EQ(move->previous, c.from) << c.what;
    EXPECT_EQ(move->kept, c.kept) << c.what;
    EXPECT_EQ(move->width, c.width) << c.what;
    EXPECT_EQ(move->height, c.height) << c.what;
    EXPECT_EQ(picture.Area(), c.to) << c.what;
    EXPECT_EQ(picture.Ratio(), c.toRatio) << c.what;
  }
}

// What OnPaint must draw: what came into view, and everything after the box was made stale or
// resized; nothing once it has painted, unless it resized the box meanwhile.
TEST(VisiblePicture, StaleIsWhatOnPaintHasNotDrawnSinceItCameIntoView) {
  VisiblePicture picture;
  picture.FollowSize(1000, 600);
  picture.Follow({0, 0, 300, 200}, 1);
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{0, 0, 300, 200}}));
  picture.Painting();
  EXPECT_TRUE(picture.Stale().empty());

  picture.Follow({100, 0, 400, 200}, 1);  // scrolled: the new strip only
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{300, 0, 400, 200}}));
  picture.Painting();
  picture.Follow({101, 0, 401, 200}, 1.5);  // another ratio keeps nothing
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{101, 0, 401, 200}}));
  picture.Painting();

  EXPECT_FALSE(picture.FollowSize(1000, 600));
  EXPECT_TRUE(picture.Stale().empty());
  EXPECT_TRUE(picture.FollowSize(5'368'709'100, 600));
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{101, 0, 401, 200}}));
  picture.Painting();
  picture.MakeStale();
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{101, 0, 401, 200}}));
  // Painting, OnPaint resizes the box: stale again.
  picture.Painting();
  picture.FollowSize(2000, 600);
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{101, 0, 401, 200}}));
}

// A large picture drawn afresh is drawn in bands from the top, each band up to date once
// OnPaint draws it, until none is left; what is stale otherwise, or fits a band, is drawn at once.
TEST(VisiblePicture, ALargeStalePictureIsDrawnInBandsFromTheTop) {
  VisiblePicture picture;
  picture.FollowSize(1000, 700);
  picture.Follow({0, 0, 300, 700}, 3);
  std::vector<std::vector<TRect>> bands;
  for (auto band = picture.StaleBand(300); !band.empty(); band = picture.StaleBand(300)) {
    bands.push_back(band);
    picture.Painting(band.front());
    ASSERT_LE(bands.size(), 3u);
  }
  EXPECT_EQ(bands, (std::vector<std::vector<TRect>>{
                       {{0, 0, 300, 300}}, {{0, 300, 300, 600}}, {{0, 600, 300, 700}}}));

  // Scrolled by 100 and down by 50: an L of two parts, drawn at once.
  picture.Follow({100, 50, 400, 750}, 3);
  const std::vector<TRect> stale = picture.Stale();
  ASSERT_EQ(stale.size(), 2u);
  EXPECT_EQ(picture.StaleBand(300), stale);
  picture.Painting({100, 50, 400, 750});
  EXPECT_TRUE(picture.Stale().empty());

  // Stale but for a band in its middle: its parts at once.
  picture.MakeStale();
  picture.Painting({100, 300, 400, 400});
  EXPECT_EQ(picture.StaleBand(300), picture.Stale());
  EXPECT_EQ(picture.StaleBand(300).size(), 2u);
  // A picture lower than a band, at once.
  picture.MakeStale();
  EXPECT_EQ(picture.StaleBand(700), (std::vector<TRect>{{100, 50, 400, 750}}));
}

TEST(Rectangles, WhatIsLeftOfARectangleCoversItExceptTheHole) {
  const TRect from{0, 0, 40, 30};
  const TRect holes[] = {
      {10, 5, 20, 25}, {-5, -5, 10, 50}, {35, 20, 90, 90}, {50, 50, 60, 60}, {0, 0, 40, 30}};
  for (const TRect& hole : holes) {
    std::map<std::pair<int, int>, int> covered;
    for (const TRect& part : platform::Subtract(from, hole)) {
      for (int y = part.Top; y < part.Bottom; ++y) {
        for (int x = part.Left; x < part.Right; ++x) ++covered[{x, y}];
      }
    }
    for (int y = from.Top; y < from.Bottom; ++y) {
      for (int x = from.Left; x < from.Right; ++x) {
        const bool inHole = x >= hole.Left && x < hole.Right && y >= hole.Top && y < hole.Bottom;
        const auto found = covered.find({x, y});
        ASSERT_EQ(found == covered.end() ? 0 : found->second, inHole ? 0 : 1) << x << "," << y;
      }
    }
  }
}

// What a home places far out of the view stays out of it once within the toolkit's reach; what
// meets the view is left as it is.
TEST(Rectangles, WithinReachKeepsWhatMeetsTheViewAndLeavesTheRestOutside) {
  constexpr std::int64_t kMost = 16'777'215;
  EXPECT_EQ(platform::WithinReach({-5, 20, 795, 620}, kMost), (TRect{-5, 20, 795, 620}));
  EXPECT_EQ(platform::WithinReach({-5'368'708'300, 20, -5'368'708'200, 36}, kMost),
            (TRect{-kMost, 20, -kMost + 100, 36}));
  EXPECT_EQ(platform::WithinReach({40, 3'000'000'000, 140, 3'000'000'016}, kMost),
            (TRect{40, kMost, 140, kMost + 16}));
  EXPECT_EQ(platform::WithinReach({0, 0, 5'368'709'100, 600}, kMost), (TRect{0, 0, kMost, 600}));
  EXPECT_EQ(platform::WithinReach({10, 10, 5, 5}, kMost), (TRect{10, 10, 10, 10}));
}

TEST(Rectangles, CommonPartAndBounds) {
  EXPECT_EQ(platform::Intersect({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{5, 5, 10, 10}));
  EXPECT_TRUE(platform::Intersect({0, 0, 10, 10}, {10, 0, 20, 10}).IsEmpty());
  EXPECT_EQ(platform::Union({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{0, 0, 20, 20}));
  EXPECT_EQ(platform::Union({}, {5, 5, 20, 20}), (TRect{5, 5, 20, 20}));
}

// A part invalidated is drawn afresh alone, the rest of the picture kept: the columns a run's
// latest tosses reach. Parts invalidated before a paint add up; a part out of view, or not yet
// drawn anyway, adds nothing; a scroll keeps what is still invalid of the part still in view.
TEST(VisiblePicture, AnInvalidatedPartIsAllThatIsDrawnAfresh) {
  VisiblePicture picture;
  picture.FollowSize(5000, 600);
  picture.Follow({1000, 0, 2000, 600}, 1);
  picture.Invalidate({1200, 0, 1210, 600});  // all stale already
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{1000, 0, 2000, 600}}));
  picture.Painting({1000, 0, 2000, 600});
  EXPECT_TRUE(picture.Stale().empty());

  picture.Invalidate({1200, 0, 1210, 600});
  picture.Invalidate({1205, 0, 1230, 600});
  picture.Invalidate({3000, 0, 3100, 600});  // out of view
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{1200, 0, 1230, 600}}));
  EXPECT_EQ(picture.StaleBand(100), picture.Stale());
  picture.Painting({1200, 0, 1230, 600});
  EXPECT_TRUE(picture.Stale().empty());

  // Scrolled by 220 with a part invalid: the new strip and what of the part is still in view.
  picture.Invalidate({1210, 0, 1240, 600});
  picture.Follow({1220, 0, 2220, 600}, 1);
  EXPECT_EQ(picture.Stale(), (std::vector<TRect>{{2000, 0, 2220, 600}, {1220, 0, 1240, 600}}));
  picture.Painting({1220, 0, 2220, 600});
  EXPECT_TRUE(picture.Stale().empty());

  // A full-width part at the bottom drawn in bands, one after the other; a refresh forgets it.
  picture.Invalidate({1220, 300, 2220, 600});
  std::vector<TRect> bands;
  for (auto band = picture.StaleBand(200); !band.empty(); band = picture.StaleBand(200)) {
    ASSERT_EQ(band.size(), 1u);
    bands.push_back(band.front());
    picture.Painting(band.front());
    ASSERT_LE(bands.size(), 2u);
  }
  EXPECT_EQ(bands, (std::vector<TRect>{{1220, 300, 2220, 500}, {1220, 500, 2220, 600}}));
  picture.Invalidate({1300, 0, 1400, 600});
  picture.MakeStale();
  picture.Painting();
  EXPECT_TRUE(picture.Stale().empty());
}

}  // namespace
