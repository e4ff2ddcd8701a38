#include "experiment/series_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "experiment/run_state.h"
#include "platform/runtime/errors.h"
#include "tests/support/fake_memory.h"
#include "tests/support/plain_spans.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_run.h"

namespace {

using experiment::RunState;
using experiment::SeriesSpans;
using experiment::SpansOver;
using experiment::TossRecord;
using test_support::PlainSpansOver;
using test_support::ReferenceRun;
using test_support::SimulateRun;

constexpr std::int32_t B = experiment::kRangeBlock;
constexpr std::int32_t K = TossRecord::kCheckpointSpacing;
constexpr std::uint32_t kSeed = 0x2545F491u;

using Range = std::pair<std::int32_t, std::int32_t>;

std::string SeriesName(std::size_t s) {
  if (s < experiment::kCoins) return "coin " + std::to_string(s + 1);
  return s == experiment::kUpperBoundSpan ? "upper bound" : "lower bound";
}

void ExpectSpansEqual(const SeriesSpans& actual, const SeriesSpans& expected, const Range& range) {
  for (std::size_t s = 0; s < actual.size(); ++s) {
    const experiment::SeriesSpan& a = actual[s];
    const experiment::SeriesSpan& e = expected[s];
    ASSERT_EQ(a, e) << SeriesName(s) << " over tosses " << range.first << " to " << range.second
                    << ": lowest " << a.lowest << " (" << e.lowest << "), highest " << a.highest << " ("
                    << e.highest << "), first " << a.first << " (" << e.first << "), last " << a.last << " ("
                    << e.last << ")";
  }
}

// Tosses at and beside the edges of blocks and checkpoint spans, up to `last`.
std::vector<std::int32_t> EdgeTosses(std::int32_t last) {
  std::vector<std::int32_t> tosses{1, 2, 3, 10, 100, last - 1, last};
  for (std::int32_t edge = B; edge < last; edge += edge < 4 * K ? B : 7 * B) {
    for (const std::int32_t n : {edge - 1, edge, edge + 1}) tosses.push_back(n);
  }
  std::erase_if(tosses, [&](std::int32_t n) { return n < 1 || n > last; });
  std::sort(tosses.begin(), tosses.end());
  return tosses;
}

// Ranges of every kind within 1 .. last: single tosses, the whole run, ranges within one
// block, ranges from an edge to an edge and across them, and random ones, short and long.
std::vector<Range> RangesWithin(std::int32_t last, std::uint32_t seed) {
  std::vector<Range> ranges{{1, last}};
  const std::vector<std::int32_t> edges = EdgeTosses(last);
  for (const std::int32_t n : edges) ranges.emplace_back(n, n);
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) ranges.emplace_back(edges[i], edges[i + 1]);
  for (std::size_t i = 0; i + 3 < edges.size(); i += 3) ranges.emplace_back(edges[i], edges[i + 3]);
  std::mt19937 random(seed);
  for (int i = 0; i < 150; ++i) {
    const std::int32_t length = 1 + static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(i < 140 ? 3 * B : last));
    const std::int32_t first = 1 + static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(last));
    ranges.emplace_back(first, std::min(last, first + length - 1));
  }
  return ranges;
}

// Columns of a view that covers tosses first .. last in `columns` columns, from left to right.
std::vector<Range> Columns(std::int32_t first, std::int32_t last, std::int32_t columns) {
  std::vector<Range> ranges;
  const std::int64_t tosses = std::int64_t{last} - first + 1;
  for (std::int32_t c = 0; c < columns; ++c) {
    const auto from = static_cast<std::int32_t>(first + tosses * c / columns);
    const auto to = static_cast<std::int32_t>(first + tosses * (c + 1) / columns - 1);
    if (from <= to) ranges.emplace_back(from, to);
  }
  return ranges;
}

void ExpectSpansAgree(const RunState& state, const ReferenceRun& reference, const std::vector<Range>& ranges) {
  for (const Range& range : ranges) {
    ExpectSpansEqual(SpansOver(state, range.first, range.second),
                     PlainSpansOver(reference, range.first, range.second), range);
    if (testing::Test::HasFatalFailure()) return;
  }
}

// A run of 100 tosses, over every range of it, and the same spans as its series read entry by
// entry.
TEST(SeriesSpans, OverEveryRangeOfAShortRun) {
  RunState state;
  test_support::RecordRun(state, kSeed, 100, 100);
  const ReferenceRun reference = SimulateRun(kSeed, 100);
  for (std::int32_t first = 1; first <= 100; ++first) {
    for (std::int32_t last = first; last <= 100; ++last) {
      ExpectSpansEqual(SpansOver(state, first, last), PlainSpansOver(reference, first, last), {first, last});
      if (HasFatalFailure()) return;
    }
  }
  for (const Range& range : std::vector<Range>{{1, 100}, {1, 1}, {9, 57}, {100, 100}}) {
    ExpectSpansEqual(SpansOver(state, range.first, range.second), PlainSpansOver(state, range.first, range.second),
                     range);
  }
}

// A run of some 300,000 tosses, over ranges of every kind and over the columns of views read
// from left to right (the whole run in 1,900 and in 800 columns, a zoom on tosses 10^4 to
// 9·10^4), then from right to left.
TEST(SeriesSpans, OverRangesAndColumnsOfALongRun) {
  constexpr std::int32_t kTosses = 300'007;
  RunState state;
  test_support::RecordRun(state, kSeed, kTosses, kTosses);
  const ReferenceRun reference = SimulateRun(kSeed, kTosses);
  ExpectSpansAgree(state, reference, RangesWithin(kTosses, 1));
  std::vector<Range> columns = Columns(1, kTosses, 1900);
  for (const Range& column : Columns(1, kTosses, 800)) columns.push_back(column);
  for (const Range& column : Columns(10'000, 90'000, 800)) columns.push_back(column);
  ExpectSpansAgree(state, reference, columns);
  std::reverse(columns.begin(), columns.end());
  ExpectSpansAgree(state, reference, columns);
  for (const Range& range : std::vector<Range>{{1, 3 * B}, {K - 5, K + 5}, {kTosses - 2000, kTosses}}) {
    ExpectSpansEqual(SpansOver(state, range.first, range.second), PlainSpansOver(state, range.first, range.second),
                     range);
  }
}

// A run stopped inside a block: what lies past its last toss reads 0, the bounds included, in
// ranges that end there, cross it or lie beyond it.
TEST(SeriesSpans, AStoppedRunsTailReadsZero) {
  constexpr std::int32_t kPrepared = 12 * B;
  constexpr std::int32_t kMade = 2 * K + 300;
  RunState state;
  test_support::RecordRun(state, kSeed, kPrepared, kMade);
  const ReferenceRun reference = SimulateRun(kSeed, kMade);
  std::vector<Range> ranges = RangesWithin(kPrepared, 2);
  for (const Range& range : std::vector<Range>{{kMade, kMade + 1}, {kMade + 1, kPrepared}, {kPrepared, kPrepared},
                                               {1, kMade + 1}, {kMade - B, kMade + B}}) {
    ranges.push_back(range);
  }
  ExpectSpansAgree(state, reference, ranges);
  for (const Range& range : std::vector<Range>{{kMade - 3, kMade + 3}, {kMade + 1, kMade + 1}}) {
    ExpectSpansEqual(SpansOver(state, range.first, range.second), PlainSpansOver(state, range.first, range.second),
                     range);
  }
}

// While the run goes on, in steps of one toss, a few, a block, more than a checkpoint span,
// the spans up to the latest toss are those of its tosses, the later ones 0; a block read
// before its last tosses were made is read whole afterwards.
TEST(SeriesSpans, WhileTheRunGoesOn) {
  constexpr std::int32_t kPrepared = 5 * K;
  const ReferenceRun whole = SimulateRun(kSeed, kPrepared);
  RunState state;
  test_support::RecordRun(state, kSeed, kPrepared, 0);
  std::int32_t done = 0;
  for (const std::int32_t step : {1, 1, 5, 90, B - 97, 1, B + 10, 3, K + 5, 2 * B, 1, 40}) {
    done += step;
    state.tosses.TossUpTo(done);
    const ReferenceRun reference = SimulateRun(kSeed, done);
    const std::int32_t blockStart = (done - 1) / B * B + 1;
    std::vector<Range> ranges{{1, done},         {done, done},     {blockStart, done}, {blockStart, kPrepared},
                              {done, done + 1}, {1, kPrepared},   {std::max(1, done - 2 * B), done}};
    ExpectSpansAgree(state, reference, ranges);
    if (HasFatalFailure()) return;
  }
  state.tosses.TossUpTo(kPrepared);
  ExpectSpansAgree(state, whole, RangesWithin(kPrepared, 3));
}

// A second run forgets the first: its spans are its own tosses', from where the first left
// the generator, even over a block the first one's view had drawn anew.
TEST(SeriesSpans, ASecondRunReadsItsOwnTosses) {
  RunState state;
  test_support::RecordRun(state, kSeed, 3 * K, 3 * K);
  const ReferenceRun first = SimulateRun(kSeed, 3 * K);
  ExpectSpansAgree(state, first, {{10, 20}, {B + 5, B + 9}});
  state.prepare_series(2 * K + 77);
  state.tosses.TossUpTo(2 * K + 77);
  const ReferenceRun second = SimulateRun(first.seedAfter, 2 * K + 77);
  ExpectSpansAgree(state, second, {{B + 5, B + 9}});
  ExpectSpansAgree(state, second, RangesWithin(2 * K + 77, 4));
}

// A run refused for want of memory, by the estimate or by the heap, leaves the last run's
// spans as they were.
TEST(SeriesSpans, ARefusedRunKeepsTheLastRunsSpans) {
  constexpr std::int32_t kMade = 3 * K + 10;
  test_support::FakeMemory memory;
  RunState state(memory);
  test_support::RecordRun(state, kSeed, kMade, kMade);
  const ReferenceRun reference = SimulateRun(kSeed, kMade);
  memory.SetAvailable(64 * 1024);
  EXPECT_THROW(state.prepare_series(10'000'000), platform::EOutOfMemory);
  memory.Restore();
  memory.FailAfter(0);
  EXPECT_THROW(state.prepare_series(10'000'000), platform::EOutOfMemory);
  state.nombre_lancers = kMade;
  ExpectSpansAgree(state, reference, RangesWithin(kMade, 7));
}

// A record that grows while it holds tosses, then makes more, and a copy of it that does not
// see a later run, answer as the tosses they hold.
TEST(SeriesSpans, AGrownRecordAndACopyKeepTheirTosses) {
  constexpr std::int32_t kPrepared = 6 * K;
  constexpr std::int32_t kFirstPart = 2 * K + 500;
  RunState state;
  test_support::RecordRun(state, kSeed, kPrepared, kFirstPart);
  state.tosses.Reserve(1'000'000);
  state.tosses.TossUpTo(kPrepared);
  const ReferenceRun reference = SimulateRun(kSeed, kPrepared);
  ExpectSpansAgree(state, reference, RangesWithin(kPrepared, 5));

  TossRecord copy;
  copy.CopyFrom(state.tosses);
  state.prepare_series(kPrepared);
  state.tosses.TossUpTo(kPrepared);
  for (const Range& range : RangesWithin(kPrepared, 6)) {
    const experiment::PercentSpans spans = copy.SpansOf(range.first, range.second);
    const SeriesSpans expected = PlainSpansOver(reference, range.first, range.second);
    for (std::size_t k = 0; k < spans.size(); ++k) {
      const experiment::SeriesSpan read{6 * spans[k].lowest, 6 * spans[k].highest, 6 * spans[k].first,
                                        6 * spans[k].last};
      ASSERT_EQ(read, expected[k]) << SeriesName(k) << " over " << range.first << " to " << range.second;
    }
  }
}

}  // namespace
