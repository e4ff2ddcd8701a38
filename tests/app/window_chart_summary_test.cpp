// The chart says what it shows: its accessible description after a run, and the reading of the
// toss under the pointer.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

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

  QLabel& Hint() { return static_cast<QLabel&>(platform::qt::test_hook::Hint(*window->BoiteDessin)); }

  // The hint the chart shows for the pointer resting at (x, y), empty when none shows.
  std::string HintAt(int x, int y) {
    QHelpEvent event(QEvent::ToolTip, QPoint(x, y), Chart().mapToGlobal(QPoint(x, y)));
    QCoreApplication::sendEvent(&Chart(), &event);
    return ShownHint();
  }
  std::string ShownHint() { return Hint().isVisible() ? Hint().text().toStdString() : std::string(); }
  // Whether a hint shown goes away (at once, or after a short while) with the pointer resting
  // at (x, y).
  bool HintGoesAwayAt(int x, int y) {
    HintAt(x, y);
    return QTest::qWaitFor([this] { return !Hint().isVisible(); }, 2000);
  }

  // The window's view, where the controls are seen, on the screen.
  QRect View() {
    QWidget& viewport = *ScrollArea(*window).viewport();
    return {viewport.mapToGlobal(QPoint()), viewport.size()};
  }

  // Rests the pointer inside each corner of the chart's part in view (left of the first toss
  // it has no reading), and checks that the hint shows there whole inside the window's view,
  // the pointer uncovered.
  void ExpectWholeHintsAtTheChartsCorners() {
    const QRect part = Chart().rect();
    for (const QPoint at : {QPoint(part.left() + 12, part.top() + 2), QPoint(part.right() - 2, part.top() + 2),
                            QPoint(part.left() + 12, part.bottom() - 2), QPoint(part.right() - 2, part.bottom() - 2)}) {
      SCOPED_TRACE(testing::Message() << "at " << at.x() << ", " << at.y());
      ASSERT_NE(HintAt(at.x(), at.y()), "");
      const QRect hint = Hint().geometry();  // a tooltip window has no frame of its own
      EXPECT_TRUE(View().contains(hint)) << "hint " << hint.x() << ", " << hint.y() << ", " << hint.width() << " x "
                                         << hint.height() << " in a view at " << View().x() << ", " << View().y() << " of " << View().width() << " x "
                                         << View().height();
      EXPECT_FALSE(hint.contains(Chart().mapToGlobal(at)));
    }
  }
};

// The rows of an image that hold a pixel darker than mid-grey: how high its text is drawn.
int InkHeight(const QImage& image) {
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        top = std::min(top, y);
        bottom = y;
        break;
      }
    }
  }
  return bottom - top + 1;
}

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
  EXPECT_EQ(ShownHint(), chart::TossReading(window->runState, 25));
  QTest::mouseRelease(&Chart(), Qt::LeftButton, {}, QPoint(253, 400));
  // The pointer leaving the chart takes the hint away.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&Chart(), &leave);
  EXPECT_EQ(ShownHint(), "");
}

// Readable on a projector: the hint's text is drawn at least as high as the window's font
// draws it.
TEST_F(ChartSummaryTest, TheHintIsDrawnInTheWindowsFont) {
  Run("100");
  const std::string text = HintAt(600, 300);
  ASSERT_NE(text, "");
  const QFont font = Window(*window).font();
  EXPECT_GE(QFontInfo(Hint().font()).pixelSize(), QFontInfo(font).pixelSize());
  const QString reading = QString::fromStdString(text);
  QImage inWindowFont(QFontMetrics(font).boundingRect(reading).size() + QSize(8, 8), QImage::Format_RGB32);
  inWindowFont.fill(Qt::white);
  {
    QPainter painter(&inWindowFont);
    painter.setFont(font);
    painter.drawText(4, 4 + QFontMetrics(font).ascent(), reading);
  }
  // The hint's own frame is left out.
  const QImage shown = Hint().grab().toImage().copy(Hint().contentsRect().adjusted(1, 1, -1, -1));
  EXPECT_GE(InkHeight(shown), InkHeight(inWindowFont));
}

// At every corner of the chart in view, in the window as it opens, made small, and at the far
// right of a long run: the hint lies whole inside the window's view.
TEST_F(ChartSummaryTest, TheHintStaysWholeInsideTheWindowsView) {
  Run("100");
  {
    SCOPED_TRACE("the window as it opens");
    ExpectWholeHintsAtTheChartsCorners();
  }
  Window(*window).resize(360, 420);
  test_support::Settle();
  {
    SCOPED_TRACE("a small window");
    ExpectWholeHintsAtTheChartsCorners();
  }
  Run("10000000");
  ScrollArea(*window).horizontalScrollBar()->setValue(ScrollArea(*window).horizontalScrollBar()->maximum());
  test_support::Settle();
  {
    SCOPED_TRACE("the far right of a long run");
    ExpectWholeHintsAtTheChartsCorners();
  }
}

TEST_F(ChartSummaryTest, NoHintBeforeAnyRun) {
  EXPECT_EQ(HintAt(600, 300), "");
}

}  // namespace
