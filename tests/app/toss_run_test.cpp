// Runs through the real window: "Départ", "Stop", the displays, the bars and the stored series.
#include <functional>
#include <map>

#include "platform/runtime/number_text.h"
#include "tests/app/main_window_fixture.h"

namespace {

// One reading of the displays, filled by Displays() in field order: the toss shown as PILE or
// FACE, the counts, the percentages, the total, then the two bar widths.
struct Seen {
  std::string pile, face, piles, faces, pilePct, facePct, total;
  int pileBar = 0, faceBar = 0;
};

class TossRunTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow();
  }

  // The aggregate initialisation follows Seen's field order, so the edit fields and labels here
  // must stay in step with it: Edit7, Edit8, Edit3, Edit5, Edit4, Edit6, Edit10, then the widths
  // of Labelp and Labelf.
  Seen Displays() const {
    TForm1& w = *window;
    return {w.Edit7->Text(), w.Edit8->Text(),  w.Edit3->Text(),   w.Edit5->Text(),  w.Edit4->Text(),
            w.Edit6->Text(), w.Edit10->Text(), w.Labelp->Width(), w.Labelf->Width()};
  }
};

TEST_F(TossRunTest, FirstRunAfterStartGivesTheKnownTosses) {
  std::map<int, Seen> seen;
  // With delay 1 a pass comes after every toss, so each toss number gets its own reading of the
  // displays.
  OnEveryToss([&](int n) { seen[n] = Displays(); });
  Run("100", "1");

  const char* sides[] = {"PILE", "FACE", "PILE", "PILE", "FACE"};
  for (int n = 1; n <= 5; ++n) {
    ASSERT_TRUE(seen.count(n)) << n;
    const bool pile = std::string(sides[n - 1]) == "PILE";
    EXPECT_EQ(seen[n].pile, pile ? "PILE" : "") << n;
    EXPECT_EQ(seen[n].face, pile ? "" : "FACE") << n;
  }
  for (const auto& [n, s] : seen) EXPECT_EQ(s.total, "100") << n;

  // Coins 3, 6, 14, 17 and 19 draw 1 at the first toss.
  for (int coin = 2; coin <= 20; ++coin) {
    const bool one = coin == 3 || coin == 6 || coin == 14 || coin == 17 || coin == 19;
    // A coin that drew 1 at toss 1 stands at 100 %, ordinate 600; one that drew 0 stands at 0.
    EXPECT_EQ(window->runState.courbe[coin - 1][1], one ? 600 : 0) << coin;
  }
  EXPECT_EQ(window->Edit3->Text(), "54");
  EXPECT_EQ(window->Edit5->Text(), "46");
  EXPECT_EQ(window->Edit4->Text(), "54");
  EXPECT_EQ(window->Edit11->Text(), "54");
  EXPECT_EQ(window->Edit6->Text(), "46");
  EXPECT_EQ(window->Edit12->Text(), "46");
  EXPECT_EQ(window->Edit8->Text(), "FACE");
  EXPECT_EQ(window->Edit7->Text(), "");
  EXPECT_EQ(window->Edit9->Text(), "100");
  EXPECT_EQ(window->Edit10->Text(), "100");
  // The bars take 2 pixels per percent and together fill 200: 54 % gives 108 and 46 % gives 92.
  EXPECT_EQ(window->Labelp->Width(), 108);
  EXPECT_EQ(window->Labelf->Width(), 92);
  EXPECT_EQ(pauses.Calls(), std::vector<std::int32_t>(100, 1));
  EXPECT_TRUE(errors.empty());
}

TEST_F(TossRunTest, TheWidgetsShowTheLastTossOnceTheRunIsOver) {
  // Within a frame, new texts and widths wait for the next frame: none may be lost.
  Run("1000");
  EXPECT_EQ(ShownText(*window->Edit9), "1000");
  EXPECT_EQ(ShownText(*window->Edit10), "100");
  EXPECT_NE(ShownText(*window->Edit7), ShownText(*window->Edit8));
  for (TEdit* edit : {window->Edit3, window->Edit4, window->Edit5, window->Edit6, window->Edit7,
                      window->Edit8, window->Edit11, window->Edit12}) {
    EXPECT_EQ(ShownText(*edit), edit->Text()) << edit->Name();
  }
  EXPECT_EQ(window->Edit11->Text(), window->Edit4->Text());
  // At delay 0 the tosses come in groups between frames, so only the state after the run is
  // checked; the counts must still add up to 1000.
  EXPECT_EQ(std::stoi(window->Edit3->Text()) + std::stoi(window->Edit5->Text()), 1000);
  EXPECT_EQ(Widget(*window->Labelp).width(), window->Labelp->Width());
  EXPECT_EQ(Widget(*window->Labelf).width() + Widget(*window->Labelp).width(), 200);
}

TEST_F(TossRunTest, SecondRunContinuesTheSequence) {
  Run("100");
  std::map<int, std::string> pile;
  OnEveryToss([&](int n) { pile[n] = window->Edit7->Text(); });
  // No seed is set between the runs, so the second run's tosses continue the generator's sequence
  // and differ from the first run's.
  Run("100");
  const char* sides[] = {"PILE", "PILE", "PILE", "FACE", "PILE"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(pile[n], std::string(sides[n - 1]) == "PILE" ? "PILE" : "") << n;
}

TEST_F(TossRunTest, IntervalEntriesFollowTheTossNumber) {
  Run("40000");
  struct Entry {
    int n, upper, lower;
  };
  // The band narrows around 300 as the toss number grows: 600 either side at toss 1, 300 at toss
  // 4, 12 at toss 1600, none left at 40000.
  const Entry entries[] = {{1, 900, -300}, {2, 726, -126},   {4, 600, 0},
                           {64, 372, 228}, {1600, 312, 288}, {40000, 300, 300}};
  for (const Entry& e : entries) {
    EXPECT_EQ(window->runState.enveloppe_haute[e.n], e.upper) << e.n;
    EXPECT_EQ(window->runState.enveloppe_basse[e.n], e.lower) << e.n;
  }
}

// Generator states, found beforehand, after which coin 1 shows the given count.
struct Exact {
  // Seed given to platform::RandSeed before the run.
  std::uint32_t state;
  const char* count;
  const char* piles;
  const char* pilePct;
  int ordinate;
  int bar;
};

// The field shows the exact percentage while the chart and the bar use it rounded half to even:
// 57.5 gives 58, so ordinate 58 × 6 = 348 and bar 58 × 2 = 116; 12.5 gives 12, so 72 and 24.
TEST_F(TossRunTest, ExactHalvesRoundToTheEvenNeighbour) {
  const Exact cases[] = {
      {12, "40", "23", "57.5", 348, 116},    // 23 in 40: exactly 57.5 %, rounded up to 58
      {46, "200", "109", "54.5", 324, 108},  // 109 in 200: exactly 54.5 %, rounded down to 54
      {144, "8", "1", "12.5", 72, 24},
      {7, "8", "3", "37.5", 228, 76},
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(c.count);
    platform::RandSeed = c.state;
    Run(c.count);
    const int n = std::stoi(c.count);
    EXPECT_EQ(window->Edit3->Text(), c.piles);
    EXPECT_EQ(window->Edit4->Text(), c.pilePct);
    EXPECT_EQ(window->runState.courbe[0][n], c.ordinate);
    EXPECT_EQ(window->Labelp->Width(), c.bar);
  }
}

TEST_F(TossRunTest, ThirdsUseTheRegionalDecimalSeparator) {
  // The separator is taken when the texts are written during the run, so putting it back
  // afterwards leaves the comma in the results.
  platform::SetDecimalSeparator(",");
  platform::RandSeed = 20;  // coin 1: one PILE in three tosses
  Run("3");
  platform::SetDecimalSeparator(".");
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
  EXPECT_TRUE(pauses.Calls().empty());
  // Only the starting entry, index 0, is in the series, since no toss was made.
  EXPECT_EQ(window->runState.courbe[0].Length(), 1);

  Run("1");
  EXPECT_EQ(window->Edit9->Text(), "1");
  EXPECT_EQ(window->Edit10->Text(), "100");
  EXPECT_EQ(window->runState.enveloppe_haute[1], 900);
  EXPECT_EQ(window->runState.enveloppe_basse[1], -300);
  // The first toss of the sequence is PILE.
  EXPECT_EQ(window->Edit4->Text(), "100");
  EXPECT_EQ(window->Edit6->Text(), "0");
  EXPECT_EQ(window->Labelp->Width(), 200);
  EXPECT_EQ(window->Labelf->Width(), 0);
}

TEST_F(TossRunTest, StopEndsTheRunBeforeTheNextTossAndTheChartIsStillDrawn) {
  OnEveryToss([&](int n) {
    if (n == 30) window->Button2->Click();
  });
  Run("200");
  EXPECT_EQ(window->Edit9->Text(), "30");
  for (const platform::Series* s :
       {&window->runState.courbe[0], &window->runState.courbe[19], &window->runState.enveloppe_haute}) {
    // Toss 30 is the last one made, so its entries are filled while every later one stays 0.
    EXPECT_NE((*s)[30], 0);
    for (int k = 31; k <= 200; ++k) ASSERT_EQ((*s)[k], 0) << k;
  }
  // The end-of-run pass sized the chart for the count typed, 10 pixels per toss.
  EXPECT_EQ(window->BoiteDessin->Width(), 2000);
}

TEST_F(TossRunTest, StopPressedBeforeDepartDoesNotShortenTheRun) {
  // A press made before Départ leaves no pending stop behind: all 50 tosses are made.
  window->Button5->Click();
  Run("50");
  EXPECT_EQ(window->Edit9->Text(), "50");
}

TEST_F(TossRunTest, DepartDuringARunIsRefusedAndTheRunGoesOn) {
  OnEveryToss([&](int n) {
    if (n == 5) {
      window->Edit1->SetText("7");
      window->Button4->Click();
      // The count is put back because the end-of-run pass reads Edit1 again (see the last test),
      // so only the refused Départ is tested here.
      window->Edit1->SetText("100");
    }
  });
  Run("100");
  EXPECT_EQ(window->Edit9->Text(), "100");
  EXPECT_EQ(window->Edit3->Text(), "54");
  // 101 entries, index 0 and 100 tosses: the refused press neither restarted nor shortened the
  // run, and 54 PILE matches the first run's.
  EXPECT_EQ(window->runState.courbe[0].Length(), 101);
}

TEST_F(TossRunTest, PauseIsTheDelayCappedAt1000AndNeverNegative) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"5000", 1000}, {"1000", 1000}, {"0", 0}, {"-5", 0}, {"$10", 16}};
  for (const auto& [delay, pause] : cases) {
    // A fresh recorder per case, so each case sees only its own three pauses.
    platform::ScopedSleepRecorder recorder;
    Run("3", delay);
    EXPECT_EQ(recorder.Calls(), std::vector<std::int32_t>(3, pause)) << delay;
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
  // The first case gets the message for "abc" although the count "xyz" is bad too: the delay is
  // read before the count. Blanks around digits are refused as well.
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
    // Still the 20 tosses of the earlier run, with 21 entries per series.
    EXPECT_EQ(window->runState.nombre_lancers, 20);
    EXPECT_EQ(window->runState.courbe[0].Length(), 21);
    EXPECT_EQ(Displays().piles, before.piles);
  }
}

TEST_F(TossRunTest, CountsOutOfRangeAreRefusedBeforeAnyToss) {
  Run("20");
  const int chartWidth = window->BoiteDessin->Width();
  const int before = window->runState.courbe[5][7];
  // 536870911 is refused while 536870910 is run elsewhere, which makes 536870910 the largest count
  // accepted.
  for (const char* count : {"-2", "2147483647", "536870911"}) {
    errors.clear();
    Run(count);
    EXPECT_EQ(errors, std::vector<std::string>{"Erreur de vérification d'étendue."}) << count;
    // The count is stored before it is refused, yet every series keeps its 21 entries from the
    // earlier run.
    EXPECT_EQ(window->runState.nombre_lancers, std::stoi(count));
    window->runState.ForEachSeries([](const platform::Series& s) { EXPECT_EQ(s.Length(), 21); });
    EXPECT_EQ(window->runState.courbe[5][7], before);
    EXPECT_EQ(window->Edit9->Text(), "20");
    // No end-of-run pass: the chart keeps its size.
    EXPECT_EQ(window->BoiteDessin->Width(), chartWidth);
  }
}

TEST_F(TossRunTest, ClosingTheWindowDuringARunLetsTheRunFinish) {
  bool visibleAfterClose = false;
  OnEveryToss([&](int n) {
    if (n == 10) window->Close();
    // One toss after Close() the window is still shown: the run keeps it open.
    if (n == 11) visibleAfterClose = window->Visible();
  });
  Run("40");
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(window->Edit9->Text(), "40");
  // The window goes away only once the 40 tosses are done.
  EXPECT_FALSE(window->Visible());
}

TEST_F(TossRunTest, AFailureAtTheEndOfARunWhoseWindowWasClosedIsShownBeforeTheWindowCloses) {
  bool openWhenShown = false;
  // The replaced error box also notes whether the window is still shown when the message comes.
  platform::Application->SetErrorBox([&](const std::string&, const std::string& text) {
    errors.push_back(text);
    openWhenShown = window->Visible();
  });
  OnEveryToss([&](int n) {
    if (n == 10) {
      window->Close();
      // Changing the count after Close() makes the end-of-run pass, which reads Edit1 again, fail.
      window->Edit1->SetText("abc");
    }
  });
  Run("40");
  EXPECT_EQ(errors, std::vector<std::string>{"'abc' n'est pas une valeur entière correcte."});
  EXPECT_TRUE(openWhenShown);
  EXPECT_FALSE(window->Visible());
}

}  // namespace
