// The running window under abuse: repeated starts and stops, the count edited while the run
// goes on with repaints forced between tosses, storage the machine cannot give, and a long
// run checked against an independent model. Run under the sanitizers too, these must leave
// no report and no lost result.
#include "tests/app/main_window_fixture.h"
#include "tests/support/reference_run.h"
#include "tests/support/run_state_series.h"
#include "tests/support/state_snapshot.h"

namespace {

class AbuseTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow();
    window->Edit2->SetText("0");
  }

  void ExpectSeriesMatch(const test_support::ReferenceRun& reference, int tosses) {
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      ASSERT_EQ(window->runState.courbe[coin].Length(), tosses + 1);
      for (int n = 1; n <= tosses; ++n)
        ASSERT_EQ(window->runState.courbe[coin][n], reference.courbe[coin][n]) << coin << "," << n;
    }
    for (int n = 1; n <= tosses; ++n) {
      ASSERT_EQ(window->runState.enveloppe_haute[n], reference.enveloppe_haute[n]) << n;
      ASSERT_EQ(window->runState.enveloppe_basse[n], reference.enveloppe_basse[n]) << n;
    }
  }
};

TEST_F(AbuseTest, StartsAndStopsPressedOverAndOverLoseNothing) {
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, 300);
  DuringTheRun([&](int n) {
    if (n % 3 == 0) window->Button1->Click();
    if (n % 5 == 0) window->Button4->Click();
  });
  Run("300", "1");
  EXPECT_EQ(window->Edit9->Text(), "300");
  ExpectSeriesMatch(reference, 300);

  // A storm of stops ends the run at the first one and the next run starts afresh.
  int stops = 0;
  DuringTheRun([&](int n) {
    if (n >= 40) {
      for (int i = 0; i < 10; ++i) window->Button2->Click();
      window->Button5->Click();
      stops += 11;
    }
  });
  Run("300", "1");
  EXPECT_EQ(window->Edit9->Text(), "40");
  EXPECT_GT(stops, 0);
  StopWatching();
  window->Button2->Click();
  Run("50");
  EXPECT_EQ(window->Edit9->Text(), "50");
  EXPECT_TRUE(errors.empty());
}

TEST_F(AbuseTest, CountEditedDuringARunWithRepaintsBetweenTosses) {
  const char* counts[] = {"5000", "20", "0", "-3", "abc", "", "150", "2147483647"};
  int next = 0;
  DuringTheRun([&](int n) {
    if (n > 0 && n % 15 == 0) {
      window->Edit1->SetText(counts[next++ % std::size(counts)]);
      Uncover(*window->BoiteDessin);
      window->BoiteDessin->Refresh();
    }
  });
  Run("200");
  StopWatching();
  // The run never wrote past its series, whatever count the repaints stored.
  test_support::ForEachSeries(window->runState,
                              [](const experiment::SeriesView& s) { EXPECT_EQ(s.Length(), 201); });
  const int done = std::stoi(window->Edit9->Text());
  EXPECT_GE(done, 15);
  EXPECT_LE(done, 200);
  for (const std::string& error : errors)
    EXPECT_NE(error.find("n'est pas une valeur entière correcte."), std::string::npos);

  window->Edit1->SetText("100");
  test_support::Settle();
  Run("100");
  EXPECT_EQ(window->Edit9->Text(), "100");
}

// A machine all but full: the few megabytes of the longest run, or the kilobytes of a long
// one, are refused, and the last run is kept.
TEST_F(AbuseTest, StorageTheMachineCannotGiveIsRefusedAndTheLastRunKept) {
  Run("100");
  const std::string piles = window->Edit3->Text();
  const int entry = window->runState.courbe[0][50];
  memory.SetAvailable(1024 * 1024);
  Run("536870910");
  memory.SetAvailable(64 * 1024);
  Run("10000000");
  memory.Restore();
  EXPECT_EQ(errors, (std::vector<std::string>{"Mémoire insuffisante.", "Mémoire insuffisante."}));
  test_support::ForEachSeries(window->runState,
                              [](const experiment::SeriesView& s) { EXPECT_EQ(s.Length(), 101); });
  EXPECT_EQ(window->runState.courbe[0][50], entry);
  EXPECT_EQ(window->Edit3->Text(), piles);

  // The program goes on.
  Run("100");
  EXPECT_EQ(window->Edit9->Text(), "100");
}

// A container whose limit is all but filled, page cache aside: short runs still go, and a
// long one is refused cleanly.
TEST_F(AbuseTest, LittleMemoryLeftStillGivesShortRuns) {
  memory.SetAvailable(1024);
  Run("100");
  EXPECT_EQ(window->Edit9->Text(), "100");
  Run("1000");
  EXPECT_EQ(window->Edit9->Text(), "1000");
  Run("100000");
  EXPECT_EQ(errors, (std::vector<std::string>{"Mémoire insuffisante."}));
  test_support::ForEachSeries(window->runState,
                              [](const experiment::SeriesView& s) { EXPECT_EQ(s.Length(), 1001); });
}

// The allocator refuses the run's storage after the estimate said yes.
TEST_F(AbuseTest, AnAllocatorThatGivesOutLosesNothingOfTheLastRun) {
  Run("1000");
  const std::string piles = window->Edit3->Text();
  auto expected = test_support::Snapshot(window->runState);
  expected.nombre_lancers = 5000;
  memory.FailAfter(0);
  Run("5000");
  memory.Restore();
  EXPECT_EQ(errors, (std::vector<std::string>{"Mémoire insuffisante."}));
  EXPECT_EQ(test_support::Snapshot(window->runState), expected);
  EXPECT_EQ(window->Edit3->Text(), piles);

  Run("5000");
  EXPECT_EQ(window->Edit9->Text(), "5000");
}

TEST_F(AbuseTest, AMillionTossesAtFullSpeedGiveTheReferenceResults) {
  constexpr int kTosses = 1'000'000;
  const test_support::ReferenceRun reference = test_support::SimulateRun(0, kTosses);
  Run(std::to_string(kTosses));

  const int piles = reference.piles[kTosses];
  EXPECT_EQ(window->Edit3->Text(), std::to_string(piles));
  EXPECT_EQ(window->Edit5->Text(), std::to_string(kTosses - piles));
  // piles ÷ 10^6 × 100 is piles ÷ 10^4: at most four decimals, written exactly.
  const auto percent = [](int count) {
    std::string text = std::to_string(count / 10000);
    if (const int rest = count % 10000) {
      std::string decimals = std::to_string(10000 + rest).substr(1);
      decimals.erase(decimals.find_last_not_of('0') + 1);
      text += "." + decimals;
    }
    return text;
  };
  EXPECT_EQ(window->Edit4->Text(), percent(piles));
  EXPECT_EQ(window->Edit6->Text(), percent(kTosses - piles));
  EXPECT_EQ(window->Edit10->Text(), "100");
  EXPECT_EQ(window->Edit9->Text(), std::to_string(kTosses));
  EXPECT_EQ(window->Labelp->Width(), 2 * test_support::RoundedPercent(piles, kTosses));
  ExpectSeriesMatch(reference, kTosses);
  EXPECT_EQ(platform::RandSeed, reference.seedAfter);
}

}  // namespace
