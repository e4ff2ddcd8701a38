#include "platform/runtime/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

using platform::Worker;

// Every item of every loop is done once, and what the items wrote is seen once the loop
// returns: loops of no item, of one (over before the worker wakes), and of many, one after the
// other, the worker closing in on loops opened and closed while it sleeps or works.
TEST(Worker, DoesEveryItemOnceAndShowsItsResultsToTheCaller) {
  Worker worker;
  for (const std::int32_t count : {0, 1, 2, 3, 64, 1000}) {
    for (int loop = 0; loop < 300; ++loop) {
      std::vector<std::int32_t> done(static_cast<std::size_t>(count), 0);
      std::vector<std::int64_t> squares(static_cast<std::size_t>(count), -1);
      auto job = [&](std::int32_t i) {
        const auto slot = static_cast<std::size_t>(i);
        ++done[slot];
        squares[slot] = std::int64_t{i} * (loop + 1);
      };
      worker.ForEach(count, job);
      for (std::int32_t i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        ASSERT_EQ(done[slot], 1) << "item " << i << " of " << count << ", loop " << loop;
        ASSERT_EQ(squares[slot], std::int64_t{i} * (loop + 1)) << "item " << i << " of " << count;
      }
    }
  }
}

// Where the machine has two cores, the worker's thread does items of a long loop beside the
// caller: it has the time to wake while the caller is busy.
TEST(Worker, ItsThreadDoesItemsOfALongLoop) {
  if (!Worker::Useful()) GTEST_SKIP() << "a build without threads or a machine of one core";
  Worker worker;
  std::vector<std::thread::id> doers(40);
  auto job = [&](std::int32_t i) {
    doers[static_cast<std::size_t>(i)] = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  worker.ForEach(static_cast<std::int32_t>(doers.size()), job);
  const std::set<std::thread::id> threads(doers.begin(), doers.end());
  EXPECT_EQ(threads.size(), 2u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
}

// A worker ends at once, whether it never had a loop or has just finished one; many in turn.
TEST(Worker, EndsAndJoinsItsThreadWhenDestroyed) {
  for (int i = 0; i < 50; ++i) {
    Worker idle;
  }
  for (int i = 0; i < 50; ++i) {
    Worker busy;
    std::atomic<std::int32_t> sum = 0;
    auto job = [&](std::int32_t item) { sum.fetch_add(item, std::memory_order_relaxed); };
    busy.ForEach(10, job);
    EXPECT_EQ(sum.load(), 45);
  }
}

}  // namespace
