/*
 * Drives TossRun against a FakeRunView that records every text read, display, bar width, pause and
 * event-loop pass, and against a RunState whose memory a FakeMemory controls. A run reads the
 * delay text, then the count text, refreshes the chart once, then for each toss shows coin 1's
 * side, the counts, bars and percentages, pauses and lets events through, and finally draws the
 * end of the run. Expected series come from SimulateRun started from the same generator state,
 * which is why the global platform::RandSeed is set to 0 before each test and compared afterwards.
 * Refused starts, by bad text, by a run already going or by series that cannot be given, must
 * leave the state snapshot, the seed and the view untouched.
 */
#include "experiment/toss_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "tests/support/fake_memory.h"
#include "tests/support/fake_run_view.h"
#include "tests/support/known_answers.h"
#include "tests/support/reference_run.h"
#include "tests/support/run_state_series.h"
#include "tests/support/state_snapshot.h"

namespace {

using experiment::Display;
using experiment::RunState;
using experiment::TossRun;
using experiment::SeriesView;
using test_support::Contents;
using test_support::FakeRunView;
using test_support::ReferenceRun;
using test_support::RoundedPercent;
using test_support::SimulateRun;
using test_support::Snapshot;
using test_support::known::EnvelopeAfter;
using test_support::known::kFirstRunEnd;

// Coin 1's side at each toss as the run showed it: 'P' when PileSide got "PILE", 'F' when
// FaceSide got "FACE".
std::string Coin1Sides(const FakeRunView& view) {
  // Each toss shows its side on one display and an empty text on the other, so this yields one
  // letter per toss shown, in order.
  std::string sides;
  for (const auto& [display, text] : view.Shows()) {
    if (display == Display::kPileSide && text == "PILE") sides += 'P';
    if (display == Display::kFaceSide && text == "FACE") sides += 'F';
  }
  return sides;
}

// Builds the same letters from the reference run's coin 1 flags, so the two strings compare toss
// by toss.
std::string Sides(const std::vector<bool>& pile) {
  std::string sides;
  for (bool p : pile) sides += p ? 'P' : 'F';
  return sides;
}

// Decimal texts of first .. last, both included, as the TossesDone display shows them.
std::vector<std::string> Numbers(int first, int last) {
  std::vector<std::string> texts;
  for (int n = first; n <= last; ++n) texts.push_back(std::to_string(n));
  return texts;
}

// The first `tosses` entries of the reference series followed by zeros up to `length`.
std::vector<std::int32_t> Truncated(const std::vector<std::int32_t>& reference, int tosses, int length) {
  // Series are indexed from 1 with entry 0 kept at 0, so index 0 is left alone and entries after
  // `tosses` stay 0.
  std::vector<std::int32_t> expected(static_cast<std::size_t>(length), 0);
  for (int n = 1; n <= tosses; ++n) expected[n] = reference[n];
  return expected;
}

// Every series equals the reference run's up to toss `tosses` and is zero after it.
void ExpectSeriesOf(RunState& state, const ReferenceRun& reference, int tosses) {
  // The length is the reference run's toss count plus one, so the reference must be simulated for
  // the count the run was prepared for, not for the tosses it made; e.g. a run of 100 stopped
  // after 7 expects 101 entries with 93 zeros.
  const int length = static_cast<int>(reference.enveloppe_haute.size());
  for (int k = 0; k < experiment::kCoins; ++k) {
    EXPECT_EQ(Contents(state.courbe[k]), Truncated(reference.courbe[k], tosses, length)) << "coin " << k + 1;
  }
  EXPECT_EQ(Contents(state.enveloppe_haute), Truncated(reference.enveloppe_haute, tosses, length));
  EXPECT_EQ(Contents(state.enveloppe_basse), Truncated(reference.enveloppe_basse, tosses, length));
}

// A window just created, the generator as the program starts, the machine's memory as the
// test chooses it, and pauses recorded by the view.
class TossRunTest : public testing::Test {
 protected:
  // Seed 0 is the generator as the program starts, which the known first-run answers assume; the
  // initial series must exist before any run reads them.
  void SetUp() override {
    platform::RandSeed = 0;
    state.alloue_courbes_initiales();
  }
  // The separator is global; without this reset the "," set by one test would change the texts of
  // every later test.
  void TearDown() override { platform::SetDecimalSeparator(""); }

  // Starts a run with these texts typed.
  void StartWith(const std::string& count, const std::string& delay = "0") {
    // Both texts are set before Perform because the run reads them itself, the delay first.
    view.SetCountText(count);
    view.SetDelayText(delay);
    run.Perform();
  }

  // Members are built in this order: state takes memory, and run takes state and view, so memory
  // must come first and run last.
  test_support::FakeMemory memory;
  RunState state{memory};
  FakeRunView view;
  TossRun run{state, view};
};

// --- Texts typed by the user --------------------------------------------------------------

TEST_F(TossRunTest, ReadsTheDelayThenTheCountOnce) {
  // The count is read only after the delay, and each exactly once.
  StartWith("3", "10");
  const auto names = view.EventNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "read delay");
  EXPECT_EQ(names[1], "read count");
  EXPECT_EQ(view.DelayReads(), 1);
  EXPECT_EQ(view.CountReads(), 1);
}

// countReads is how often the count text was read before the refusal: 0 when the delay fails,
// since it is read first, and 1 when the count itself fails.
struct BadTextCase {
  const char* name;
  const char* delay;
  const char* count;
  const char* message;
  int countReads;
};

// Lets gtest print a case by its texts when it fails.
void PrintTo(const BadTextCase& c, std::ostream* out) {
  *out << "delay \"" << c.delay << "\", count \"" << c.count << "\"";
}

class TossRunBadText : public TossRunTest, public testing::WithParamInterface<BadTextCase> {};

TEST_P(TossRunBadText, IsRefusedBeforeAnythingChanges) {
  const BadTextCase& c = GetParam();
  // A finished run of 30 gives results that the refused start must leave as they were.
  StartWith("30");  // results the refused start must keep
  const auto before = Snapshot(state);
  const std::uint32_t seed = platform::RandSeed;

  // The constructor takes the count text first, then the delay.
  FakeRunView typed(c.count, c.delay);
  TossRun refused(state, typed);
  try {
    // The error must come from the conversion and be thrown out of Perform before any toss,
    // display or pause.
    refused.Perform();
    FAIL() << "no error";
  } catch (const platform::EConvertError& error) {
    EXPECT_EQ(error.Message(), c.message);
  }
  EXPECT_EQ(typed.CountReads(), c.countReads);
  EXPECT_EQ(Snapshot(state), before);
  EXPECT_EQ(platform::RandSeed, seed);
  EXPECT_TRUE(typed.Pauses().empty());
  EXPECT_TRUE(typed.Shows().empty());
  EXPECT_TRUE(typed.PileBarWidths().empty());
  EXPECT_TRUE(typed.FaceBarWidths().empty());
  EXPECT_EQ(typed.RefreshChartCalls(), 0);
  EXPECT_EQ(typed.DrawEndOfRunCalls(), 0);

  // The refused start leaves the run free to start again.
  EXPECT_FALSE(refused.Running());
  // After a refusal the run is not left running, so a valid start on the same TossRun must go
  // through.
  typed.SetDelayText("0");
  typed.SetCountText("2");
  refused.Perform();
  EXPECT_EQ(typed.Last(Display::kTossesDone), "2");
}

// When both texts are bad the delay's text is reported, as it is read first; an empty or decimal
// count is refused like letters.
INSTANTIATE_TEST_SUITE_P(
    Texts, TossRunBadText,
    testing::Values(
        BadTextCase{"Delay", "abc", "100", "'abc' n'est pas une valeur entière correcte", 0},
        BadTextCase{"DelayAndCount", "abc", "xyz", "'abc' n'est pas une valeur entière correcte", 0},
        BadTextCase{"Count", "0", "abc", "'abc' n'est pas une valeur entière correcte", 1},
        BadTextCase{"EmptyCount", "0", "", "'' n'est pas une valeur entière correcte", 1},
        BadTextCase{"DecimalCount", "0", "12.5", "'12.5' n'est pas une valeur entière correcte", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The delay typed and the pause in milliseconds the run must make after each toss.
struct DelayCase {
  const char* name;
  const char* text;
  std::int32_t pause;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
  *out << "delay \"" << c.text << "\": " << c.pause << " ms pauses";
}

class TossRunDelay : public TossRunTest, public testing::WithParamInterface<DelayCase> {};

// Three tosses must give three pauses, each the typed delay held within 0 .. 1000 ms.
TEST_P(TossRunDelay, PausesAfterEveryTossWithinZeroToOneSecond) {
  StartWith("3", GetParam().text);
  const std::int32_t pause = GetParam().pause;
  EXPECT_EQ(view.Pauses(), (std::vector<std::int32_t>{pause, pause, pause}));
}

// 5000 and the largest int32 both give 1000; -5 and the most negative int32 give 0; 999 is kept as
// it is.
INSTANTIATE_TEST_SUITE_P(Delays, TossRunDelay,
                         testing::Values(DelayCase{"Long", "5000", 1000}, DelayCase{"Longest", "1000", 1000},
                                         DelayCase{"JustBelowLongest", "999", 999}, DelayCase{"Zero", "0", 0},
                                         DelayCase{"Negative", "-5", 0},
                                         DelayCase{"MostNegative", "-2147483648", 0},
                                         DelayCase{"Largest", "2147483647", 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- One toss after another ---------------------------------------------------------------

TEST_F(TossRunTest, WritesEachTossInOrderThenPausesThenLetsEventsThrough) {
  // SetUp leaves the generator at 0, so three tosses simulated from 0 are the tosses this run
  // makes.
  const ReferenceRun reference = SimulateRun(0, 3);
  // At the repaint the count of 3 is already stored and every series holds four zero entries, 0 ..
  // 3, before any toss is made.
  view.SetOnRefreshChart([&] {
    // The series are ready for the repaint and no toss has been made.
    EXPECT_EQ(state.nombre_lancers, 3);
    test_support::ForEachSeries(
        state, [](const SeriesView& s) { EXPECT_EQ(Contents(s), std::vector<std::int32_t>(4, 0)); });
    EXPECT_TRUE(view.Shows().empty());
  });
  // The hook receives the toss number; exactly that many pauses must precede it, so each toss
  // pauses before letting events through.
  view.SetOnProcessMessages([&](int toss) {
    EXPECT_EQ(view.Pauses().size(), static_cast<std::size_t>(toss)) << "one pause before events";
  });
  StartWith("3");

  std::vector<FakeRunView::Event> expected{{"read delay", "0"}, {"read count", "3"}, {"refresh chart", ""}};
  for (int n = 1; n <= 3; ++n) {
    const int piles = reference.piles[n];
    // coin1Pile is indexed from 0 and piles from 1, so toss n reads flag n − 1.
    if (reference.coin1Pile[n - 1]) {
      expected.push_back({"show PileSide", "PILE"});
      expected.push_back({"show FaceSide", ""});
    } else {
      expected.push_back({"show FaceSide", "FACE"});
      expected.push_back({"show PileSide", ""});
    }
    // Bars are two pixels per rounded percent; e.g. 2 piles in 3 round to 67 %, a bar of 134.
    expected.push_back({"pile bar", std::to_string(2 * RoundedPercent(piles, n))});
    expected.push_back({"face bar", std::to_string(2 * RoundedPercent(n - piles, n))});
    expected.push_back({"show PileCount", std::to_string(piles)});
    expected.push_back({"show FaceCount", std::to_string(n - piles)});
    // The percentages are checked on their own below; here only their place matters.
    for (const char* display : {"show PilePercentage", "show FacePercentage", "show PilePercentageByBar",
                                "show FacePercentageByBar"}) {
      // Placeholders, matched by the rewrite of the recorded events below.
      expected.push_back({display, "?"});
    }
    expected.push_back({"show TotalPercentage", "100"});
    expected.push_back({"show TossesDone", std::to_string(n)});
    expected.push_back({"pause", "0"});
    expected.push_back({"process messages", ""});
  }
  expected.push_back({"draw end of run", ""});

  auto events = view.Events();
  // "Percentage" also matches the ByBar displays and TotalPercentage; the total is kept as it is
  // because it must read "100".
  for (FakeRunView::Event& event : events) {
    if (event.what.find("Percentage") != std::string::npos && event.what != "show TotalPercentage")
      event.value = "?";
  }
  EXPECT_EQ(events, expected);
}

TEST_F(TossRunTest, FirstRunAfterStartFollowsTheGeneratorFromZero) {
  StartWith(std::to_string(kFirstRunEnd.tosses));
  const ReferenceRun reference = SimulateRun(0, kFirstRunEnd.tosses);

  // The first five sides from seed 0 are a known answer; the rest must match the simulated run.
  EXPECT_EQ(Coin1Sides(view).substr(0, 5), test_support::known::kFirstRunSides);
  EXPECT_EQ(Coin1Sides(view), Sides(reference.coin1Pile));
  for (int coin = 2; coin <= 20; ++coin) {
    // Coins 2 to 20 at the first toss are either 6 × 100 % = 600 or 0, as the known draws say.
    EXPECT_EQ(state.courbe[coin - 1][1], test_support::known::DrawsOneAtFirstToss(coin) ? 600 : 0)
        << "coin " << coin;
  }
  ExpectSeriesOf(state, reference, kFirstRunEnd.tosses);
  EXPECT_EQ(state.nombre_lancers, kFirstRunEnd.tosses);
  EXPECT_EQ(platform::RandSeed, reference.seedAfter);

  EXPECT_EQ(view.Last(Display::kPileCount), std::to_string(kFirstRunEnd.piles));
  EXPECT_EQ(view.Last(Display::kFaceCount), std::to_string(kFirstRunEnd.faces));
  EXPECT_EQ(view.Last(Display::kPilePercentage), std::to_string(kFirstRunEnd.pilePercentage));
  EXPECT_EQ(view.Last(Display::kPilePercentageByBar), std::to_string(kFirstRunEnd.pilePercentage));
  EXPECT_EQ(view.Last(Display::kFacePercentage), std::to_string(kFirstRunEnd.facePercentage));
  EXPECT_EQ(view.Last(Display::kFacePercentageByBar), std::to_string(kFirstRunEnd.facePercentage));
  EXPECT_EQ(view.Last(Display::kFaceSide), kFirstRunEnd.faceSide);
  EXPECT_EQ(view.Last(Display::kPileSide), kFirstRunEnd.pileSide);
  EXPECT_EQ(view.Last(Display::kTossesDone), std::to_string(kFirstRunEnd.tosses));
  EXPECT_EQ(view.PileBarWidths().back(), kFirstRunEnd.pileBar);
  EXPECT_EQ(view.FaceBarWidths().back(), kFirstRunEnd.faceBar);

  // Every toss from 1 to 100 is shown, and the ByBar texts repeat the percentage texts.
  EXPECT_EQ(view.ShownOn(Display::kTossesDone), Numbers(1, 100));
  EXPECT_EQ(view.ShownOn(Display::kTotalPercentage), std::vector<std::string>(100, "100"));
  EXPECT_EQ(view.ShownOn(Display::kPilePercentageByBar), view.ShownOn(Display::kPilePercentage));
  EXPECT_EQ(view.ShownOn(Display::kFacePercentageByBar), view.ShownOn(Display::kFacePercentage));
  std::vector<std::string> piles, faces;
  std::vector<int> pileBars, faceBars;
  for (int n = 1; n <= 100; ++n) {
    piles.push_back(std::to_string(reference.piles[n]));
    faces.push_back(std::to_string(n - reference.piles[n]));
    pileBars.push_back(static_cast<int>(2 * RoundedPercent(reference.piles[n], n)));
    faceBars.push_back(static_cast<int>(2 * RoundedPercent(n - reference.piles[n], n)));
  }
  EXPECT_EQ(view.ShownOn(Display::kPileCount), piles);
  EXPECT_EQ(view.ShownOn(Display::kFaceCount), faces);
  EXPECT_EQ(view.PileBarWidths(), pileBars);
  EXPECT_EQ(view.FaceBarWidths(), faceBars);

  // One repaint, one pass and one pause per toss, and one end drawing per run.
  EXPECT_EQ(view.RefreshChartCalls(), 1);
  EXPECT_EQ(view.ProcessMessagesCalls(), 100);
  EXPECT_EQ(view.DrawEndOfRunCalls(), 1);
  EXPECT_EQ(view.Pauses().size(), 100u);
  EXPECT_FALSE(run.Running());
}

TEST_F(TossRunTest, SecondRunContinuesTheGenerator) {
  // The first run of the known length leaves the generator where the second must start.
  StartWith(std::to_string(kFirstRunEnd.tosses));
  // A second view on the same state: the series are replaced, and the generator goes on rather
  // than restarting at 0.
  FakeRunView secondView("100", "0");
  TossRun second(state, secondView);
  second.Perform();

  EXPECT_EQ(Coin1Sides(secondView).substr(0, 5), test_support::known::kSecondRunSides);
  ExpectSeriesOf(state, SimulateRun(SimulateRun(0, kFirstRunEnd.tosses).seedAfter, 100), 100);
}

TEST_F(TossRunTest, LongRunStoresTheIntervalOfEveryToss) {
  // A run long enough to reach every toss count listed in the envelope table.
  StartWith("40000");
  for (const test_support::known::Envelope& e : test_support::known::kEnvelopes) {
    EXPECT_EQ(state.enveloppe_haute[e.n], e.upperEntry) << e.n;
    EXPECT_EQ(state.enveloppe_basse[e.n], e.lowerEntry) << e.n;
  }
  ExpectSeriesOf(state, SimulateRun(0, 40000), 40000);
  EXPECT_EQ(view.Last(Display::kTossesDone), "40000");
}

TEST_F(TossRunTest, ZeroTossesShowsNothingButStillDrawsTheEnd) {
  // No toss is made, so the generator stays at 0 and each series keeps only entry 0; the chart is
  // still refreshed and the end still drawn.
  StartWith("0");
  EXPECT_TRUE(view.Shows().empty());
  EXPECT_TRUE(view.PileBarWidths().empty());
  EXPECT_EQ(view.RefreshChartCalls(), 1);
  EXPECT_EQ(view.ProcessMessagesCalls(), 0);
  EXPECT_EQ(view.DrawEndOfRunCalls(), 1);
  EXPECT_TRUE(view.Pauses().empty());
  EXPECT_EQ(platform::RandSeed, 0u);
  test_support::ForEachSeries(
      state, [](const SeriesView& s) { EXPECT_EQ(Contents(s), std::vector<std::int32_t>{0}); });
}

TEST_F(TossRunTest, OneToss) {
  // From seed 0 coin 1's first toss is a pile: 100 %, entry 600, pile bar 200 and face bar 0.
  StartWith("1");
  EXPECT_EQ(Contents(state.enveloppe_haute), (std::vector<std::int32_t>{0, EnvelopeAfter(1).upperEntry}));
  EXPECT_EQ(Contents(state.enveloppe_basse), (std::vector<std::int32_t>{0, EnvelopeAfter(1).lowerEntry}));
  EXPECT_EQ(Contents(state.courbe[0]), (std::vector<std::int32_t>{0, 600}));  // PILE
  EXPECT_EQ(view.Last(Display::kPileSide), "PILE");
  EXPECT_EQ(view.Last(Display::kFaceSide), "");
  EXPECT_EQ(view.Last(Display::kPilePercentage), "100");
  EXPECT_EQ(view.Last(Display::kFacePercentage), "0");
  EXPECT_EQ(view.PileBarWidths(), std::vector<int>{200});
  EXPECT_EQ(view.FaceBarWidths(), std::vector<int>{0});
  EXPECT_EQ(view.Last(Display::kTotalPercentage), "100");
  EXPECT_EQ(view.Last(Display::kTossesDone), "1");
}

TEST_F(TossRunTest, PercentagesUseTheRegionalDecimalSeparator) {
  // Pile, face, pile gives 1/1, 1/2 and 2/3, so the third percentage shows the comma and fifteen
  // digits.
  platform::SetDecimalSeparator(",");
  StartWith("3");  // coin 1: PILE, FACE, PILE
  EXPECT_EQ(view.ShownOn(Display::kPilePercentage),
            (std::vector<std::string>{"100", "50", "66,6666666666667"}));
  EXPECT_EQ(view.ShownOn(Display::kFacePercentage), (std::vector<std::string>{"0", "50", "33,3333333333333"}));
  EXPECT_EQ(view.ShownOn(Display::kTotalPercentage), (std::vector<std::string>{"100", "100", "100"}));
}

// --- Events let through between tosses ----------------------------------------------------

class TossRunStop : public TossRunTest, public testing::WithParamInterface<int> {};

TEST_P(TossRunStop, EndsAfterTheTossInProgressAndDrawsTheEnd) {
  const int k = GetParam();
  // Stop is asked during the pass after toss k, so the run must end with k tosses made and the end
  // drawn once.
  view.SetOnProcessMessages([&](int toss) {
    if (toss == k) run.RequestStop();
  });
  StartWith("100");

  EXPECT_EQ(view.Last(Display::kTossesDone), std::to_string(k));
  EXPECT_EQ(view.ProcessMessagesCalls(), k);
  EXPECT_EQ(view.Pauses().size(), static_cast<std::size_t>(k));
  ExpectSeriesOf(state, SimulateRun(0, 100), k);
  EXPECT_EQ(view.DrawEndOfRunCalls(), 1);
  EXPECT_FALSE(run.Running());
}

// Stopping after the 100th toss is indistinguishable from finishing.
INSTANTIATE_TEST_SUITE_P(AfterToss, TossRunStop, testing::Values(1, 7, 99, 100));

// At delay 0 the tosses between two passes of the event loop are made together: every pass
// sees the displays of the latest toss, "Stop" ends the run at the pass that sees it, and the
// series are those of tosses made one by one.
class TossRunTogether : public TossRunTest, public testing::WithParamInterface<int> {};

TEST_P(TossRunTogether, ShowsTheLatestTossAtEveryPass) {
  const int together = GetParam();
  // The view lets this many tosses go between two passes at delay 0; e.g. 7 gives passes at 7, 14,
  // … 98 and a last one at 100, while 4096 gives a single pass at 100.
  view.SetTossesBetweenPasses(together);
  std::vector<std::string> seenAtPasses;
  view.SetOnProcessMessages([&](int) { seenAtPasses.push_back(view.Last(Display::kTossesDone).value_or("")); });
  StartWith("100");

  std::vector<std::string> expected;
  // Multiples of `together` below 100, then 100 for the final partial group.
  for (int n = together; n < 100; n += together) expected.push_back(std::to_string(n));
  expected.push_back("100");
  EXPECT_EQ(seenAtPasses, expected);
  EXPECT_EQ(view.ShownOn(Display::kTossesDone), expected);
  EXPECT_EQ(view.Last(Display::kPileCount), std::to_string(kFirstRunEnd.piles));
  EXPECT_EQ(view.Last(Display::kPilePercentage), std::to_string(kFirstRunEnd.pilePercentage));
  EXPECT_EQ(view.Last(Display::kFaceSide), kFirstRunEnd.faceSide);
  EXPECT_EQ(view.PileBarWidths().back(), kFirstRunEnd.pileBar);
  EXPECT_EQ(view.FaceBarWidths().back(), kFirstRunEnd.faceBar);
  ExpectSeriesOf(state, SimulateRun(0, 100), 100);
}

TEST_P(TossRunTogether, StopsAtThePassThatSeesStop) {
  const int together = GetParam();
  view.SetTossesBetweenPasses(together);
  view.SetOnProcessMessages([&](int pass) {
    if (pass == 2) run.RequestStop();
  });
  StartWith("100");
  // Stop asked at pass 2 ends the run after two groups: 14 tosses for 7, and 100 when the groups
  // reach past the run, as with 50, 100 or 4096.
  const int made = std::min(2 * together, 100);
  EXPECT_EQ(view.Last(Display::kTossesDone), std::to_string(made));
  ExpectSeriesOf(state, SimulateRun(0, 100), made);
}

INSTANTIATE_TEST_SUITE_P(Tosses, TossRunTogether, testing::Values(7, 50, 100, 4096));

// Coin 1's displays are set only for the passes that show a frame, and once more when the run
// ends between two frames: whatever the frames, the finished run shows its last toss.
struct RareFrames {
  // Passes are counted from 1, so pass p shows a frame when p is a multiple of everyPass.
  int everyPass;  // a frame every so many passes; 0: none during the run
  std::vector<std::string> shownTosses;
};

std::ostream& operator<<(std::ostream& out, const RareFrames& c) {
  return out << "a frame every " << c.everyPass << " passes";
}

class TossRunRareFrames : public TossRunTest, public testing::WithParamInterface<RareFrames> {};

TEST_P(TossRunRareFrames, ShowsTheTossOfEachFrameThenTheLast) {
  const RareFrames& c = GetParam();
  // Groups of 7 make 15 passes for 100 tosses: fourteen full groups up to 98, then the last 2.
  view.SetTossesBetweenPasses(7);
  view.SetFrames([&](int pass) { return c.everyPass > 0 && pass % c.everyPass == 0; });
  StartWith("100");

  EXPECT_EQ(view.ShownOn(Display::kTossesDone), c.shownTosses);
  EXPECT_EQ(view.ProcessMessagesCalls(), 15);
  EXPECT_EQ(view.Last(Display::kPileCount), std::to_string(kFirstRunEnd.piles));
  EXPECT_EQ(view.Last(Display::kPilePercentage), std::to_string(kFirstRunEnd.pilePercentage));
  EXPECT_EQ(view.Last(Display::kFaceSide), kFirstRunEnd.faceSide);
  EXPECT_EQ(view.PileBarWidths().back(), kFirstRunEnd.pileBar);
  EXPECT_EQ(view.FaceBarWidths().back(), kFirstRunEnd.faceBar);
  EXPECT_EQ(view.PileBarWidths().size(), c.shownTosses.size());
  ExpectSeriesOf(state, SimulateRun(0, 100), 100);
}

// Every third pass shows tosses 21, 42, 63, 84 and pass 15 shows 100; every fourth shows 28, 56,
// 84, then 100 once more at the end; with no frames only the end shows 100.
INSTANTIATE_TEST_SUITE_P(Frames, TossRunRareFrames,
                         testing::Values(RareFrames{1, {"7", "14", "21", "28", "35", "42", "49", "56", "63", "70",
                                                        "77", "84", "91", "98", "100"}},
                                         RareFrames{3, {"21", "42", "63", "84", "100"}},
                                         RareFrames{4, {"28", "56", "84", "100"}},
                                         RareFrames{0, {"100"}}));

// "Stop" is seen at the next pass, frame or not, and the run then shows where it stopped.
TEST_F(TossRunTest, StopSeenBetweenFramesShowsTheTossWhereTheRunStopped) {
  view.SetTossesBetweenPasses(7);
  // No pass shows a frame, so only the display made when the run stops is recorded.
  view.SetFrames([](int) { return false; });
  view.SetOnProcessMessages([&](int pass) {
    if (pass == 2) run.RequestStop();
  });
  StartWith("100");
  // The stop at pass 2 is seen there, so 14 tosses are made and shown once.
  EXPECT_EQ(view.ProcessMessagesCalls(), 2);
  EXPECT_EQ(view.ShownOn(Display::kTossesDone), std::vector<std::string>{"14"});
  ExpectSeriesOf(state, SimulateRun(0, 100), 14);
}

// A pause lets the page paint while it lasts: every toss is shown, frame or not.
TEST_F(TossRunTest, APauseShowsEveryTossWithoutFrames) {
  // With a 1 ms delay each toss is shown even though no pass is a frame.
  view.SetFrames([](int) { return false; });
  StartWith("5", "1");
  EXPECT_EQ(view.ShownOn(Display::kTossesDone), Numbers(1, 5));
}

// A pause makes every toss a pass of its own, whatever the window would let go together.
TEST_F(TossRunTest, APauseLetsEventsThroughAfterEveryToss) {
  // With a pause, each toss gets its own pass even when the view would let 4096 go together.
  view.SetTossesBetweenPasses(4096);
  StartWith("5", "1");
  EXPECT_EQ(view.ProcessMessagesCalls(), 5);
  EXPECT_EQ(view.ShownOn(Display::kTossesDone), Numbers(1, 5));
}

TEST_F(TossRunTest, StopBeforeStartIsForgotten) {
  // Stop asked before Perform must not end the run that then starts.
  run.RequestStop();
  StartWith("100");
  EXPECT_EQ(view.Last(Display::kTossesDone), "100");
  ExpectSeriesOf(state, SimulateRun(0, 100), 100);
}

TEST_F(TossRunTest, StartDuringARunIsRefused) {
  bool tried = false;
  view.SetOnProcessMessages([&](int toss) {
    // The second start is tried once, during the pass after toss 3.
    if (toss != 3) return;
    tried = true;
    EXPECT_TRUE(run.Running());
    // New texts are typed; a refused start must not read them, so the state, the event count and
    // the seed stay as they were.
    view.SetCountText("5");
    view.SetDelayText("1000");
    const auto before = Snapshot(state);
    const std::size_t events = view.Events().size();
    const std::uint32_t seed = platform::RandSeed;
    run.Perform();
    EXPECT_EQ(Snapshot(state), before);
    EXPECT_EQ(view.Events().size(), events) << "the refused start read or showed something";
    EXPECT_EQ(platform::RandSeed, seed);
  });
  StartWith("100");

  EXPECT_TRUE(tried);
  EXPECT_EQ(view.CountReads(), 1);
  EXPECT_EQ(view.DelayReads(), 1);
  EXPECT_EQ(view.RefreshChartCalls(), 1);
  EXPECT_EQ(view.DrawEndOfRunCalls(), 1);
  // All pauses stay 0: the delay typed during the run was never read.
  EXPECT_EQ(view.Pauses(), std::vector<std::int32_t>(100, 0));
  // The counts go on from where they were: the refused start reset nothing.
  EXPECT_EQ(view.Last(Display::kTossesDone), "100");
  EXPECT_EQ(view.Last(Display::kPileCount), std::to_string(kFirstRunEnd.piles));
  ExpectSeriesOf(state, SimulateRun(0, 100), 100);
}

// A repaint stores the count it reads as the tosses count; the run follows a smaller bound
// and never goes past the series' last entry for a larger one.
struct BoundCase {
  // bound is the count written into the state at toss 10; tosses is how many the run must have
  // made when it ends.
  const char* name;
  std::int32_t bound;
  int tosses;
};

void PrintTo(const BoundCase& c, std::ostream* out) {
  *out << "bound " << c.bound << " at toss 10: " << c.tosses << " tosses";
}

class TossRunBoundChanged : public TossRunTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(TossRunBoundChanged, DuringTheRun) {
  const BoundCase& c = GetParam();
  view.SetOnProcessMessages([&](int toss) {
    // Writing the count stands for a repaint storing the count it read.
    if (toss == 10) state.nombre_lancers = c.bound;
  });
  StartWith("100");

  EXPECT_EQ(view.Last(Display::kTossesDone), std::to_string(c.tosses));
  EXPECT_EQ(view.ProcessMessagesCalls(), c.tosses);
  EXPECT_EQ(view.DrawEndOfRunCalls(), 1);
  ExpectSeriesOf(state, SimulateRun(0, 100), c.tosses);  // lengths 101 included
}

// 40 stops at 40; 5 and -1, already passed, stop at 10; 1000 and the largest int32 stop at 100,
// the series' last entry.
INSTANTIATE_TEST_SUITE_P(Bounds, TossRunBoundChanged,
                         testing::Values(BoundCase{"Smaller", 40, 40}, BoundCase{"BelowTossesDone", 5, 10},
                                         BoundCase{"Negative", -1, 10}, BoundCase{"Larger", 1000, 100},
                                         BoundCase{"Largest", std::numeric_limits<std::int32_t>::max(), 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Series that cannot be given ----------------------------------------------------------

struct RefusedRunCase {
  // available, when set, is the free memory FakeMemory reports; unset leaves memory as it is.
  const char* name;
  const char* count;
  std::optional<std::uint64_t> available;
  const char* message;
};

void PrintTo(const RefusedRunCase& c, std::ostream* out) {
  *out << "count \"" << c.count << "\"";
  if (c.available) *out << " with " << *c.available << " bytes free";
}

class TossRunRefusedSeries : public TossRunTest, public testing::WithParamInterface<RefusedRunCase> {};

TEST_P(TossRunRefusedSeries, MakesNoTossAndKeepsTheLastResults) {
  const RefusedRunCase& c = GetParam();
  // The results of a run of 30 that the refused start must keep.
  StartWith("30");
  auto expected = Snapshot(state);
  const std::uint32_t seed = platform::RandSeed;

  FakeRunView typed(c.count, "0");
  TossRun refused(state, typed);
  // Only the Memory case limits the free memory, to 64 KiB against 10,000,000 tosses.
  if (c.available) memory.SetAvailable(*c.available);
  try {
    refused.Perform();
    FAIL() << "no error";
  } catch (const platform::Exception& error) {
    EXPECT_EQ(error.Message(), c.message);
  }
  // Memory is restored before the retry, which needs only two tosses' worth.
  memory.Restore();
  // The typed count is stored even though the series are refused, so the snapshot differs only
  // there, e.g. -2 for the Range case.
  expected.nombre_lancers = std::stoi(c.count);
  EXPECT_EQ(Snapshot(state), expected);
  EXPECT_EQ(platform::RandSeed, seed);
  EXPECT_TRUE(typed.Shows().empty());
  EXPECT_EQ(typed.RefreshChartCalls(), 0);
  EXPECT_EQ(typed.ProcessMessagesCalls(), 0);
  EXPECT_EQ(typed.DrawEndOfRunCalls(), 0);
  EXPECT_TRUE(typed.Pauses().empty());

  EXPECT_FALSE(refused.Running());
  typed.SetCountText("2");
  refused.Perform();
  EXPECT_EQ(typed.Last(Display::kTossesDone), "2");
}

// -2 and 536,870,911 are refused with the range-check message whatever the memory; 10,000,000 only
// for want of memory.
INSTANTIATE_TEST_SUITE_P(
    Errors, TossRunRefusedSeries,
    testing::Values(RefusedRunCase{"Range", "-2", std::nullopt, "Erreur de vérification d'étendue"},
                    RefusedRunCase{"TooLong", "536870911", std::nullopt, "Erreur de vérification d'étendue"},
                    RefusedRunCase{"Memory", "10000000", 64 * 1024, "Mémoire insuffisante"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
