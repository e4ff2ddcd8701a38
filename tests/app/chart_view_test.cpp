// The chart's views on the desktop, as a person sees and hears them: « Vue d'ensemble » fits the
// whole run into the chart's visible width with curves across it; the view's buttons stay where
// they are while the client area scrolls; the focused chart's keys zoom and move the view; Ctrl +
// wheel zooms around the pointer, the toss under it staying there; the chart's menu offers the
// five views' items with their states; the buttons' names and the switch's state are heard.
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <regex>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/toss_scale.h"
#include "chart/view_choice.h"

#include "tests/app/main_window_fixture.h"
#include "tests/app/menu_driver.h"

namespace {

class ChartViewTest : public MainWindowTest {
 protected:
  // A window wide enough for the chart's caption: only the chart decides the horizontal scroll.
  void ShowWideWindow() {
    ShowWindow();
    window->SetBounds(window->Left(), window->Top(), 1150, 800);
    test_support::Settle();
  }

  QWidget& Chart() { return Widget(*window->BoiteDessin); }
  QScrollBar& Across() { return *ScrollArea(*window).horizontalScrollBar(); }

  // What the screen shows of the chart's part in view.
  QImage ChartOnScreen() {
    QWidget& top = Window(*window);
    const QRect shown(Chart().mapTo(&top, QPoint(0, 0)), Chart().size());
    return test_support::ScreenOf(top).copy(shown);
  }

  // Clicks a button as the user does.
  void Press(TButton* button) {
    QTest::mouseClick(&Widget(*button), Qt::LeftButton);
    test_support::Settle();
  }

  // The tosses the hint names at the chart widget's abscissa x: « Lancers a à b » or « Lancer a ».
  std::pair<long, long> TossesInHint(int x) {
    const std::string hint = window->BoiteDessin->HintAt(ShownPart(*window->BoiteDessin).Left + x, 300);
    std::smatch m;
    if (std::regex_search(hint, m, std::regex("Lancers ([0-9 \u00a0]+) à ([0-9 \u00a0]+)"))) {
      return {Number(m[1]), Number(m[2])};
    }
    if (std::regex_search(hint, m, std::regex("[Ll]ancer ([0-9]+)"))) return {Number(m[1]), Number(m[1])};
    ADD_FAILURE() << "no toss in the hint « " << hint << " »";
    return {0, 0};
  }
  static long Number(const std::string& digits) {
    std::string kept;
    for (const char c : digits) {
      if (c >= '0' && c <= '9') kept += c;
    }
    return std::stol(kept);
  }

  // Columns of the chart where the run shows: a pixel above the toss axis' band that differs
  // from the chart without curves, `empty` (its frame, grid and texts): a coin's curve, or the
  // interval's, which lie on one another at 50 % after many tosses.
  static int ColumnsWithCurves(const QImage& image, const QImage& empty) {
    int columns = 0;
    for (int x = 0; x < std::min(image.width(), empty.width()); ++x) columns += ShowsTheRun(image, empty, x);
    return columns;
  }
  // Whether column x of `image` shows the run, as ColumnsWithCurves counts it.
  static bool ShowsTheRun(const QImage& image, const QImage& empty, int x) {
    for (int y = 30; y < std::min({image.height(), empty.height(), 540}); ++y) {
      if (image.pixel(x, y) != empty.pixel(x, y)) return true;
    }
    return false;
  }
};

TEST_F(ChartViewTest, TheOverviewFitsTheWholeRunIntoTheVisibleWidthWithCurvesAcrossIt) {
  ShowWideWindow();
  Press(window->BoutonVueEnsemble);
  const QImage empty = ChartOnScreen();
  Press(window->BoutonTailleReelle);
  Run("100000");
  test_support::Settle();
  ASSERT_GT(Across().maximum(), 0);  // 10 pixels a toss: a million pixels to scroll
  Press(window->BoutonVueEnsemble);
  EXPECT_EQ(Across().maximum(), 0);
  EXPECT_FALSE(Across().isVisible());
  const QImage shown = ChartOnScreen();
  EXPECT_EQ(shown.width(), Chart().width());
  EXPECT_LE(window->BoiteDessin->Left() + window->BoiteDessin->Width(), ScrollArea(*window).viewport()->width());
  // The curves run from the chart's left to its right end: every column shows the run.
  EXPECT_GT(ColumnsWithCurves(shown, empty), shown.width() * 9 / 10);
  // The last toss is under the chart's right end.
  const auto [first, last] = TossesInHint(Chart().width() - 10);
  EXPECT_LE(first, 100000);
  EXPECT_EQ(last, 100000);
  // « Taille réelle » gives back the design's chart, 10 pixels a toss.
  Press(window->BoutonTailleReelle);
  EXPECT_EQ(window->BoiteDessin->Width(), 10 * 100000);
  EXPECT_GT(Across().maximum(), 0);
}

// The view's buttons stand in a row at the right end of the chart's part in view, above the
// chart, and stay at the same place of the window while the chart scrolls under them.
TEST_F(ChartViewTest, TheButtonsStayInViewWhileTheChartScrolls) {
  ShowWindow();
  Run("1000");
  test_support::Settle();
  std::vector<QRect> before;
  TButton* const buttons[] = {window->BoutonVueEnsemble, window->BoutonTailleReelle, window->BoutonLogarithme,
                              window->BoutonZoomAvant, window->BoutonZoomArriere};
  for (TButton* button : buttons) before.push_back(Widget(*button).geometry());
  const QWidget& viewport = *ScrollArea(*window).viewport();
  EXPECT_LE(before.back().right(), viewport.width());
  EXPECT_GE(before.back().right(), viewport.width() - 10);
  EXPECT_LT(before.front().bottom(), Chart().geometry().top());  // just above the chart
  for (std::size_t i = 1; i < before.size(); ++i) EXPECT_GT(before[i].left(), before[i - 1].right());
  for (const int value : {Across().maximum() / 2, Across().maximum(), 0}) {
    Across().setValue(value);
    test_support::Settle();
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(Widget(*buttons[i]).geometry(), before[i]) << buttons[i]->Name() << " at " << value;
      EXPECT_TRUE(Widget(*buttons[i]).isVisible());
    }
  }
}

// Keys of the focused chart: Home and End go to its ends, the arrows and Page Down move the view,
// + and − zoom in and out around the middle of the part in view.
TEST_F(ChartViewTest, TheFocusedChartsKeysMoveAndZoomTheView) {
  ShowWindow();
  Run("10000");
  test_support::Settle();
  Chart().setFocus(Qt::TabFocusReason);
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    test_support::Settle();
  };
  key(Qt::Key_End);
  EXPECT_EQ(Across().value(), Across().maximum());
  const QImage end = ChartOnScreen();
  key(Qt::Key_Home);
  EXPECT_EQ(Across().value(), 0);
  EXPECT_NE(ChartOnScreen(), end);
  key(Qt::Key_Right);
  const int oneStep = Across().value();
  EXPECT_GT(oneStep, 0);
  key(Qt::Key_PageDown);
  EXPECT_GT(Across().value(), 5 * oneStep);
  key(Qt::Key_Left);
  key(Qt::Key_Home);
  EXPECT_EQ(Across().value(), 0);

  // From the design's 10 pixels a toss, − narrows the chart; + widens it again.
  const std::int64_t real = window->BoiteDessin->Width();
  key(Qt::Key_Minus);
  const std::int64_t out = window->BoiteDessin->Width();
  EXPECT_LT(out, real);
  const QImage zoomedOut = ChartOnScreen();
  key(Qt::Key_Minus);
  EXPECT_LT(window->BoiteDessin->Width(), out);
  EXPECT_NE(ChartOnScreen(), zoomedOut);
  key(Qt::Key_Plus, Qt::ShiftModifier);
  EXPECT_EQ(window->BoiteDessin->Width(), out);
  // Zoomed out as far as it goes: the overview, which fits the view.
  for (int i = 0; i < 20; ++i) key(Qt::Key_Minus);
  EXPECT_LE(window->BoiteDessin->Left() + window->BoiteDessin->Width(),
            window->BoiteDessin->Left() + ScrollArea(*window).viewport()->width());
  EXPECT_EQ(window->BoiteDessin->Width(),
            ScrollArea(*window).viewport()->width() - window->BoiteDessin->Left());
}

// Ctrl + wheel over the chart zooms around the pointer: the tosses under it stay under it.
TEST_F(ChartViewTest, CtrlWheelZoomsAroundThePointerKeepingTheTossUnderIt) {
  ShowWideWindow();
  Run("100000");
  test_support::Settle();
  Press(window->BoutonVueEnsemble);
  // The pointer rests at a point of the window's view; the chart's widget moves under it.
  const auto inChart = [&](int viewX) { return viewX - Chart().geometry().left(); };
  for (const int pointer : {200, 700}) {
    const auto [a, b] = TossesInHint(inChart(pointer));
    for (int turn = 0; turn < 3; ++turn) {
      const QPoint at(inChart(pointer), 300);
      QWheelEvent wheel(at, Chart().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(&Chart(), &wheel);
      test_support::Settle();
    }
    EXPECT_GT(window->BoiteDessin->Width(), ScrollArea(*window).viewport()->width());
    const int x = pointer;
    const auto [c, d] = TossesInHint(inChart(pointer));
    // Zoomed in, fewer tosses to a column, within those the pointer was on (a column's slack).
    const long slack = b - a + 1;
    EXPECT_GE(c, a - slack) << "at " << x;
    EXPECT_LE(d, b + slack) << "at " << x;
    EXPECT_LT(d - c, b - a) << "at " << x;
    Press(window->BoutonVueEnsemble);
  }
}

// The chart's menu offers the five views after what takes the picture out, each enabled when
// it does something, the logarithmic scale as a checked item once on; choosing one acts.
TEST_F(ChartViewTest, TheMenuOffersTheViewsWithTheirStates) {
  ShowWindow();
  Run("1000");
  test_support::Settle();
  struct Seen {
    std::string text;
    bool enabled;
    bool checkable;
    bool checked;
  };
  std::vector<std::vector<Seen>> menus;
  const auto look = [&](int choose) {
    WhenShown menu(OpenMenu, [&](QWidget& widget) {
      std::vector<Seen> items;
      for (const QAction* action : static_cast<QMenu&>(widget).actions()) {
        items.push_back({action->text().toStdString(), action->isEnabled(), action->isCheckable(),
                         action->isChecked()});
      }
      menus.push_back(items);
      auto& shown = static_cast<QMenu&>(widget);
      if (choose < 0) {
        shown.close();
        return;
      }
      shown.setActiveAction(shown.actions()[choose]);
      QTest::keyClick(&shown, Qt::Key_Return);
    });
    Chart().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Chart(), Qt::Key_F10, Qt::ShiftModifier);
    test_support::Settle();
  };
  look(5);  // « Échelle logarithmique »
  look(-1);
  ASSERT_EQ(menus.size(), 2U);
  const std::vector<std::string> names = {"Copier l'image", "Enregistrer l'image…", "Enregistrer les données…",
                                          "Vue d'ensemble", "Taille réelle", "Échelle logarithmique",
                                          "Zoom avant", "Zoom arrière"};
  for (const auto& items : menus) {
    ASSERT_EQ(items.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(items[i].text, names[i]);
    EXPECT_TRUE(items[5].checkable);
  }
  // At the real size: nothing to go back to, no zoom further in, the scale linear.
  EXPECT_TRUE(menus[0][3].enabled);
  EXPECT_FALSE(menus[0][4].enabled);
  EXPECT_FALSE(menus[0][5].checked);
  EXPECT_FALSE(menus[0][6].enabled);
  EXPECT_TRUE(menus[0][7].enabled);
  // The logarithmic scale chosen from the menu: checked, and its button shows pressed.
  EXPECT_TRUE(menus[1][5].checked);
  EXPECT_TRUE(menus[1][4].enabled);
  EXPECT_TRUE(static_cast<QPushButton&>(Widget(*window->BoutonLogarithme)).isChecked());
}

// Screen readers hear each button by its caption, the logarithmic scale as a toggle, checked
// once on, and the chart's sentence for the view.
TEST_F(ChartViewTest, TheButtonsAreHeardByNameAndTheSwitchWithItsState) {
  ShowWindow();
  const std::pair<TButton*, const char*> named[] = {
      {window->BoutonVueEnsemble, "Vue d'ensemble"}, {window->BoutonTailleReelle, "Taille réelle"},
      {window->BoutonLogarithme, "Échelle logarithmique"}, {window->BoutonZoomAvant, "Zoom avant"},
      {window->BoutonZoomArriere, "Zoom arrière"}};
  for (const auto& [button, name] : named) {
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&Widget(*button));
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), name);
    EXPECT_EQ(heard->state().checkable != 0, button == window->BoutonLogarithme) << name;
  }
  Run("1000");
  test_support::Settle();
  Press(window->BoutonLogarithme);
  QAccessibleInterface* log = QAccessible::queryAccessibleInterface(&Widget(*window->BoutonLogarithme));
  EXPECT_TRUE(log->state().checked);
  const std::string description =
      QAccessible::queryAccessibleInterface(&Chart())->text(QAccessible::Description).toStdString();
  EXPECT_EQ(description.rfind("Vue d'ensemble de 1000 lancers, échelle logarithmique : ", 0), 0U) << description;
  Press(window->BoutonLogarithme);
  EXPECT_FALSE(log->state().checked);
}

// When the chart takes the focus by Tab, the window shows its top with the view's buttons above
// it, and Tab goes on to those buttons, each in sight.
TEST_F(ChartViewTest, TheChartTakingTheFocusKeepsTheViewsButtonsInSight) {
  ShowWindow();
  Run("1000");
  test_support::Settle();
  const QRect viewport = ScrollArea(*window).viewport()->rect();
  Widget(*window->Button5).setFocus(Qt::MouseFocusReason);
  QTest::keyClick(&Widget(*window->Button5), Qt::Key_Tab);
  test_support::Settle();
  ASSERT_TRUE(Chart().hasFocus());
  EXPECT_GE(Chart().geometry().top(), 0);
  for (TButton* button : {window->BoutonVueEnsemble, window->BoutonTailleReelle, window->BoutonLogarithme,
                          window->BoutonZoomAvant, window->BoutonZoomArriere}) {
    EXPECT_TRUE(viewport.contains(Widget(*button).geometry())) << button->Name();
  }
  // At the real size « Taille réelle » and « Zoom avant » would do nothing: Tab passes them by.
  for (TButton* button : {window->BoutonVueEnsemble, window->BoutonLogarithme, window->BoutonZoomArriere}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    test_support::Settle();
    EXPECT_TRUE(Widget(*button).hasFocus()) << button->Name();
    EXPECT_TRUE(viewport.contains(Widget(*button).geometry())) << button->Name();
  }
}

// The darkest pixel of a button's caption on the screen, as the sum of its channels.
int DarkestCaption(const QImage& screen, const QWidget& button) {
  const QRect r(button.mapTo(button.window(), QPoint(0, 0)), button.size());
  int darkest = 3 * 255;
  for (int y = r.top() + 4; y < r.bottom() - 3; ++y) {
    for (int x = r.left() + 4; x < r.right() - 3; ++x) {
      const QColor c = screen.pixelColor(x, y);
      darkest = std::min(darkest, c.red() + c.green() + c.blue());
    }
  }
  return darkest;
}

// A command that would do nothing is disabled on its button and in the menu: greyed on the
// screen, unavailable to assistive technologies, its click and its key without effect; the
// focus on a button that becomes disabled goes on to the next one.
TEST_F(ChartViewTest, AButtonThatWouldDoNothingIsGreyedHeardUnavailableAndDoesNothing) {
  ShowWindow();
  Run("1000");
  test_support::Settle();
  const auto heardDisabled = [&](TButton* button) {
    return QAccessible::queryAccessibleInterface(&Widget(*button))->state().disabled != 0;
  };
  // At the real size.
  const QImage screen = test_support::ScreenOf(Window(*window));
  for (TButton* button : {window->BoutonTailleReelle, window->BoutonZoomAvant}) {
    EXPECT_FALSE(Widget(*button).isEnabled()) << button->Name();
    EXPECT_TRUE(heardDisabled(button)) << button->Name();
    EXPECT_GE(DarkestCaption(screen, Widget(*button)), 3 * 100) << button->Name() << " shows greyed";
  }
  for (TButton* button : {window->BoutonVueEnsemble, window->BoutonLogarithme, window->BoutonZoomArriere}) {
    EXPECT_FALSE(heardDisabled(button)) << button->Name();
    EXPECT_LE(DarkestCaption(screen, Widget(*button)), 3 * 40) << button->Name() << " shows black";
  }
  Press(window->BoutonZoomAvant);
  Chart().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Chart(), Qt::Key_Plus, Qt::ShiftModifier);
  test_support::Settle();
  EXPECT_EQ(window->BoiteDessin->Width(), 10 * 1000);

  // « Vue d'ensemble » pressed from the keyboard: it has nothing more to do, and the focus goes
  // to « Taille réelle », which now has.
  Widget(*window->BoutonVueEnsemble).setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Widget(*window->BoutonVueEnsemble), Qt::Key_Space);
  test_support::Settle();
  EXPECT_LT(window->BoiteDessin->Width(), 10 * 1000);
  EXPECT_TRUE(heardDisabled(window->BoutonVueEnsemble));
  EXPECT_TRUE(heardDisabled(window->BoutonZoomArriere));
  EXPECT_FALSE(heardDisabled(window->BoutonTailleReelle));
  EXPECT_TRUE(Widget(*window->BoutonTailleReelle).hasFocus());
  const std::int64_t overview = window->BoiteDessin->Width();
  Press(window->BoutonZoomArriere);
  QTest::keyClick(&Widget(*window->BoutonTailleReelle), Qt::Key_Minus);
  Chart().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Chart(), Qt::Key_Minus);
  test_support::Settle();
  EXPECT_EQ(window->BoiteDessin->Width(), overview);
  // Zoomed in as far as it goes, 10 pixels a toss: « Zoom avant » has nothing more to do.
  for (int i = 0; i < 10; ++i) QTest::keyClick(&Chart(), Qt::Key_Plus, Qt::ShiftModifier);
  test_support::Settle();
  EXPECT_EQ(window->BoiteDessin->Width(), chart::LargestZoomWidth(1000));
  EXPECT_TRUE(heardDisabled(window->BoutonZoomAvant));
  for (TButton* button : {window->BoutonVueEnsemble, window->BoutonTailleReelle, window->BoutonZoomArriere}) {
    EXPECT_FALSE(heardDisabled(button)) << button->Name();
  }
}

// The outer two pixels of a widget, as the screen shows it.
std::vector<QRgb> Edge(const QImage& screen, const QWidget& widget, int inset) {
  const QRect r = QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()).adjusted(inset, inset, -inset, -inset);
  std::vector<QRgb> edge;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (x <= r.left() + 1 || x >= r.right() - 1 || y <= r.top() + 1 || y >= r.bottom() - 1) {
        edge.push_back(screen.pixel(x, y));
      }
    }
  }
  return edge;
}

std::size_t Differing(const std::vector<QRgb>& a, const std::vector<QRgb>& b) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

// « Échelle logarithmique » on and with the focus keeps its pressed look: its sunken frame is
// what it is without the focus, unlike the released button's, and the focus ring shows inside.
TEST_F(ChartViewTest, TheSwitchKeepsItsPressedLookWithTheFocus) {
  ShowWindow();
  Run("1000");
  test_support::Settle();
  QWidget& log = Widget(*window->BoutonLogarithme);
  const auto grab = [&](bool focused) {
    (focused ? log : Widget(*window->Edit1)).setFocus(Qt::TabFocusReason);
    test_support::Settle();
    return test_support::ScreenOf(Window(*window));
  };
  const QImage upFocused = grab(true);
  Press(window->BoutonLogarithme);
  ASSERT_TRUE(window->BoutonLogarithme->Down());
  const QImage down = grab(false);
  const QImage downFocused = grab(true);
  EXPECT_EQ(Edge(downFocused, log, 0), Edge(down, log, 0)) << "the sunken frame shows with the focus";
  const std::vector<QRgb> frame = Edge(downFocused, log, 0);
  EXPECT_GT(Differing(frame, Edge(upFocused, log, 0)) * 2, frame.size()) << "pressed, not released";
  const std::vector<QRgb> ring = Edge(downFocused, log, 2);
  EXPECT_GT(Differing(ring, Edge(down, log, 2)) * 10, ring.size() * 9) << "the focus shows";
}

// A picture of the chart the screen showed during a run, and the tosses done when its frame came.
struct ShownFrame {
  int tosses;
  QImage chart;
};

// The live funnel, in the overview (false) and on the logarithmic scale (true).
class LiveFunnelTest : public ChartViewTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Where the chart puts toss k of a run of `count` tosses, on the axis under test.
  std::int64_t TossX(std::int32_t count, std::int64_t k) const {
    const std::int64_t width = window->BoiteDessin->Width();
    const chart::TossScale scale =
        GetParam() ? chart::TossScale::Logarithmic(count, width) : chart::TossScale::Linear(count, width);
    return scale.X(k);
  }

  // The pixels of `colour` in columns first to last of `image` where it differs from `empty`.
  static int NewPixelsOf(QRgb colour, const QImage& image, const QImage& empty, int first, int last) {
    int pixels = 0;
    for (int x = first; x <= last; ++x) {
      for (int y = 30; y < 540; ++y) pixels += image.pixel(x, y) != empty.pixel(x, y) && image.pixel(x, y) == colour;
    }
    return pixels;
  }
};

// While the run goes, the funnel fills from the left: the frame shown when the run had made n
// tosses is, up to toss n's column, the finished run's chart (the curves in black, the interval
// in red, on the axis of the count asked for), and shows nothing of the run past it; once the run
// is over it is drawn whole. The frames go by when the test says (after a quarter and after half
// of the run), not with the clock, so what each shows is known toss for toss.
TEST_P(LiveFunnelTest, EachFrameOfARunShowsTheFunnelUpToTheLatestToss) {
  // Long enough for several passes of the run on two cores, which make 262,144 tosses a pass.
  constexpr int kCount = 4000000;
  ShowWideWindow();
  Press(GetParam() ? window->BoutonLogarithme : window->BoutonVueEnsemble);
  const QImage empty = ChartOnScreen();

  platform::qt::test_hook::ScopedFrameClock frames(*platform::Application);
  const int framesAfter[] = {kCount / 4, kCount / 2};
  std::vector<ShownFrame> shown;
  bool frameAsked = false;
  int frameTosses = 0;  // the tosses done at the pass that showed the frame asked for
  // At delay 0 the run passes once per batch of tosses: a frame asked at one pass is shown at
  // the next, and the screen still shows it at the one after, the frames holding meanwhile.
  OnEveryToss([&](int n) {
    if (shown.size() == std::size(framesAfter)) return;
    if (frameTosses > 0) {
      shown.push_back({frameTosses, ChartOnScreen()});
      frameAsked = false;
      frameTosses = 0;
    } else if (frameAsked) {
      frameTosses = n;
    } else if (n >= framesAfter[shown.size()]) {
      frames.NextFrame();
      frameAsked = true;
    }
  });
  Run(std::to_string(kCount));
  StopWatching();

  ASSERT_EQ(shown.size(), std::size(framesAfter));
  test_support::Settle();
  const QImage whole = ChartOnScreen();
  ASSERT_EQ(whole.size(), empty.size());
  const int first = chart::TossScale::kFirstTossX;
  const int pen = chart::kCurvePenWidth;
  int lastShown = 0;
  for (const ShownFrame& frame : shown) {
    SCOPED_TRACE("frame after " + std::to_string(frame.tosses) + " tosses");
    ASSERT_LT(frame.tosses, kCount);
    ASSERT_EQ(frame.chart.size(), empty.size());
    const int latest = static_cast<int>(TossX(kCount, frame.tosses));
    ASSERT_GT(latest, lastShown);  // frame after frame, further to the right
    ASSERT_LT(latest, frame.chart.width() - pen);
    lastShown = latest;
    // Up to the column before toss n's stroke, the frame is the finished run's chart: the axis
    // is the same, and so are the tosses drawn there. Past its pen, nothing of the run.
    const QImage before = frame.chart.copy(0, 0, latest - pen + 1, frame.chart.height());
    EXPECT_TRUE(before == whole.copy(0, 0, before.width(), before.height()))
        << "the columns up to " << latest << " differ from the finished run's";
    std::vector<int> drawnBeyond;
    for (int x = latest + pen; x < frame.chart.width(); ++x) {
      if (ShowsTheRun(frame.chart, empty, x)) drawnBeyond.push_back(x);
    }
    EXPECT_TRUE(drawnBeyond.empty()) << drawnBeyond.size() << " columns drawn past " << latest << ", the first "
                                     << drawnBeyond[0];
    EXPECT_GT(NewPixelsOf(qRgb(0, 0, 0), frame.chart, empty, first, latest), 0);
    EXPECT_GT(NewPixelsOf(qRgb(255, 0, 0), frame.chart, empty, first, latest), latest - first);
  }
  // The end of the run draws the rest, up to the last toss's column.
  std::vector<int> blank;
  for (int x = lastShown + pen; x <= TossX(kCount, kCount); ++x) {
    if (!ShowsTheRun(whole, empty, x)) blank.push_back(x);
  }
  EXPECT_TRUE(blank.empty()) << blank.size() << " blank columns at the end, the first " << blank[0];
}

// A frame of a live run draws only the columns its new tosses reach, the rest of the chart kept
// on the screen as the frames before drew it: the picture each frame leaves is, pixel for pixel,
// the chart drawn whole at that moment (a refresh right after it), frame after frame, and the
// repaint that made it saw a clip no wider than those columns.
TEST_P(LiveFunnelTest, EachFrameDrawsOnlyItsNewColumnsAndShowsTheWholeChart) {
  constexpr int kCount = 4000000;
  constexpr int kFrames = 6;
  ShowWideWindow();
  Press(GetParam() ? window->BoutonLogarithme : window->BoutonVueEnsemble);
  platform::TPaintBox& box = *window->BoiteDessin;
  std::vector<platform::TRect> clips;  // those the repaints saw since the last frame looked at
  const platform::TNotifyEvent paint = box.OnPaint;
  box.OnPaint = [&](platform::TObject* sender) {
    clips.push_back(box.Canvas().ClipRect());
    paint(sender);
  };

  platform::qt::test_hook::ScopedFrameClock frames(*platform::Application);
  int looked = 0;
  int drawnTo = 0;  // the tosses of the chart drawn whole last
  bool frameAsked = false;
  OnEveryToss([&](int n) {
    if (looked == kFrames) return;
    if (frameAsked) {
      // The frame asked for came at this pass, before the test's turn: the screen shows it.
      frameAsked = false;
      ++looked;
      SCOPED_TRACE("frame after " + std::to_string(n) + " tosses");
      ASSERT_EQ(clips.size(), 1u);
      const platform::TRect clip = clips.front();
      const std::int64_t reach = 2 * chart::kCurvePenWidth;
      EXPECT_GE(clip.Left, drawnTo == 0 ? 0 : TossX(kCount, drawnTo) - reach);
      EXPECT_LE(clip.Right, TossX(kCount, n) + reach);
      if (drawnTo > 0) {
        EXPECT_LT(clip.Right - clip.Left, box.Width() / 4);
      }
      const QImage shown = ChartOnScreen();
      box.Refresh();
      const QImage whole = ChartOnScreen();
      EXPECT_TRUE(shown == whole) << "the frame differs from the chart drawn whole";
      clips.clear();
      drawnTo = n;
    } else if (n >= kCount / (kFrames + 2) * (looked + 1)) {
      clips.clear();
      frames.NextFrame();
      frameAsked = true;
    }
  });
  Run(std::to_string(kCount));
  StopWatching();
  box.OnPaint = paint;
  EXPECT_EQ(looked, kFrames);
}

INSTANTIATE_TEST_SUITE_P(OverviewAndLogarithmicScale, LiveFunnelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& axis) {
                           return axis.param ? "Logarithmic" : "Overview";
                         });

}  // namespace
