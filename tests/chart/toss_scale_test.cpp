// The toss axis across a chart: where each toss lies and which tosses a column of pixels holds,
// at the real size, squeezed evenly or on a logarithmic scale, from one toss to the largest run.
#include "chart/toss_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using chart::TossAxis;
using chart::TossRange;
using chart::TossScale;

constexpr std::int32_t kLongestRun = 536'870'910;

struct ScaleCase {
  TossAxis axis;
  std::int32_t N;
  std::int64_t width;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << (c.axis == TossAxis::Linear ? "linear" : "log") << " N=" << c.N << " W=" << c.width;
}

TossScale Make(const ScaleCase& c) {
  return c.axis == TossAxis::Linear ? TossScale::Linear(c.N, c.width) : TossScale::Logarithmic(c.N, c.width);
}

// Where toss k must lie, worked out here on its own: toss 1 at x = 10, toss N at W − 10, evenly
// or by the logarithm in between.
double ExpectedX(const ScaleCase& c, std::int64_t k) {
  const double span = static_cast<double>(c.width - 20);
  if (c.N == 1) return 10;
  if (c.axis == TossAxis::Linear) return 10 + static_cast<double>(k - 1) * span / (c.N - 1);
  return 10 + span * std::log10(static_cast<double>(k)) / std::log10(static_cast<double>(c.N));
}

// Tosses worth looking at: both ends, a few hundred spread over the axis, and each one's
// neighbours, where columns change.
std::vector<std::int64_t> SampleTosses(std::int32_t N) {
  std::set<std::int64_t> tosses;
  for (std::int64_t k = 1; k <= std::min<std::int64_t>(N, 50); ++k) tosses.insert(k);
  for (std::int64_t k = std::max<std::int64_t>(1, N - 50); k <= N; ++k) tosses.insert(k);
  for (int i = 1; i < 300; ++i) {
    const std::int64_t k = 1 + static_cast<std::int64_t>(static_cast<double>(N - 1) * i / 300);
    for (std::int64_t d = -1; d <= 1; ++d) tosses.insert(std::clamp<std::int64_t>(k + d, 1, N));
  }
  for (std::int64_t p = 1; p <= N; p *= 10) tosses.insert(p);
  return {tosses.begin(), tosses.end()};
}

class SqueezedScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(SqueezedScale, TossesLieInOrderFromTenToTheRightMarginWhereTheirFormulaPutsThem) {
  const ScaleCase& c = GetParam();
  const TossScale scale = Make(c);
  ASSERT_TRUE(scale.Squeezed());
  EXPECT_EQ(scale.Tosses(), c.N);
  EXPECT_EQ(scale.Width(), c.width);
  EXPECT_EQ(scale.X(1), 10);
  EXPECT_EQ(scale.X(c.N), c.N == 1 ? 10 : c.width - TossScale::kEndMargin);
  std::int64_t previous = 0;
  for (const std::int64_t k : SampleTosses(c.N)) {
    SCOPED_TRACE(k);
    const std::int64_t x = scale.X(k);
    EXPECT_GE(x, previous);
    previous = x;
    const double expected = ExpectedX(c, k);
    if (c.axis == TossAxis::Linear) {
      // In integers: 10 + ⌊(k − 1)·(W − 20) / (N − 1)⌋.
      const std::int64_t exact =
          c.N == 1 ? 10 : 10 + static_cast<std::int64_t>(__int128{k - 1} * (c.width - 20) / (c.N - 1));
      EXPECT_EQ(x, exact);
    } else {
      EXPECT_NEAR(static_cast<double>(x), std::floor(expected), 1.0);
    }
    EXPECT_NEAR(scale.XAt(static_cast<double>(k)), expected, 1e-6 * std::max(1.0, expected));
    EXPECT_NEAR(scale.TossAt(scale.XAt(static_cast<double>(k))), static_cast<double>(k), 1e-6 * k);
  }
}

TEST_P(SqueezedScale, EachColumnHoldsExactlyTheTossesThatLieOnIt) {
  const ScaleCase& c = GetParam();
  const TossScale scale = Make(c);
  std::set<std::int64_t> columns{0, 9, 10, 11, c.width - 11, c.width - 10, c.width - 9, c.width, -5};
  for (const std::int64_t k : SampleTosses(c.N)) {
    for (std::int64_t d = -1; d <= 1; ++d) columns.insert(scale.X(k) + d);
  }
  for (const std::int64_t column : columns) {
    SCOPED_TRACE(column);
    const TossRange at = scale.TossesAt(column);
    const std::int64_t next = scale.FirstTossFrom(column);
    if (at.Empty()) {
      // Between two tosses (or outside the axis): the next toss lies further right.
      if (next <= c.N) {
        EXPECT_GT(scale.X(next), column);
      }
    } else {
      EXPECT_EQ(at.first, next);
      EXPECT_EQ(scale.X(at.first), column);
      EXPECT_EQ(scale.X(at.last), column);
      EXPECT_EQ(scale.FirstTossFrom(column + 1), at.last + 1);
      if (at.last < c.N) {
        EXPECT_GT(scale.X(at.last + 1), column);
      }
    }
    if (next > 1 && next <= c.N + 1) {
      EXPECT_LT(scale.X(next - 1), column);
    }
  }
}

TEST_P(SqueezedScale, ARangeOfColumnsHoldsTheTossesOfItsColumnsTogether) {
  const ScaleCase& c = GetParam();
  const TossScale scale = Make(c);
  for (const std::int64_t left : {std::int64_t{-100}, std::int64_t{0}, std::int64_t{10}, std::int64_t{37},
                                  c.width / 2, c.width - 40}) {
    const std::int64_t right = left + 30;
    SCOPED_TRACE(left);
    TossRange together{};
    for (std::int64_t column = left; column < right; ++column) {
      const TossRange at = scale.TossesAt(column);
      if (at.Empty()) continue;
      if (together.Empty()) {
        together = at;
      } else {
        EXPECT_EQ(at.first, together.last + 1);  // no toss skipped nor counted twice
      }
      together.last = at.last;
    }
    EXPECT_EQ(scale.TossesIn(left, right), together);
  }
  EXPECT_TRUE(scale.TossesIn(c.width, c.width + 1000).Empty());
  EXPECT_TRUE(scale.TossesIn(0, 10).Empty());
  EXPECT_EQ(scale.TossesIn(-1000, c.width + 1000), (TossRange{1, c.N}));
}

// From a hundred pixels to 10 pixels a toss (the widest zoom, 10·N + 10), for one toss, two,
// a hundred, ten million and the largest run.
std::vector<ScaleCase> Cases() {
  std::vector<ScaleCase> cases;
  for (const TossAxis axis : {TossAxis::Linear, TossAxis::Logarithmic}) {
    for (const std::int32_t N : {1, 2, 100, 10'000'000, kLongestRun}) {
      for (const std::int64_t width : {std::int64_t{100}, std::int64_t{800}, std::int64_t{1900},
                                       std::int64_t{10} * N + 10, std::int64_t{3} * N + 7}) {
        if (width < 20) continue;
        cases.push_back({axis, N, width});
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AxesCountsAndWidths, SqueezedScale, testing::ValuesIn(Cases()));

TEST(TossScale, AtTenPixelsATossEveryTossHasItsOwnColumnTenPixelsApart) {
  for (const std::int32_t N : {2, 100, 10'000'000, kLongestRun}) {
    const TossScale scale = TossScale::Linear(N, std::int64_t{10} * N + 10);
    for (const std::int64_t k : SampleTosses(N)) {
      EXPECT_EQ(scale.X(k), 10 * k) << N << " " << k;
      EXPECT_EQ(scale.TossesAt(10 * k), (TossRange{static_cast<std::int32_t>(k), static_cast<std::int32_t>(k)}));
      EXPECT_TRUE(scale.TossesAt(10 * k + 5).Empty());
    }
  }
}

TEST(TossScale, TheLogarithmicAxisGivesEachTenfoldTheSameWidth) {
  // 1, 10, 100 … 10^8 over 8.73 tenfolds of a 1,900-pixel chart after the largest run.
  const TossScale scale = TossScale::Logarithmic(kLongestRun, 1900);
  const double decade = 1880 / std::log10(static_cast<double>(kLongestRun));
  for (std::int64_t p = 1, e = 0; p <= 100'000'000; p *= 10, ++e) {
    EXPECT_NEAR(static_cast<double>(scale.X(p)), 10 + decade * static_cast<double>(e), 1.0) << p;
  }
  // Its first tosses are far apart, with columns between them that hold none.
  EXPECT_TRUE(scale.TossesAt(11).Empty());
  EXPECT_EQ(scale.TossesAt(scale.X(2)), (TossRange{2, 2}));
  // Its last column holds the last toss alone (a toss on it would lie exactly at N), the one
  // before millions of tosses.
  EXPECT_EQ(scale.TossesAt(1890), (TossRange{kLongestRun, kLongestRun}));
  const TossRange before = scale.TossesAt(1889);
  EXPECT_EQ(before.last, kLongestRun - 1);
  EXPECT_GT(before.last - before.first, 1'000'000);
}

TEST(TossScale, TheRealSizeLaysTossKAtTenKWithNothingBetween) {
  const TossScale scale = TossScale::RealSize();
  EXPECT_FALSE(scale.Squeezed());
  EXPECT_EQ(scale.X(1), 10);
  EXPECT_EQ(scale.X(kLongestRun), std::int64_t{10} * kLongestRun);
  EXPECT_EQ(scale.TossesAt(600), (TossRange{60, 60}));
  EXPECT_TRUE(scale.TossesAt(605).Empty());
  EXPECT_TRUE(scale.TossesAt(5).Empty());
  EXPECT_EQ(scale.TossesIn(95, 131), (TossRange{10, 13}));
  EXPECT_DOUBLE_EQ(scale.TossAt(605), 60.5);
  EXPECT_DOUBLE_EQ(scale.XAt(60.5), 605);
}

TEST(TossScale, ACountBelowOneOrAWidthTooSmallStillMakesAnAxisOfOneToss) {
  const TossScale none = TossScale::Linear(0, 5);
  EXPECT_EQ(none.Tosses(), 1);
  EXPECT_EQ(none.Width(), 20);
  EXPECT_EQ(none.X(1), 10);
  EXPECT_EQ(none.TossesAt(10), (TossRange{1, 1}));
  // A thousand tosses in 20 pixels all lie on column 10.
  const TossScale crushed = TossScale::Logarithmic(1000, 20);
  EXPECT_EQ(crushed.TossesAt(10), (TossRange{1, 1000}));
}

}  // namespace
