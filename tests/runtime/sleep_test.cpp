#include "platform/runtime/sleep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
namespace {

TEST(ScopedSleepRecorder, RecordsEachDelayAsGivenInsteadOfSleeping) {
  const ScopedSleepRecorder recorder;
  for (const std::int32_t delay : {250, 0, -7, 40, std::numeric_limits<std::int32_t>::min()}) {
    Sleep(delay);
  }
  EXPECT_EQ(recorder.Calls(),
            (std::vector<std::int32_t>{250, 0, -7, 40, std::numeric_limits<std::int32_t>::min()}));
}

TEST(ScopedSleepRecorder, InnermostRecorderTakesTheCalls) {
  const ScopedSleepRecorder outer;
  Sleep(1);
  {
    const ScopedSleepRecorder inner;
    Sleep(2);
    EXPECT_EQ(inner.Calls(), std::vector<std::int32_t>{2});
  }
  Sleep(3);
  EXPECT_EQ(outer.Calls(), (std::vector<std::int32_t>{1, 3}));
}

TEST(Sleep, WaitsAtLeastTheRequestedTime) {
  const auto start = std::chrono::steady_clock::now();
  Sleep(5);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace platform
