// What the chart shows when the window repaints it: frame and grid always, the stored curves
// and red interval curves once coin 1 has shown PILE by its tenth toss.
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "chart/chart_passes.h"
#include "tests/app/main_window_fixture.h"

namespace {

using test_support::ScreenPixel;
using test_support::Settle;

const QColor kBackground(240, 240, 240);
const QColor kBlack(Qt::black);
const QColor kRed(Qt::red);

class ChartRepaintTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ShowWindow();
  }
  // The window is uncovered: the chart is drawn afresh by its paint handler.
  void Uncover() {
    platform::qt::test_hook::Uncover(*window->BoiteDessin);
    Settle();
  }
  // What the screen shows at the chart's point (x, y), which must be in view.
  QColor At(std::int64_t x, std::int64_t y) {
    const platform::TRect shown = ShownPart(*window->BoiteDessin);
    return ScreenPixel(Widget(*window->BoiteDessin),
                       {static_cast<int>(x - shown.Left), static_cast<int>(y - shown.Top)});
  }
  // Whether any pixel of the visible chart below the caption is red: one picture of the screen,
  // read at the chart's widget, which stands over the part in view.
  bool AnyRed() {
    const QImage screen = test_support::ScreenOf(Window(*window));
    const QWidget& chart = Widget(*window->BoiteDessin);
    const QRect visible = VisibleRect(*window->BoiteDessin);
    for (int y = 30; y < visible.bottom(); y += 2) {
      for (int x = visible.left(); x < visible.right(); x += 2) {
        const QPoint inWidget(x - visible.left(), y - visible.top());
        if (screen.pixelColor(chart.mapTo(&Window(*window), inWidget)) == kRed) return true;
      }
    }
    return false;
  }
};

TEST_F(ChartRepaintTest, BeforeAnyRunOnlyTheFrameAndTheGridShow) {
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(At(400, 60 * i), kBlack) << i;
  EXPECT_EQ(At(400, 61), kBackground);
  EXPECT_EQ(At(5, 200), kBlack);  // left axis
  EXPECT_FALSE(AnyRed());
}

TEST_F(ChartRepaintTest, AfterARunTheStoredCurvesComeBackUnderTheGrid) {
  Run("100");
  Uncover();
  const int k = 60;
  const int upper = 600 - window->runState.enveloppe_haute[k];
  ASSERT_NE(upper % 60, 0);
  EXPECT_EQ(At(10 * k, upper), kRed);
  const int coin1 = 600 - window->runState.courbe[0][30];
  ASSERT_LT(coin1, VisibleRect(*window->BoiteDessin).bottom());
  EXPECT_EQ(At(300, coin1), kBlack);
  EXPECT_EQ(At(777, 120), kBlack);  // grid over the curves
}

TEST_F(ChartRepaintTest, ARunStoppedBeforeItsTenthTossShowsNoCurveOnRepaint) {
  window->Edit1->SetText("100");
  window->Edit2->SetText("1");
  DuringTheRun([&](int n) {
    if (n == 5) window->Button2->Click();
  });
  window->Button1->Click();
  StopWatching();
  ASSERT_EQ(window->Edit9->Text(), "5");
  Settle();
  EXPECT_TRUE(AnyRed());  // drawn by the end of the run
  Uncover();
  EXPECT_FALSE(AnyRed());
  EXPECT_EQ(At(400, 60), kBlack);
}

TEST_F(ChartRepaintTest, ZeroOrNegativeCountsLeaveTheChartNoWidth) {
  for (const char* count : {"0", "-7"}) {
    window->Edit1->SetText(count);
    Uncover();
    EXPECT_EQ(window->BoiteDessin->Width(), 0) << count;
    EXPECT_EQ(window->runState.largeur, 0);
  }
}

TEST_F(ChartRepaintTest, ANonIntegerCountLeavesTheChartBlankAndIsReportedOnce) {
  Run("100");
  window->Edit1->SetText("");
  for (int i = 0; i < 4; ++i) Uncover();
  EXPECT_EQ(errors, std::vector<std::string>{"'' n'est pas une valeur entière correcte."});
  EXPECT_EQ(At(400, 60), kBackground);
  EXPECT_EQ(window->runState.nombre_lancers, 100);
  EXPECT_EQ(window->BoiteDessin->Width(), 1000);

  window->Edit1->SetText("100");
  Uncover();
  EXPECT_EQ(At(400, 60), kBlack);
}

TEST_F(ChartRepaintTest, OneMistakeInTheCountGivesOneBoxThoughClosingItUncoversTheChart) {
  // Closing a box uncovers the chart, whose repaint meets the same text again.
  platform::Application->SetErrorBox([this](const std::string&, const std::string& text) {
    errors.push_back(text);
    platform::qt::test_hook::Uncover(*window->BoiteDessin);
  });
  for (const char* count : {"12 ", "abc"}) {
    errors.clear();
    window->Edit1->SetText(count);
    window->Button1->Click();
    Settle();
    EXPECT_EQ(errors,
              std::vector<std::string>{"'" + std::string(count) + "' n'est pas une valeur entière correcte."})
        << count;
  }
  // The same mistake made again gets its box again, and only one.
  window->Button4->Click();
  Settle();
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ChartRepaintTest, EditingTheCountChangesTheChartAtTheNextRepaint) {
  Run("100");
  window->Edit1->SetText("50");
  EXPECT_EQ(window->BoiteDessin->Width(), 1000);
  Uncover();
  EXPECT_EQ(window->BoiteDessin->Width(), 500);
  EXPECT_EQ(window->runState.nombre_lancers, 50);
}

TEST_F(ChartRepaintTest, AWindowUncoveredDuringAFastRunIsRepaintedAtTheNextPass) {
  // At delay 0 the run's own changes are shown once a display frame; an uncovered chart is
  // drawn at the next pass of the event handling, without waiting for the frame. A pass makes
  // the tosses of one core's pass or, on a machine of two, of a round shared by both.
  const std::int32_t pass = std::max(TForm1::kTossesBetweenPasses, TForm1::kTossesBetweenPassesOnTwoCores);
  int uncoveredAt = 0;
  int repaintedAt = 0;
  window->BoiteDessin->OnPaint = [&](platform::TObject* sender) {
    window->dessine_axes_courbe(sender);
    if (uncoveredAt != 0 && repaintedAt == 0) repaintedAt = std::stoi(window->Edit9->Text());
  };
  DuringTheRun([&](int n) {
    if (n > 0 && uncoveredAt == 0) {
      uncoveredAt = n;
      platform::qt::test_hook::Uncover(*window->BoiteDessin);
    }
    if (repaintedAt != 0) window->Button2->Click();
  });
  Run("10000000");
  StopWatching();
  ASSERT_GT(uncoveredAt, 0);
  EXPECT_GE(repaintedAt, uncoveredAt);
  EXPECT_LE(repaintedAt, uncoveredAt + 2 * pass);
  EXPECT_LT(repaintedAt, 10000000);
}

// The widest run, stopped at one of its first passes and scrolled to its far end with the bars:
// the chart there lies 5,368,709,100 pixels from its start, and shows the axis, the grid and the
// curves lying on the axis (the tosses after the stop read zero), the red interval drawn last.
TEST_F(ChartRepaintTest, TheFarEndOfTheWidestChartIsInReachAndShowsTheCurvesOnTheAxis) {
  constexpr std::int64_t kWidth = std::int64_t{10} * 536'870'910;
  DuringTheRun([&](int n) {
    if (n >= 5000) window->Button2->Click();
  });
  Run("536870910");
  StopWatching();
  ASSERT_LE(window->runState.tosses.Done(), TForm1::kTossesBetweenPassesOnTwoCores);
  ASSERT_EQ(window->BoiteDessin->Width(), kWidth);
  for (QScrollBar* bar : {ScrollArea(*window).horizontalScrollBar(), ScrollArea(*window).verticalScrollBar()}) {
    bar->setValue(bar->maximum());
  }
  Uncover();
  const platform::TRect shown = ShownPart(*window->BoiteDessin);
  EXPECT_EQ(shown.Right, kWidth);
  EXPECT_EQ(shown.Bottom, 600);
  for (const std::int64_t x : {kWidth - 15, kWidth - 205, shown.Left + 3}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(x, 599), kRed);
    EXPECT_EQ(At(x, 598), kBlack);  // the axis, 4 pixels wide, under the curves
    EXPECT_EQ(At(x, 597), kBackground);
    EXPECT_EQ(At(x, 540), kBlack);  // the grid at 10 %
    EXPECT_EQ(At(x, 500), kBackground);
  }
}

// Draws the chart with every segment: a paint box wholly visible in a window of its own.
QImage WholeChart(TForm1& state) {
  platform::TForm form;
  const int width = state.BoiteDessin->Width();
  form.SetBounds(0, 0, width + 20, 620);
  auto* box = form.CreateControl<TPaintBox>("whole");
  box->SetBounds(0, 0, width, 600);
  box->OnPaint = [&](platform::TObject*) { chart::RepaintPass(state.runState, *state.Edit1, *box); };
  form.Show();
  Settle();
  EXPECT_EQ(VisibleRect(*box), Widget(*box).rect());
  return test_support::ScreenOf(Window(form)).copy(0, 0, width, 600);
}

TEST_F(ChartRepaintTest, DrawingOnlyTheVisibleSegmentsGivesThePixelsOfDrawingThemAll) {
  Run("300");
  ScrollArea(*window).horizontalScrollBar()->setValue(1200);
  Uncover();
  const QImage screen = test_support::ScreenOf(Window(*window));
  const QRect visible = VisibleRect(*window->BoiteDessin);
  ASSERT_GT(visible.left(), 1000);

  const QImage whole = WholeChart(*window);
  int compared = 0;
  for (int y = 30; y < visible.bottom(); ++y) {
    for (int x = visible.left(); x <= visible.right(); ++x) {
      // The box's widget stands over the part in view.
      const QPoint inWidget(x - visible.left(), y - visible.top());
      const QColor shown = screen.pixelColor(Widget(*window->BoiteDessin).mapTo(&Window(*window), inWidget));
      ASSERT_EQ(shown, whole.pixelColor(x, y)) << x << "," << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, 100000);
}

}  // namespace
