// The pause after a toss: the application asks its home for the positive delays only, and a
// test may take the home's place.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/window/application.h"
#include "tests/support/recording_home.h"

namespace {

using platform::Application;
using test_support::RecordingHome;

constexpr std::int32_t kMostNegative = std::numeric_limits<std::int32_t>::min();

class PauseTest : public ::testing::Test {
 protected:
  void TearDown() override { Application->SetPause(nullptr); }

  // The pauses the home was asked for since the test began.
  std::vector<std::int32_t> HomePauses() const {
    return {home.Pauses().begin() + static_cast<std::ptrdiff_t>(pausesBefore), home.Pauses().end()};
  }

  RecordingHome& home = RecordingHome::Of(*Application);
  std::size_t pausesBefore = home.Pauses().size();
};

TEST_F(PauseTest, OnlyAPositiveDelayReachesTheHome) {
  for (const std::int32_t delay : {0, 30, -4, 1, kMostNegative, 1000}) Application->Pause(delay);
  EXPECT_EQ(HomePauses(), (std::vector<std::int32_t>{30, 1, 1000}));
}

TEST_F(PauseTest, AReplacedPauseGetsEveryDelayAsAskedAndTheHomeNone) {
  std::vector<std::int32_t> replaced;
  Application->SetPause([&](std::int32_t milliseconds) { replaced.push_back(milliseconds); });
  for (const std::int32_t delay : {250, 0, -7, 40, kMostNegative}) Application->Pause(delay);
  EXPECT_EQ(replaced, (std::vector<std::int32_t>{250, 0, -7, 40, kMostNegative}));
  EXPECT_TRUE(HomePauses().empty());

  // The latest replacement takes the calls; without one the home pauses again.
  std::vector<std::int32_t> latest;
  Application->SetPause([&](std::int32_t milliseconds) { latest.push_back(milliseconds); });
  Application->Pause(7);
  Application->SetPause(nullptr);
  Application->Pause(8);
  EXPECT_EQ(latest, std::vector<std::int32_t>{7});
  EXPECT_EQ(replaced.size(), 5u);
  EXPECT_EQ(HomePauses(), std::vector<std::int32_t>{8});
}

}  // namespace
