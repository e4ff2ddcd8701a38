// Tosses drawn partly by a second copy of the program (platform::Aside, the page's web worker),
// which gets its job's input as bytes and gives its output back as bytes, make the record of
// one core, bit for bit, whether the copy idles, keeps pace, lags, refuses a job or fails in one, and
// whether the jobs it was given ahead, for the passes expected next, are the passes drawn or are
// abandoned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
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
using platform::AsideWait;

constexpr std::uint32_t kSeed = 0x6A09E667u;
constexpr std::int32_t kPass = PassDraws::kMostTosses;
// The jobs counted below are those of a copy given the blocks of two passes ahead.
static_assert(PassDraws::kPassesAhead == 2);

// How the fake copy behaves; its jobs are counted from 0 in the order they are asked for. A run
// whose passes follow one another asks for the first pass's blocks and for the next two passes'
// ahead, then for one more pass's ahead in each pass: job 1 is the first one queued ahead.
struct Behaviour {
  const char* name;
  AsideWait waited;          // which side waited for the other over each job
  std::int32_t refusedJob;   // the job it refuses to start, −1 for none
  std::int32_t failedJob;    // the job that fails after starting, −1 for none
  std::int32_t finished;     // the jobs whose blocks the run of MakeTheRecordOfOneCore takes
  std::int32_t abandoned;    // the jobs that run abandons
};

void PrintTo(const Behaviour& behaviour, std::ostream* out) {
  *out << behaviour.name;
}

// A copy with memory of its own, which numbers its jobs as the page's does and runs them in the
// order they were handed over: the input copied in at Start or Queue, the job run there into a
// buffer of its own, the output of the earliest job under way copied back at Finish. A Start
// abandons the jobs under way: their output is dropped, never copied. A job that fails writes
// nothing back; the copy's failure is told at the next hand-over or at the job's Finish, and
// after it the copy takes no more jobs, as the page's does. A Finish with no job under way would
// wait for ever in the page: here it fails the test.
class FakeAside final : public platform::Aside {
 public:
  explicit FakeAside(const Behaviour& behaviour) : behaviour_(behaviour) {}

  bool Start(platform::AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) override {
    return HandOver(job, input, outputBytes, false);
  }
  bool Queue(platform::AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes) override {
    return HandOver(job, input, outputBytes, true);
  }
  bool Finish(std::span<std::byte> output) override {
    if (underWay_.empty()) {
      ADD_FAILURE() << "Finish with no job under way";
      return false;
    }
    const Job job = std::move(underWay_.front());
    underWay_.pop_front();
    if (job.failing) {
      failed_ = true;
      return false;
    }
    EXPECT_EQ(output.size(), job.output.size());
    std::memcpy(output.data(), job.output.data(), std::min(output.size(), job.output.size()));
    ++finished_;
    return true;
  }
  AsideWait WhoWaited() const override { return behaviour_.waited; }
  std::uint32_t JobsTaken() const override { return taken_; }

  std::int32_t Finished() const { return finished_; }
  std::int32_t Abandoned() const { return abandoned_; }

 private:
  struct Job {
    std::vector<std::byte> output;
    bool failing = false;
  };

  bool HandOver(platform::AsideJob job, std::span<const std::byte> input, std::int32_t outputBytes, bool behind) {
    const std::int32_t n = asked_++;
    if (std::any_of(underWay_.begin(), underWay_.end(), [](const Job& j) { return j.failing; })) failed_ = true;
    if (failed_ || n == behaviour_.refusedJob) return false;
    if (!behind) {
      abandoned_ += static_cast<std::int32_t>(underWay_.size());
      underWay_.clear();
    }
    Job& taken = underWay_.emplace_back();
    std::vector<std::byte> ownInput(input.begin(), input.end());
    taken.output.assign(static_cast<std::size_t>(outputBytes), std::byte{0xA5});
    taken.failing = n == behaviour_.failedJob;
    if (!taken.failing) job(ownInput.data(), taken.output.data());
    ++taken_;
    return true;
  }

  Behaviour behaviour_;
  std::deque<Job> underWay_;
  std::int32_t asked_ = 0;
  std::uint32_t taken_ = 0;
  std::int32_t finished_ = 0;
  std::int32_t abandoned_ = 0;
  bool failed_ = false;
};

// The blocks of `drawn` are those of one core drawing the same tosses.
void ExpectBlocksOfOneCore(const PassDraws& drawn, std::uint32_t seed, std::int32_t tosses) {
  platform::Aside* const aside = platform::TheAside();
  platform::SetAside(nullptr);
  const auto owned = std::make_unique<PassDraws>();
  const PassDraws& alone = *owned;
  owned->Draw(seed, tosses);
  platform::SetAside(aside);
  ASSERT_EQ(drawn.BlockCount(), alone.BlockCount());
  for (std::int32_t b = 0; b < drawn.BlockCount(); ++b) {
    ASSERT_EQ(drawn[b].seedBefore, alone[b].seedBefore) << "block " << b;
    ASSERT_EQ(drawn[b].seedAfter, alone[b].seedAfter) << "block " << b;
    ASSERT_EQ(drawn[b].ones, alone[b].ones) << "block " << b;
    ASSERT_EQ(drawn[b].coin1One, alone[b].coin1One) << "block " << b;
  }
}

class AsideDraws : public testing::TestWithParam<Behaviour> {
 protected:
  void SetUp() override { platform::SetAside(&aside_); }
  void TearDown() override { platform::SetAside(nullptr); }

  FakeAside aside_{GetParam()};
};

// A run of several passes, the last cut short inside a block, drawn with the copy's help, is
// the run of one core: the same record after every pass, the generator left where one core
// leaves it. Its passes 2 and 3 come as guessed, their blocks drawn by the jobs queued ahead
// by pass 1 (1 and 2), and each queues one more (3 and 4); pass 4, too short to share, leaves
// them under way; pass 5 starts inside a block and abandons both.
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
  EXPECT_EQ(aside_.Finished(), GetParam().finished);
  EXPECT_EQ(aside_.Abandoned(), GetParam().abandoned);
}

// The copy's share of a pass grows while it waits for its jobs, shrinks while the caller waits
// for them, and stays while neither waits, within its bounds; the blocks stay those of one core.
// So it does when every pass is the one guessed (the same count from where the last ended: the
// jobs queued ahead are taken, at the share of two passes before) and when none is (a block
// fewer each time: every job queued ahead is abandoned).
TEST(AsideDrawsShare, FollowsWhoWaits) {
  struct Waiting {
    const char* what;
    AsideWait waited;
    std::int32_t afterOne;  // the share after the first pass, from half
    std::int32_t atLast;    // the share after as many passes as it has units
  };
  constexpr std::int32_t kHalf = PassDraws::kShareUnits / 2;
  const Waiting waitings[] = {
      {"the copy waiting", AsideWait::kCopy, kHalf + 1, PassDraws::kShareUnits - PassDraws::kLeastShare},
      {"the caller waiting", AsideWait::kCaller, kHalf - 1, PassDraws::kLeastShare},
      {"neither waiting", AsideWait::kNeither, kHalf, kHalf},
  };
  for (const bool guessed : {true, false}) {
    for (const Waiting& waiting : waitings) {
      SCOPED_TRACE(testing::Message() << (guessed ? "passes as guessed, " : "passes a block shorter each time, ")
                                      << waiting.what);
      FakeAside aside{Behaviour{"", waiting.waited, -1, -1, 0, 0}};
      platform::SetAside(&aside);
      const auto owned = std::make_unique<PassDraws>();
      PassDraws& drawn = *owned;
      EXPECT_EQ(drawn.AsideShare(), kHalf);
      std::uint32_t seed = kSeed;
      for (int pass = 0; pass < PassDraws::kShareUnits; ++pass) {
        const std::int32_t tosses = guessed ? kPass / 2 : kPass / 2 - pass * kRangeBlock;
        drawn.Draw(seed, tosses);
        ASSERT_NO_FATAL_FAILURE(ExpectBlocksOfOneCore(drawn, seed, tosses)) << "pass " << pass;
        seed = drawn[drawn.BlockCount() - 1].seedAfter;
        if (pass == 0) {
          EXPECT_EQ(drawn.AsideShare(), waiting.afterOne);
        }
      }
      platform::SetAside(nullptr);
      EXPECT_EQ(drawn.AsideShare(), waiting.atLast);
      EXPECT_EQ(aside.Finished(), PassDraws::kShareUnits);
      // Every pass leaves jobs under way for the next two: the first pass's job, the two it
      // queues and one more a pass after it; or three a pass, the two queued ahead abandoned.
      constexpr std::int32_t kPasses = PassDraws::kShareUnits;
      EXPECT_EQ(aside.JobsTaken(), static_cast<std::uint32_t>(guessed ? 2 + kPasses : 3 * kPasses));
      EXPECT_EQ(aside.Abandoned(), guessed ? 0 : 2 * (kPasses - 1));
    }
  }
}
// Passes drawn one after the other, each from where the last ended or from elsewhere, with one
// count or another: the blocks are one core's whether the first job queued ahead is the pass
// drawn or is abandoned, with the one behind it, for a new one.
TEST(AsideDrawsAhead, TakesTheJobQueuedAheadOnlyForThePassGuessed) {
  struct Pass {
    const char* what;
    bool fromTheLastEnd;       // from where the last pass ended, else from another seed
    std::int32_t tosses;
    std::uint32_t taken;       // the copy's jobs taken after it
    std::int32_t abandoned;    // the copy's jobs abandoned after it
  };
  const std::vector<Pass> passes{
      {"the first pass: its job, and the next two's ahead", false, kPass, 3, 0},
      {"the pass guessed: its job under way already, one more ahead", true, kPass, 4, 0},
      {"the pass guessed again", true, kPass, 5, 0},
      {"the run's last pass, shorter, within a block: no job ahead", true, kPass - 1000, 6, 2},
      {"a pass from another seed, after none was queued ahead", false, kPass, 9, 2},
      {"a pass from another seed, the same count", false, kPass, 12, 4},
      {"a pass from where the last ended, fewer whole blocks", true, kPass / 2, 15, 6},
      {"the pass guessed, of those fewer blocks", true, kPass / 2, 16, 6},
  };
  FakeAside aside{Behaviour{"", AsideWait::kCopy, -1, -1, 0, 0}};
  platform::SetAside(&aside);
  const auto owned = std::make_unique<PassDraws>();
  PassDraws& drawn = *owned;
  std::uint32_t seed = kSeed;
  std::uint32_t elsewhere = 0x510E527Fu;
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.what);
    if (!pass.fromTheLastEnd) {
      seed = elsewhere;
      elsewhere = elsewhere * 69069u + 1u;
    }
    drawn.Draw(seed, pass.tosses);
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksOfOneCore(drawn, seed, pass.tosses));
    EXPECT_EQ(aside.JobsTaken(), pass.taken);
    EXPECT_EQ(aside.Abandoned(), pass.abandoned);
    seed = drawn[drawn.BlockCount() - 1].seedAfter;
  }
  platform::SetAside(nullptr);
  EXPECT_EQ(aside.Finished(), static_cast<std::int32_t>(passes.size()));
}

// Two callers share the copy: each one's Start abandons the jobs the other queued ahead, which
// must then never be finished into its blocks, though the other's next pass is the one it guessed.
TEST(AsideDrawsAhead, AnotherCallersJobAbandonsThoseQueuedAhead) {
  FakeAside aside{Behaviour{"", AsideWait::kCopy, -1, -1, 0, 0}};
  platform::SetAside(&aside);
  const auto firstOwned = std::make_unique<PassDraws>();
  const auto secondOwned = std::make_unique<PassDraws>();
  PassDraws& first = *firstOwned;
  PassDraws& second = *secondOwned;
  std::uint32_t firstSeed = kSeed;
  std::uint32_t secondSeed = 0x9B05688Cu;
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(testing::Message() << "pass " << pass);
    first.Draw(firstSeed, kPass);
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksOfOneCore(first, firstSeed, kPass));
    firstSeed = first[first.BlockCount() - 1].seedAfter;
    second.Draw(secondSeed, kPass);
    ASSERT_NO_FATAL_FAILURE(ExpectBlocksOfOneCore(second, secondSeed, kPass));
    secondSeed = second[second.BlockCount() - 1].seedAfter;
  }
  platform::SetAside(nullptr);
  EXPECT_EQ(aside.Finished(), 6);
  EXPECT_EQ(aside.Abandoned(), 10);  // every Start but the first abandons the other's two
}

// A record set to one core with a job under way, then to two again, or restarted from where
// its generator stands, or from another seed, keeps one core's record: the job left under way
// is abandoned or, where the pass is the one guessed, taken.
TEST(AsideDrawsAhead, RecordsSwitchedOrRestartedWithAJobUnderWayKeepOneCoresRecord) {
  FakeAside aside{Behaviour{"", AsideWait::kCaller, -1, -1, 0, 0}};
  platform::SetAside(&aside);
  TossRecord one;
  one.SetTossingCores(Cores::kOne);
  one.Reserve(3 * kPass);
  TossRecord two;
  two.Reserve(3 * kPass);
  auto toss = [](TossRecord& record, std::uint32_t& seed, std::int32_t last) {
    platform::RandSeed = seed;
    record.TossUpTo(last);
    seed = platform::RandSeed;
  };
  std::uint32_t seedOne = kSeed;
  std::uint32_t seedTwo = kSeed;
  toss(one, seedOne, 3 * kPass);
  toss(two, seedTwo, kPass);
  two.SetTossingCores(Cores::kOne);
  toss(two, seedTwo, 2 * kPass);
  two.SetTossingCores(Cores::kTwo);
  toss(two, seedTwo, 3 * kPass);
  EXPECT_TRUE(two == one);
  EXPECT_EQ(seedTwo, seedOne);
  EXPECT_EQ(aside.Abandoned(), 2);  // the jobs queued ahead of the second and third passes

  // A run after that one, from where the generator stands, is the pass guessed at its end.
  const std::uint32_t taken = aside.JobsTaken();
  one.Restart();
  two.Restart();
  toss(one, seedOne, kPass);
  toss(two, seedTwo, kPass);
  EXPECT_TRUE(two == one);
  EXPECT_EQ(aside.JobsTaken(), taken + 1);  // one more pass's job ahead only
  EXPECT_EQ(aside.Abandoned(), 2);

  // A run from another seed abandons the jobs queued ahead.
  one.Restart();
  two.Restart();
  seedOne = seedTwo = 0x1F83D9ABu;
  toss(one, seedOne, kPass);
  toss(two, seedTwo, kPass);
  EXPECT_TRUE(two == one);
  EXPECT_EQ(seedTwo, seedOne);
  EXPECT_EQ(aside.Abandoned(), 4);
  platform::SetAside(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, AsideDraws,
    testing::Values(Behaviour{"Idling", AsideWait::kCopy, -1, -1, 4, 2},
                    Behaviour{"Lagging", AsideWait::kCaller, -1, -1, 4, 2},
                    Behaviour{"KeepingPace", AsideWait::kNeither, -1, -1, 4, 2},
                    Behaviour{"RefusingTheFirstJob", AsideWait::kCopy, 0, -1, 3, 2},
                    Behaviour{"RefusingTheFirstJobQueuedAhead", AsideWait::kCopy, 1, -1, 4, 2},
                    Behaviour{"FailingInTheFirstJob", AsideWait::kCopy, -1, 0, 0, 0},
                    Behaviour{"FailingInTheFirstJobQueuedAhead", AsideWait::kCaller, -1, 1, 1, 0},
                    Behaviour{"FailingInTheThirdJob", AsideWait::kCaller, -1, 2, 2, 0},
                    Behaviour{"FailingInTheLastJobQueuedAhead", AsideWait::kCopy, -1, 4, 3, 0}),
    [](const testing::TestParamInfo<Behaviour>& info) { return std::string(info.param.name); });

}  // namespace
