/*
 * Tests Sleep's two test hooks and its real wait. A ScopedSleepRecorder captures every delay
 * exactly as given. A ScopedSleepProvider receives only positive delays. While a recorder is alive
 * it takes calls before any provider. Nested hooks of one kind stack: the inner one takes calls
 * until it is destroyed, then the enclosing one takes them again. With no hook in scope, Sleep
 * blocks on the real clock.
 */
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
  // Zero, a negative delay and the int32 minimum are included to show that the recorder keeps even
  // the values that a real pause would skip.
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

TEST(ScopedSleepProvider, PausesForPositiveDelaysOnly) {
  std::vector<std::int32_t> paused;
  const ScopedSleepProvider provider([&](std::int32_t ms) { paused.push_back(ms); });
  // Of 0, 30, -4, 1 and the int32 minimum, only 30 and 1 reach the provider, so zero and negative
  // delays are dropped before it is called.
  for (const std::int32_t delay : {0, 30, -4, 1, std::numeric_limits<std::int32_t>::min()}) {
    Sleep(delay);
  }
  EXPECT_EQ(paused, (std::vector<std::int32_t>{30, 1}));
}

TEST(ScopedSleepProvider, ARecorderStillTakesTheCallsFirst) {
  std::vector<std::int32_t> paused;
  const ScopedSleepProvider provider([&](std::int32_t ms) { paused.push_back(ms); });
  {
    // The recorder is nested inside a provider and still takes 7. Once it ends, 8 reaches the
    // provider.
    const ScopedSleepRecorder recorder;
    Sleep(7);
    EXPECT_EQ(recorder.Calls(), std::vector<std::int32_t>{7});
  }
  Sleep(8);
  EXPECT_EQ(paused, std::vector<std::int32_t>{8});
}

TEST(ScopedSleepProvider, TheEnclosingProviderPausesAgainOnceTheInnerOneEnds) {
  std::vector<std::int32_t> outerCalls;
  std::vector<std::int32_t> innerCalls;
  const ScopedSleepProvider outer([&](std::int32_t ms) { outerCalls.push_back(ms); });
  {
    const ScopedSleepProvider inner([&](std::int32_t ms) { innerCalls.push_back(ms); });
    Sleep(2);
  }
  Sleep(3);
  EXPECT_EQ(innerCalls, std::vector<std::int32_t>{2});
  EXPECT_EQ(outerCalls, std::vector<std::int32_t>{3});
}

TEST(Sleep, WaitsAtLeastTheRequestedTime) {
  // steady_clock is monotonic, so a wall-clock adjustment cannot shorten the measured wait. Only a
  // lower bound is checked, because the real wait may overrun.
  const auto start = std::chrono::steady_clock::now();
  Sleep(5);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace platform
