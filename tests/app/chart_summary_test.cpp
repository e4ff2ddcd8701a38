// The chart says what it shows: its accessible description after a run, and the reading of the
// toss under the pointer.
#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>

#include "chart/chart_summary.h"
#include "tests/app/main_window_fixture.h"

namespace {

class ChartSummaryTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow();
  }

  QWidget& Chart() { return Widget(*window->BoiteDessin); }

  std::string Description() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Chart());
    return accessible ? accessible->text(QAccessible::Description).toStdString() : std::string();
  }

  // The hint the chart shows for the pointer resting at (x, y), empty when none shows.
  std::string HintAt(int x, int y) {
    QHelpEvent event(QEvent::ToolTip, QPoint(x, y), Chart().mapToGlobal(QPoint(x, y)));
    QCoreApplication::sendEvent(&Chart(), &event);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  }
  // Whether a hint shown goes away (after a short while, as Qt hides it) with the pointer
  // resting at (x, y).
  bool HintGoesAwayAt(int x, int y) {
    HintAt(x, y);
    return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
  }
};

TEST_F(ChartSummaryTest, BeforeAnyRunTheDescriptionSaysNoTossIsMade) {
  EXPECT_EQ(Description(), "Aucun lancer n'a encore été fait.");
}

// The description's change event, which tells assistive technologies, needs an accessibility
// backend: the end-to-end test reads the description on the accessibility bus.
TEST_F(ChartSummaryTest, ARunsEndGivesTheSummaryWithTheUsersSeparator) {
  Run("100");
  const std::string separator = platform::DecimalSeparator();
  const std::string summary = Description();
  EXPECT_EQ(summary, chart::ChartSummary(window->runState));
  EXPECT_EQ(summary.rfind("Après 100 lancers : ", 0), 0u) << summary;
  EXPECT_NE(summary.find("[40" + separator + "0 % ; 60" + separator + "0 %]. Pièce 1 : 54" + separator +
                         "0 % de PILE."),
            std::string::npos)
      << summary;
  // A run of no toss.
  Run("0");
  EXPECT_EQ(Description(), "Aucun lancer n'a encore été fait.");
}

// During a run the displays change at every pass: the description says a run is under way,
// from the run's start (the last run's summary no longer holds) and after a repaint in the
// middle of it (which would describe the tosses made so far), until the run's own summary.
TEST_F(ChartSummaryTest, DuringARunTheDescriptionSaysARunIsUnderWay) {
  const std::string underWay = "Série en cours : le graphique sera décrit à la fin de la série.";
  Run("100");
  std::vector<std::string> seen;
  OnEveryToss([&](int n) {
    seen.push_back(Description());
    if (n == 300) Uncover(*window->BoiteDessin);
  });
  Run("1000", "1");
  StopWatching();
  ASSERT_GE(seen.size(), 999u);
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], underWay) << "at the pass " << i;
  EXPECT_EQ(Description().rfind("Après 1000 lancers : ", 0), 0u) << Description();
  // Stopped, the run is summed up where it stopped.
  OnEveryToss([&](int n) {
    if (n == 250) window->Button2->Click();
  });
  Run("1000", "1");
  StopWatching();
  EXPECT_EQ(Description().rfind("Après 250 lancers : ", 0), 0u) << Description();
}

TEST_F(ChartSummaryTest, TheHintReadsTheTossUnderThePointer) {
  Run("100");
  EXPECT_EQ(HintAt(600, 300), chart::TossReading(window->runState, 60));
  EXPECT_EQ(HintAt(996, 120), chart::TossReading(window->runState, 100));
  EXPECT_TRUE(HintGoesAwayAt(2, 300)) << "left of the first toss";
  // A press, by a finger or the mouse, shows it at once.
  QTest::mousePress(&Chart(), Qt::LeftButton, {}, QPoint(253, 400));
  EXPECT_EQ(QToolTip::text().toStdString(), chart::TossReading(window->runState, 25));
  QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, QPoint(253, 400));
}

TEST_F(ChartSummaryTest, NoHintBeforeAnyRun) {
  EXPECT_EQ(HintAt(600, 300), "");
}

}  // namespace
