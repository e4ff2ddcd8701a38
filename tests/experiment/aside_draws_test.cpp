// Tosses drawn partly by a second copy of the program (platform::Aside, the page's web worker),
// which gets its job's input as bytes and gives its output back as bytes, make the record of
// one core, bit for bit, whether the copy keeps up, lags, refuses a job or fails in one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "experiment/pass_draws.h"
#include "experiment/toss_record.h"
#include "platform/runtime/aside.h"
#include "platform/runtime/random.h"

namespace {

using experiment::kRangeBlock;
using experiment::PassDraws;
using experiment::TossRecord;
using Cores = TossRecord::Cores;

constexpr std::uint32_t kSeed = 0x6A09E667u;
constexpr std::int32_t kPass = PassDraws::kMostTosses;

// How the fake copy behaves; its jobs are counted from 0 in the order they are asked for.
struct Behaviour {
  const char* name;
  bool endedFirst;           // whether its job has ended when the caller asks
  std::int32_t refusedJob;   // the job it refuses to start, −1 for none
  std::int32_t failedJob;    // the job that fails after starting, −1 for none
};

void PrintTo(const Behaviour& behaviour, std::ostream* out) {
  *out << behaviour.name;
}

// A copy with memory of its own: the input copied in at Start, the job run there into a buffer
// of its own, the output copied back at Finish. A job that fails writes nothing back; after
// it the copy takes no more jobs, as the page's does.
class FakeAside final : public platform::Aside {
 public:
  explicit FakeAside(const Behaviour& behaviour) : behaviour_(behaviour) {}

  bool Start(platform::AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) override {
    const std::int32_t n = asked_++;
    if (failed_ || n == behaviour_.refusedJob) return false;
    std::vector<std::byte> ownInput(input.begin(), input.end());
    output_.assign(static_cast<std::size_t>(outputBytes), std::byte{0xA5});
    failing_ = n == behaviour_.failedJob;
    if (!failing_) job(ownInput.data(), output_.data());
    return true;
  }
  bool Finish(std::span<std::byte> output) override {
    if (failing_) {
      failed_ = true;
      return false;
    }
    EXPECT_EQ(output.size(), output_.size());
    std::memcpy(output.data(), output_.data(), output.size());
    ++finished_;
    return true;
  }
  bool EndedFirst() const override { return behaviour_.endedFirst; }

  std::int32_t Finished() const { return finished_; }

 private:
  Behaviour behaviour_;
  std::vector<std::byte> output_;
  std::int32_t asked_ = 0;
  std::int32_t finished_ = 0;
  bool failing_ = false;
  bool failed_ = false;
};

class AsideDraws : public testing::TestWithParam<Behaviour> {
 protected:
  void SetUp() override { platform::SetAside(&aside_); }
  void TearDown() override { platform::SetAside(nullptr); }

  FakeAside aside_{GetParam()};
};

// A run of several passes, the last cut short inside a block, drawn with the copy's help, is
// the run of one core: the same record after every pass, the generator left where one core
// leaves it.
TEST_P(AsideDraws, MakeTheRecordOfOneCore) {
  const std::vector<std::int32_t> upTo{kPass, 2 * kPass, 3 * kPass + 4321, 4 * kPass + 1};
  TossRecord one;
  one.SetTossingCores(Cores::kOne);
  one.Reserve(upTo.back());
  TossRecord two;
  EXPECT_EQ(two.TossingCores(), Cores::kTwo);  // the copy is a second core
  two.Reserve(upTo.back());
  std::uint32_t seedOne = kSeed;
  std::uint32_t seedTwo = kSeed;
  for (const std::int32_t last : upTo) {
    platform::RandSeed = seedOne;
    one.TossUpTo(last);
    seedOne = platform::RandSeed;
    platform::RandSeed = seedTwo;
    two.TossUpTo(last);
    seedTwo = platform::RandSeed;
    ASSERT_TRUE(two == one) << "after toss " << last;
    ASSERT_EQ(seedTwo, seedOne) << "after toss " << last;
  }
  const Behaviour& behaviour = GetParam();
  const std::int32_t jobs = static_cast<std::int32_t>(upTo.size());
  const std::int32_t lost = (behaviour.refusedJob >= 0 ? 1 : 0) + (behaviour.failedJob >= 0 ? jobs - behaviour.failedJob : 0);
  EXPECT_EQ(aside_.Finished(), jobs - lost);
}

// The copy's share of a pass grows while its jobs end before the caller's blocks, and shrinks
// while they end after, within its bounds; the blocks stay those of one core.
TEST(AsideDrawsShare, FollowsWhoEndsFirst) {
  for (const bool endedFirst : {true, false}) {
    SCOPED_TRACE(endedFirst ? "the copy ending first" : "the caller ending first");
    FakeAside aside{Behaviour{"", endedFirst, -1, -1}};
    PassDraws drawn;
    PassDraws alone;
    const std::int32_t start = drawn.AsideShare();
    std::uint32_t seed = kSeed;
    for (int pass = 0; pass < PassDraws::kShareUnits; ++pass) {
      platform::SetAside(&aside);
      drawn.Draw(seed, kPass / 4 - pass);
      platform::SetAside(nullptr);
      alone.Draw(seed, kPass / 4 - pass);
      ASSERT_EQ(drawn.BlockCount(), alone.BlockCount());
      for (std::int32_t b = 0; b < drawn.BlockCount(); ++b) {
        ASSERT_EQ(drawn[b].seedAfter, alone[b].seedAfter) << "pass " << pass << ", block " << b;
        ASSERT_EQ(drawn[b].ones, alone[b].ones) << "pass " << pass << ", block " << b;
        ASSERT_EQ(drawn[b].coin1One, alone[b].coin1One) << "pass " << pass << ", block " << b;
      }
      seed = drawn[drawn.BlockCount() - 1].seedAfter;
      if (pass == 0) {
        EXPECT_EQ(drawn.AsideShare(), endedFirst ? start + 1 : start - 1);
      }
    }
    EXPECT_EQ(drawn.AsideShare(), endedFirst ? PassDraws::kShareUnits - PassDraws::kLeastShare : PassDraws::kLeastShare);
    EXPECT_EQ(aside.Finished(), PassDraws::kShareUnits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, AsideDraws,
    testing::Values(Behaviour{"EndingFirst", true, -1, -1}, Behaviour{"Lagging", false, -1, -1},
                    Behaviour{"RefusingTheSecondJob", true, 1, -1}, Behaviour{"FailingInTheThirdJob", false, -1, 2},
                    Behaviour{"FailingInTheFirstJob", true, -1, 0}),
    [](const testing::TestParamInfo<Behaviour>& info) { return std::string(info.param.name); });

}  // namespace
