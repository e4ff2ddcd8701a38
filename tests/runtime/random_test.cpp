/*
 * Checks the process-wide generator state RandSeed and the values Random(range) returns, fixing
 * exact states and draw sequences from known seeds. The tests that need a known start set RandSeed
 * themselves, and the fixture puts back the value it found. As a result, tests built on it do not
 * change the state the next one sees. RandomSequenceTest reuses the fixture so its parameterized
 * cases get the same restore.
 */
#include "platform/runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace platform {
namespace {

class RandomTest : public testing::Test {
 protected:
  // Runs after the test body and undoes any seed the test set and any draws it made.
  ~RandomTest() override { RandSeed = savedSeed_; }

  // Each call advances RandSeed, so the result depends on the state left by earlier draws.
  static std::vector<std::int32_t> Draws(std::int32_t range, int count) {
    std::vector<std::int32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random(range));
    return draws;
  }

 private:
  // Read when the fixture is constructed, before the test body changes RandSeed.
  std::uint32_t savedSeed_ = RandSeed;
};

TEST_F(RandomTest, StateStartsAtZero) {
  // Holds only while no earlier draw in the process has been left unrestored.
  EXPECT_EQ(RandSeed, 0u);
}

TEST_F(RandomTest, StateSequenceFromZero) {
  const std::uint32_t states[] = {1u,          134775814u,  3698175007u, 870078620u,
                                  1172187917u, 2884733762u, 1368768587u, 694906232u,
                                  1598751577u, 1828254910u, 352239543u,  2039224980u};
  // Set explicitly so the expected states do not depend on the starting value.
  RandSeed = 0;
  for (const std::uint32_t state : states) {
    // Range 2 only drives the generator here; the check is on the state each draw leaves.
    Random(2);
    EXPECT_EQ(RandSeed, state);
  }
}

TEST_F(RandomTest, StateWrapsModulo32Bits) {
  // The largest 32-bit state, so the next state must wrap modulo 2^32.
  RandSeed = 0xFFFFFFFFu;
  EXPECT_EQ(Random(2), 1);
  EXPECT_EQ(RandSeed, 4160191484u);
}

struct SequenceCase {
  std::int32_t range;
  std::vector<std::int32_t> draws;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << "range " << c.range;
}

class RandomSequenceTest : public RandomTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(RandomSequenceTest, FirstDrawsFromZero) {
  RandSeed = 0;
  EXPECT_EQ(Draws(GetParam().range, static_cast<int>(GetParam().draws.size())), GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomSequenceTest,
                         testing::Values(SequenceCase{2, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
                                         SequenceCase{20, {0, 0, 17, 4, 5, 13, 6, 3}},
                                         SequenceCase{
                                             std::numeric_limits<std::int32_t>::max(),
                                             {0, 67387906, 1849087502, 435039309, 586093958, 1442366880}}));

TEST_F(RandomTest, RangeZeroOrOneAlwaysGivesZero) {
  // A nonzero seed, so the zeros come from the range and not from a zero state.
  RandSeed = 0x9E3779B9u;
  for (const std::int32_t range : {0, 1}) {
    for (const std::int32_t draw : Draws(range, 1000)) EXPECT_EQ(draw, 0);
  }
}

TEST_F(RandomTest, DrawsStayBelowALargeRange) {
  constexpr std::int32_t kRange = std::numeric_limits<std::int32_t>::max();
  RandSeed = 12345u;
  // 10,000 draws at the largest int32 range must all fall in 0..kRange-1.
  for (const std::int32_t draw : Draws(kRange, 10000)) {
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, kRange);
  }
}

}  // namespace
}  // namespace platform
