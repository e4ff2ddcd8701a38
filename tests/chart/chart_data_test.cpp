// The chart's data for a spreadsheet: which tosses get a row, and the file's text parsed back
// against an independent replay of the generator.
#include "chart/chart_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_summary.h"
#include "experiment/run_state.h"
#include "platform/runtime/number_text.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_run.h"

namespace {

using chart::DataFile;
using chart::DataRows;
using chart::kEveryTossUpTo;
using chart::kMostDataRows;
using chart::PlanDataRows;

// Every row's toss, walking the plan from the start.
std::vector<std::int32_t> Walk(const DataRows& rows) {
  std::vector<std::int32_t> tosses;
  for (std::int32_t t = rows.After(0); t != 0; t = rows.After(t)) tosses.push_back(t);
  return tosses;
}

TEST(DataRows, EveryTossUpToAMillionThenRoundTossesAndTheLastWithinTheSpreadsheetsRows) {
  struct Case {
    std::int32_t last;
    std::int32_t step;
    std::int64_t rows;
  };
  const Case cases[] = {
      {0, 1, 0},
      {1, 1, 1},
      {100, 1, 100},
      {kMostDataRows, 1, kMostDataRows},               // fits whole
      {kMostDataRows + 1, 10, 1'004'858},              // 1,000,010 … 1,048,570 by tens, then the last
      {10'000'000, 1000, 1'009'000},                   // 1,001,000 … 10,000,000 by thousands
      {10'000'001, 1000, 1'009'001},                   // and the last, not round
      {536'870'910, 100'000, 1'000'000 + 5358 + 1},    // the longest run
      {2'147'483'647, 100'000, 1'000'000 + 21'464 + 1},
  };
  for (const Case& c : cases) {
    const DataRows rows = PlanDataRows(c.last);
    EXPECT_EQ(rows.step, c.step) << c.last;
    EXPECT_EQ(rows.Count(), c.rows) << c.last;
    EXPECT_LE(rows.Count(), kMostDataRows) << c.last;
    // The step is the smallest power of ten that fits.
    if (rows.step > 1) {
      const DataRows finer{c.last, rows.step / 10};
      EXPECT_GT(finer.Count(), kMostDataRows) << c.last;
    }
    if (c.last > 20'000'000) continue;  // walked below for the shorter ones only
    const std::vector<std::int32_t> walked = Walk(rows);
    ASSERT_EQ(static_cast<std::int64_t>(walked.size()), rows.Count()) << c.last;
    if (walked.empty()) continue;
    EXPECT_EQ(walked.back(), c.last);
    for (std::size_t i = 0; i < walked.size(); ++i) {
      if (i < static_cast<std::size_t>(kEveryTossUpTo)) {
        ASSERT_EQ(walked[i], static_cast<std::int32_t>(i + 1)) << c.last;
      } else if (walked[i] != c.last) {
        ASSERT_EQ(walked[i] % rows.step, 0) << c.last << " row " << i;
        ASSERT_EQ(walked[i], walked[i - 1] + rows.step) << c.last;
      }
    }
  }
}

// The whole file's text, part by part; and how many parts.
std::string WholeText(DataFile& file, int* parts = nullptr) {
  std::string text;
  int count = 1;
  while (file.NextPart(text)) ++count;
  if (parts) *parts = count;
  return text;
}

std::vector<std::vector<std::string>> Parse(const std::string& text, char field) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without its CR LF";
    if (end == std::string::npos) break;
    std::vector<std::string> fields;
    std::stringstream line(text.substr(start, end - start));
    for (std::string f; std::getline(line, f, field);) fields.push_back(f);
    lines.push_back(std::move(fields));
    start = end + 2;
  }
  return lines;
}

constexpr std::uint32_t kSeed = 0;

// The file of a run that made `made` of `prepared` tosses, parsed back, equals the independent
// replay of the same tosses.
void ExpectFileEqualsReplay(std::int32_t prepared, std::int32_t made, const std::string& decimal, char field) {
  experiment::RunState state;
  test_support::RecordRun(state, kSeed, prepared, made);
  DataFile file(state.tosses, decimal);
  const std::string text = WholeText(file);
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  const auto lines = Parse(text.substr(3), field);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(made) + 1);
  ASSERT_EQ(lines[0].size(), 24U);
  EXPECT_EQ(lines[0][0], "Lancer");
  EXPECT_EQ(lines[0][1], "PILE pièce 1");
  EXPECT_EQ(lines[0][20], "PILE pièce 20");
  EXPECT_EQ(lines[0][21], "Borne basse (%)");
  EXPECT_EQ(lines[0][22], "Borne haute (%)");
  EXPECT_EQ(lines[0][23], "Pièces dans l'intervalle");

  const test_support::ReferenceRun reference = test_support::SimulateRun(kSeed, made);
  for (std::int32_t n = 1; n <= made; ++n) {
    const auto& row = lines[static_cast<std::size_t>(n)];
    ASSERT_EQ(row.size(), 24U) << n;
    EXPECT_EQ(row[0], std::to_string(n));
    int within = 0;
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      const std::int32_t count = reference.counts[static_cast<std::size_t>(coin)][static_cast<std::size_t>(n)];
      EXPECT_EQ(row[static_cast<std::size_t>(coin) + 1], std::to_string(count)) << "coin " << coin + 1 << ", toss " << n;
      within += std::abs(2 * count - n) <= test_support::IntervalReach(n) ? 1 : 0;
    }
    const chart::BoundTexts bounds = chart::IntervalBoundTexts(n, decimal);
    EXPECT_EQ(row[21], bounds.lower) << n;
    EXPECT_EQ(row[22], bounds.upper) << n;
    EXPECT_EQ(row[23], std::to_string(within)) << n;
  }
}

TEST(DataFile, AHundredTossRunParsedBackEqualsAnIndependentReplay) {
  ExpectFileEqualsReplay(100, 100, ",", ';');
}

TEST(DataFile, AStoppedRunsFileEndsAtItsLastTossMade) {
  ExpectFileEqualsReplay(10'000, 4'321, ",", ';');
}

TEST(DataFile, WithAPointAsDecimalSeparatorFieldsAreSeparatedByCommas) {
  ExpectFileEqualsReplay(100, 100, ".", ',');
}

TEST(DataFile, BoundsAreWrittenAsTheChartsTextsWriteThem) {
  experiment::RunState state;
  test_support::RecordRun(state, kSeed, 100, 100);
  DataFile file(state.tosses, ",");
  const auto lines = Parse(WholeText(file).substr(3), ';');
  // 50 ± 100/√n, written within 0 % and 100 %: 0 and 100 after one toss, 40 and 60 after 100.
  EXPECT_EQ(lines[1][21], "0,0");
  EXPECT_EQ(lines[1][22], "100,0");
  EXPECT_EQ(lines[100][21], "40,0");
  EXPECT_EQ(lines[100][22], "60,0");
  EXPECT_EQ(DataFile::SuggestedName(100), "intervalle-de-fluctuation-100-lancers.csv");
}

TEST(DataFile, ARunStartedWhileTheFileIsWrittenChangesNothingOfIt) {
  experiment::RunState state;
  test_support::RecordRun(state, kSeed, 10'000, 10'000);
  DataFile file(state.tosses, ",");
  std::string before;
  EXPECT_TRUE(file.NextPart(before));
  test_support::RecordRun(state, 12345, 50, 50);  // "Départ" pressed meanwhile
  std::string rest;
  while (file.NextPart(rest)) {
  }
  experiment::RunState again;
  test_support::RecordRun(again, kSeed, 10'000, 10'000);
  DataFile same(again.tosses, ",");
  EXPECT_EQ(before + rest, WholeText(same));
}

TEST(DataFile, BeforeAnyTossTheFileHoldsTheHeaderOnly) {
  experiment::RunState state;
  DataFile file(state.tosses, ",");
  const auto lines = Parse(WholeText(file).substr(3), ';');
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0][0], "Lancer");
}

// Ten million tosses: a row per toss up to a million, then every thousandth, ending at the last
// toss, within the spreadsheet's rows; a row far from the end, drawn anew from its checkpoint,
// has the counts a run stopped at that toss ends with.
TEST(DataFile, RowsOfATenMillionTossRunStopAtTheSpreadsheetsLimit) {
  constexpr std::int32_t kTosses = 10'000'000;
  experiment::RunState state;
  test_support::RecordRun(state, kSeed, kTosses, kTosses);
  DataFile file(state.tosses, ",");
  std::int64_t lines = 0;
  std::string part;
  std::string last;
  std::string wanted;
  int parts = 0;
  constexpr std::int32_t kFar = 9'999'000;
  experiment::RunState stopped;
  test_support::RecordRun(stopped, kSeed, kFar, kFar);
  wanted = platform::IntToStr(kFar);
  const experiment::PileCounts counts = experiment::CoinCountsAfter(stopped.tosses, kFar);
  for (const std::int32_t c : counts) wanted += ";" + platform::IntToStr(c);
  bool found = false;
  for (bool more = true; more;) {
    part.clear();
    more = file.NextPart(part);
    ++parts;
    std::size_t start = 0;
    for (std::size_t end; (end = part.find("\r\n", start)) != std::string::npos; start = end + 2) {
      ++lines;
      last = part.substr(start, end - start);
      if (last.rfind(wanted + ";", 0) == 0) found = true;
    }
  }
  EXPECT_EQ(lines - 1, 1'009'000);
  EXPECT_LE(lines - 1, kMostDataRows);
  EXPECT_EQ(last.substr(0, last.find(';')), "10000000");
  EXPECT_TRUE(found) << "no row of toss " << kFar << " as the stopped run counts";
  EXPECT_GT(parts, 200);  // written in parts, the events handled between them
}

}  // namespace
