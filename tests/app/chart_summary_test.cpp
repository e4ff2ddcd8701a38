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
