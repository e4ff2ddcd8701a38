// The display frames: what changes while they hold waits for the next frame, and shows then
// once, with the latest state.
#include "platform/window/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::Frames;
using platform::HeldState;

// A state that records each showing of its parts.
class ShownParts : public HeldState {
 public:
  // Each Show appends the name and the mask of parts shown to a log the fixture owns.
  ShownParts(Frames& frames, std::vector<std::string>& log, std::string name)
      : HeldState(frames), log_(log), name_(std::move(name)) {}

 protected:
  void Show(unsigned what) override { log_.push_back(name_ + " " + std::to_string(what)); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class FramesTest : public ::testing::Test {
 protected:
  // The clock reads this field, so a test moves time by adding to now, which starts at one hour.
  std::chrono::nanoseconds now = 1h;
  Frames frames{[this] { return now; }};
  std::vector<std::string> log;
};

TEST_F(FramesTest, ChangesShowAtOnceUnlessTheFramesHold) {
  ShownParts label(frames, log, "label");
  // When the frames are not holding, the part shows during Schedule itself, and kText is logged as
  // 2.
  label.Schedule(HeldState::kText);
  EXPECT_EQ(log, std::vector<std::string>{"label 2"});
}

TEST_F(FramesTest, HeldChangesShowOnceWithEveryPartAtTheRelease) {
  ShownParts edit(frames, log, "edit");
  ShownParts bar(frames, log, "bar");
  frames.Hold();
  for (int toss = 0; toss < 1000; ++toss) {
    edit.Schedule(HeldState::kText);
    bar.Schedule(HeldState::kBounds);
  }
  // A thousand schedules of each state coalesce into one showing. Edit's text and bounds combine
  // into 3, logged before bar's 1.
  edit.Schedule(HeldState::kBounds);
  EXPECT_TRUE(log.empty());
  frames.Release();
  EXPECT_EQ(log, (std::vector<std::string>{"edit 3", "bar 1"}));
  EXPECT_FALSE(frames.Holding());
}

TEST_F(FramesTest, APassShowsWhatIsHeldOnlyWhenAFrameIsDue) {
  ShownParts edit(frames, log, "edit");
  EXPECT_TRUE(frames.Pass());  // the first pass shows a frame
  frames.Hold();
  edit.Schedule(HeldState::kText);
  // A frame is due 16 ms after the last one: 15 ms keeps the change held, and one more millisecond
  // shows it.
  now += 15ms;
  EXPECT_FALSE(frames.Pass());
  EXPECT_TRUE(frames.Holding());
  EXPECT_TRUE(log.empty());
  now += 1ms;
  EXPECT_TRUE(frames.Pass());
  EXPECT_EQ(log, std::vector<std::string>{"edit 2"});
}

TEST_F(FramesTest, AFrameMadeDueShowsAtTheNextPassWhateverTheClock) {
  ShownParts box(frames, log, "box");
  frames.Pass();
  frames.Hold();
  box.Schedule(HeldState::kFirstHomeBit);
  // FrameDueNow makes the next pass a frame with no time gone, and kFirstHomeBit shows as 4.
  frames.FrameDueNow();
  EXPECT_TRUE(frames.Pass());
  EXPECT_EQ(log, std::vector<std::string>{"box 4"});
}

TEST_F(FramesTest, AStateShownEarlyOrGoneIsNotShownAgainAtTheFrame) {
  ShownParts kept(frames, log, "kept");
  frames.Hold();
  kept.Schedule(HeldState::kText);
  {
    ShownParts gone(frames, log, "gone");
    gone.Schedule(HeldState::kText);
  }
  // Kept is shown early, so it has nothing held at the release, and gone, destroyed while held, is
  // never shown: only one line is logged.
  kept.ShowHeld();  // a repaint asked for at once
  frames.Release();
  EXPECT_EQ(log, std::vector<std::string>{"kept 2"});
}

}  // namespace
