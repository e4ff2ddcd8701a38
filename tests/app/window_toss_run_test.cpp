// Runs through the real window: "Départ", "Stop", the displays, the bars and the stored series.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/number_text.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/known_answers.h"
#include "tests/support/run_state_series.h"

namespace {

namespace known = test_support::known;
using known::kFirstRunEnd;

// What a run leaves on screen at one moment; the defaulted == compares all nine fields, so one
// comparison tells whether any display changed.
struct Seen {
  std::string pile, face, piles, faces, pilePct, facePct, total;
  std::int64_t pileBar = 0, faceBar = 0;
  bool operator==(const Seen&) const = default;
};

// Each test runs through the shown window, so a value can be read both as the stored text and as
// what the widget displays.
class TossRunTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow();
  }

  // Fields are read in the order Seen declares them: Edit7 and Edit8 the sides, Edit3 and Edit5
  // the counts, Edit4 and Edit6 the percentages, Edit10 the total, then the widths of Labelp and
  // Labelf.
  Seen Displays() const {
    TForm1& w = *window;
    return {w.Edit7->Text(), w.Edit8->Text(),  w.Edit3->Text(),   w.Edit5->Text(),  w.Edit4->Text(),
            w.Edit6->Text(), w.Edit10->Text(), w.Labelp->Width(), w.Labelf->Width()};
  }
};

// The texts of the PILE and FACE side fields after a toss on side 'P' or 'F'.
std::pair<std::string, std::string> SideFields(char side) {
  // 'P' gives PILE in the first field and nothing in the second; any other side gives FACE in the
  // second.
  return side == 'P' ? std::pair<std::string, std::string>{"PILE", ""}
                     : std::pair<std::string, std::string>{"", "FACE"};
}

TEST_F(TossRunTest, FirstRunAfterStartGivesTheKnownTosses) {
  std::map<int, Seen> seen;
  // Called with the toss number; a later call with the same number replaces the earlier capture.
  OnEveryToss([&](int n) { seen[n] = Displays(); });
  // The second argument is the delay: with 1, each toss is followed by a pause of 1, checked at
  // the end.
  Run(std::to_string(kFirstRunEnd.tosses), "1");

  for (int n = 1; n <= static_cast<int>(known::kFirstRunSides.size()); ++n) {
    // ASSERT stops here, since seen[n] on a missing toss would insert an empty Seen and report
    // mismatches that mislead.
    ASSERT_TRUE(seen.count(n)) << n;
    const auto [pile, face] = SideFields(known::kFirstRunSides[n - 1]);
    EXPECT_EQ(seen[n].pile, pile) << n;
    EXPECT_EQ(seen[n].face, face) << n;
  }
  for (const auto& [n, s] : seen) EXPECT_EQ(s.total, "100") << n;

  // Coin 1's first toss is checked through the side fields above; for coins 2 to 20 the entry
  // after toss 1 is 600 or 0, as known::DrawsOneAtFirstToss says.
  for (int coin = 2; coin <= 20; ++coin) {
    EXPECT_EQ(window->runState.courbe[coin - 1][1], known::DrawsOneAtFirstToss(coin) ? 600 : 0) << coin;
  }
  EXPECT_EQ(window->Edit3->Text(), std::to_string(kFirstRunEnd.piles));
  EXPECT_EQ(window->Edit5->Text(), std::to_string(kFirstRunEnd.faces));
  EXPECT_EQ(window->Edit4->Text(), std::to_string(kFirstRunEnd.pilePercentage));
  EXPECT_EQ(window->Edit11->Text(), std::to_string(kFirstRunEnd.pilePercentage));
  EXPECT_EQ(window->Edit6->Text(), std::to_string(kFirstRunEnd.facePercentage));
  EXPECT_EQ(window->Edit12->Text(), std::to_string(kFirstRunEnd.facePercentage));
  EXPECT_EQ(window->Edit8->Text(), kFirstRunEnd.faceSide);
  EXPECT_EQ(window->Edit7->Text(), kFirstRunEnd.pileSide);
  EXPECT_EQ(window->Edit9->Text(), std::to_string(kFirstRunEnd.tosses));
  EXPECT_EQ(window->Edit10->Text(), "100");
  EXPECT_EQ(window->Labelp->Width(), kFirstRunEnd.pileBar);
  EXPECT_EQ(window->Labelf->Width(), kFirstRunEnd.faceBar);
  EXPECT_EQ(pauses, std::vector<std::int32_t>(kFirstRunEnd.tosses, 1));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TossRunTest, TheWidgetsShowTheLastTossOnceTheRunIsOver) {
  // Within a frame, new texts and widths wait for the next frame: none may be lost.
  Run("1000");
  // ShownText is what the widget displays and Text() what was last set; a write lost inside a
  // frame would make them differ.
  EXPECT_EQ(ShownText(*window->Edit9), "1000");
  EXPECT_EQ(ShownText(*window->Edit10), "100");
  // One side field holds its side's name and the other is empty, so the two never match.
  EXPECT_NE(ShownText(*window->Edit7), ShownText(*window->Edit8));
  for (TEdit* edit : {window->Edit3, window->Edit4, window->Edit5, window->Edit6, window->Edit7,
                      window->Edit8, window->Edit11, window->Edit12}) {
    EXPECT_EQ(ShownText(*edit), edit->Text()) << edit->Name();
  }
  EXPECT_EQ(window->Edit11->Text(), window->Edit4->Text());
  EXPECT_EQ(std::stoi(window->Edit3->Text()) + std::stoi(window->Edit5->Text()), 1000);
  EXPECT_EQ(Widget(*window->Labelp).width(), window->Labelp->Width());
  // The bars share 200 pixels: a run that is all PILE gives Labelp 200 and Labelf 0.
  EXPECT_EQ(Widget(*window->Labelf).width() + Widget(*window->Labelp).width(), 200);
}

TEST_F(TossRunTest, AFastRunWritesTheWidgetsAtMostOnceAFrame) {
  // At delay 0 a run changes the tosses done a million times a second; its field is written
  // once a display frame (16 ms), after a frame as much as before it.
  int writes = 0;
  // Counts each textChanged signal of the line edit behind Edit9, the tosses-done field.
  QObject::connect(&static_cast<QLineEdit&>(Widget(*window->Edit9)), &QLineEdit::textChanged,
                   [&writes] { ++writes; });
  const auto start = std::chrono::steady_clock::now();
  Run("300000");
  // Dividing the elapsed duration by 16 ms gives whole frames, e.g. 410 ms gives 25.
  const auto frames = (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(16);
  EXPECT_EQ(ShownText(*window->Edit9), "300000");
  // Two writes over the frame count are allowed; a write per toss would be far beyond it.
  EXPECT_LE(writes, frames + 2);
}

TEST_F(TossRunTest, SecondRunContinuesTheSequence) {
  Run(std::to_string(kFirstRunEnd.tosses));
  std::map<int, std::string> pile;
  // Hooked after the first run, so n counts the second run's tosses from 1.
  OnEveryToss([&](int n) { pile[n] = window->Edit7->Text(); });
  Run("100", "1");
  for (int n = 1; n <= static_cast<int>(known::kSecondRunSides.size()); ++n) {
    EXPECT_EQ(pile[n], SideFields(known::kSecondRunSides[n - 1]).first) << n;
  }
}

TEST_F(TossRunTest, IntervalEntriesFollowTheTossNumber) {
  Run("40000");
  for (const known::Envelope& e : known::kEnvelopes) {
    // Entry n of each interval series is its value after toss n.
    EXPECT_EQ(window->runState.enveloppe_haute[e.n], e.upperEntry) << e.n;
    EXPECT_EQ(window->runState.enveloppe_basse[e.n], e.lowerEntry) << e.n;
  }
}

TEST_F(TossRunTest, ExactHalvesRoundToTheEvenNeighbour) {
  for (const known::CoinOneCount& c : known::kExactHalves) {
    SCOPED_TRACE(testing::PrintToString(c));
    // The generator state is chosen so that coin 1 shows c.piles PILE in c.tosses, an exact half
    // that the percentage text, the series entry and the bar must each round.
    platform::RandSeed = known::FirstStateGiving(c.piles, c.tosses);
    Run(std::to_string(c.tosses));
    EXPECT_EQ(window->Edit3->Text(), std::to_string(c.piles));
    EXPECT_EQ(window->Edit4->Text(), c.shown);
    EXPECT_EQ(window->runState.courbe[0][c.tosses], c.entry);
    EXPECT_EQ(window->Labelp->Width(), c.bar);
  }
}

TEST_F(TossRunTest, ThirdsUseTheRegionalDecimalSeparator) {
  // Set before the run and put back right after it; the texts checked below were written during
  // the run and keep the comma.
  platform::SetDecimalSeparator(",");
  platform::RandSeed = known::FirstStateGiving(1, 3);
  Run("3");
  platform::SetDecimalSeparator(".");
  // One PILE in three gives 15 significant digits; two thirds end in a 7, rounded up.
  EXPECT_EQ(window->Edit4->Text(), "33,3333333333333");
  EXPECT_EQ(window->Edit11->Text(), "33,3333333333333");
  EXPECT_EQ(window->Edit6->Text(), "66,6666666666667");
  EXPECT_EQ(window->Edit12->Text(), "66,6666666666667");
  EXPECT_EQ(window->Edit10->Text(), "100");
}

TEST_F(TossRunTest, NoTossForZeroAndOneTossForOne) {
  Run("0");
  EXPECT_EQ(window->Edit9->Text(), "0");
  EXPECT_EQ(window->Edit3->Text(), "0");
  EXPECT_TRUE(pauses.empty());
  // Count 0 makes no toss: the series hold only the entry for toss 0.
  EXPECT_EQ(window->runState.courbe[0].Length(), 1);

  Run("1");
  EXPECT_EQ(window->Edit9->Text(), "1");
  EXPECT_EQ(window->Edit10->Text(), "100");
  EXPECT_EQ(window->runState.enveloppe_haute[1], known::EnvelopeAfter(1).upperEntry);
  EXPECT_EQ(window->runState.enveloppe_basse[1], known::EnvelopeAfter(1).lowerEntry);
  // The first toss of the sequence is PILE (known::kFirstRunSides).
  EXPECT_EQ(window->Edit4->Text(), "100");
  EXPECT_EQ(window->Edit6->Text(), "0");
  EXPECT_EQ(window->Labelp->Width(), 200);
  EXPECT_EQ(window->Labelf->Width(), 0);
}

TEST_F(TossRunTest, StopEndsTheRunBeforeTheNextTossAndTheChartIsStillDrawn) {
  OnEveryToss([&](int n) {
    // Clicked from inside the toss handling, as if delivered by the event pass after toss 30.
    if (n == 30) window->Button2->Click();
  });
  Run("200", "1");
  EXPECT_EQ(window->Edit9->Text(), "30");
  for (const experiment::SeriesView* s : std::initializer_list<const experiment::SeriesView*>
       {&window->runState.courbe[0], &window->runState.courbe[19], &window->runState.enveloppe_haute}) {
    EXPECT_NE((*s)[30], 0);
    // ASSERT stops at the first non-zero entry instead of reporting up to 170 of them.
    for (int k = 31; k <= 200; ++k) ASSERT_EQ((*s)[k], 0) << k;
  }
  // The end-of-run pass sized the chart for the count typed, 10 pixels per toss.
  EXPECT_EQ(window->BoiteDessin->Width(), 2000);
}

TEST_F(TossRunTest, StopPressedBeforeDepartDoesNotShortenTheRun) {
  window->Button5->Click();
  // The earlier click is not kept as a stop request: all 50 tosses are made.
  Run("50");
  EXPECT_EQ(window->Edit9->Text(), "50");
}

TEST_F(TossRunTest, DepartDuringARunIsRefusedAndTheRunGoesOn) {
  OnEveryToss([&](int n) {
    if (n == 5) {
      // The field is set back to 100 after the refused click, so what the run reads afterwards is
      // the count it started with.
      window->Edit1->SetText("7");
      window->Button4->Click();
      window->Edit1->SetText("100");
    }
  });
  Run(std::to_string(kFirstRunEnd.tosses), "1");
  EXPECT_EQ(window->Edit9->Text(), std::to_string(kFirstRunEnd.tosses));
  EXPECT_EQ(window->Edit3->Text(), std::to_string(kFirstRunEnd.piles));
  // Still 101 entries, tosses 0 to 100: the refused click did not reallocate the series for 7
  // tosses.
  EXPECT_EQ(window->runState.courbe[0].Length(), 101);
}

// A pause follows every toss; without one, the three tosses are made together before the
// one pass of the event handling, and their pause is nothing.
TEST_F(TossRunTest, PauseIsTheDelayCappedAt1000AndNeverNegative) {
  // Delays above 1000 are cut to 1000 and '$10' reads as 16; at 0 or below, the three tosses share
  // one pause of 0.
  const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
      {"5000", {1000, 1000, 1000}}, {"1000", {1000, 1000, 1000}}, {"$10", {16, 16, 16}}, {"0", {0}}, {"-5", {0}}};
  for (const auto& [delay, expected] : cases) {
    // The fixture's pauses accumulate across runs.
    pauses.clear();
    Run("3", delay);
    EXPECT_EQ(pauses, expected) << delay;
    EXPECT_EQ(window->Edit9->Text(), "3") << delay;
  }
}

struct Refused {
  const char* count;
  const char* delay;
  const char* message;
};

TEST_F(TossRunTest, BadEntriesAreReportedAndChangeNothing) {
  Run("20");
  const Seen before = Displays();
  // With both entries bad, only one message is given, and it names the delay 'abc', not the count.
  const Refused cases[] = {
      {"xyz", "abc", "'abc' n'est pas une valeur entière correcte."},
      {"abc", "1", "'abc' n'est pas une valeur entière correcte."},
      {" 12 ", "1", "' 12 ' n'est pas une valeur entière correcte."},
      {"", "1", "'' n'est pas une valeur entière correcte."},
  };
  for (const Refused& c : cases) {
    errors.clear();
    Run(c.count, c.delay);
    EXPECT_EQ(errors, std::vector<std::string>{c.message}) << c.count;
    // A refused entry leaves the stored count and the 21 entries of the 20-toss run.
    EXPECT_EQ(window->runState.nombre_lancers, 20);
    EXPECT_EQ(window->runState.courbe[0].Length(), 21);
    EXPECT_TRUE(Displays() == before) << "the displays of the last run changed";
  }
}

TEST_F(TossRunTest, CountsOutOfRangeAreRefusedBeforeAnyToss) {
  Run("20");
  const int chartWidth = window->BoiteDessin->Width();
  const int before = window->runState.courbe[5][7];
  // Each count is refused with the range error, yet nombre_lancers takes it, while the series,
  // their entries, the tosses-done text and the chart width stay as the 20-toss run left them.
  for (const char* count : {"-2", "2147483647", "536870911"}) {
    errors.clear();
    Run(count);
    EXPECT_EQ(errors, std::vector<std::string>{"Erreur de vérification d'étendue."}) << count;
    EXPECT_EQ(window->runState.nombre_lancers, std::stoi(count));
    test_support::ForEachSeries(window->runState,
                                [](const experiment::SeriesView& s) { EXPECT_EQ(s.Length(), 21); });
    EXPECT_EQ(window->runState.courbe[5][7], before);
    EXPECT_EQ(window->Edit9->Text(), "20");
    // No end-of-run pass: the chart keeps its size.
    EXPECT_EQ(window->BoiteDessin->Width(), chartWidth);
  }
}

TEST_F(TossRunTest, ClosingTheWindowDuringARunLetsTheRunFinish) {
  bool visibleAfterClose = false;
  // Close at toss 10 does not hide the window at once: it is still visible at toss 11 and hidden
  // once all 40 tosses are made.
  OnEveryToss([&](int n) {
    if (n == 10) window->Close();
    if (n == 11) visibleAfterClose = window->Visible();
  });
  Run("40", "1");
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(window->Edit9->Text(), "40");
  EXPECT_FALSE(window->Visible());
}

TEST_F(TossRunTest, AFailureAtTheEndOfARunWhoseWindowWasClosedIsShownBeforeTheWindowCloses) {
  bool openWhenShown = false;
  // Records each message and whether the window was still open when the box appeared.
  platform::Application->SetErrorBox([&](const std::string&, const std::string& text) {
    errors.push_back(text);
    openWhenShown = window->Visible();
  });
  OnEveryToss([&](int n) {
    if (n == 10) {
      window->Close();
      // The close is pending and the count turns bad, so the failure comes when the end of the run
      // reads the count again.
      window->Edit1->SetText("abc");
    }
  });
  Run("40", "1");
  EXPECT_EQ(errors, std::vector<std::string>{"'abc' n'est pas une valeur entière correcte."});
  EXPECT_TRUE(openWhenShown);
  EXPECT_FALSE(window->Visible());
}

}  // namespace
