// The paint box on the desktop: synchronous refresh, drawing outside the paint handler, Qt's
// largest size, pens and texts, scrolling. The report of a failing paint handler is the shared
// layer's (tests/window_layer).
#include "platform/window/paint_box.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "platform/qt/test_hook.h"
#include "platform/window/application.h"
#include "platform/window/form.h"
#include "tests/qt/support/screen.h"

namespace {

using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;
using test_support::Settle;

// What the screen shows at a point of the box.
QColor ScreenPixel(platform::TPaintBox& box, QPoint at) {
  return test_support::ScreenPixel(Widget(box), at);
}

const QColor kBackground(240, 240, 240);

class PaintBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 500, 400);
    box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
    box->SetBounds(10, 10, 300, 200);
    box->OnPaint = [this](platform::TObject*) {
      ++paints;
      if (paintHandler) paintHandler(box->Canvas());
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
    Settle();
  }

  platform::TForm form;
  platform::TPaintBox* box = nullptr;
  int paints = 0;
  std::function<void(platform::TCanvas&)> paintHandler;
};

TEST_F(PaintBoxTest, RefreshRunsThePaintHandlerBeforeReturning) {
  const int before = paints;
  box->Refresh();
  EXPECT_EQ(paints, before + 1);
}

TEST_F(PaintBoxTest, DrawingOutsideThePaintHandlerShowsUntilTheNextRepaint) {
  platform::TCanvas& canvas = box->Canvas();
  canvas.Pen().SetColor(platform::clRed);
  canvas.Pen().SetWidth(1);
  canvas.MoveTo(20, 50);
  canvas.LineTo(120, 50);
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {60, 50}), QColor(Qt::red));
  EXPECT_EQ(ScreenPixel(*box, {60, 51}), kBackground);

  // Other repaints of the window, such as a label changing nearby, keep it.
  Window(form).update();
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {60, 50}), QColor(Qt::red));

  // A repaint through the paint handler brings back only the handler's picture.
  platform::qt::test_hook::Uncover(*box);
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {60, 50}), kBackground);
}

// Many lines drawn one after the other outside the paint handler all show, the box told once
// of the rectangle holding them; a line drawn over them after they have shown shows too.
TEST_F(PaintBoxTest, LinesDrawnOutsideThePaintHandlerAllShowBeforeAndAfterARepaint) {
  platform::TCanvas& canvas = box->Canvas();
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(platform::clRed);
  canvas.MoveTo(20, 50);
  for (int x = 30; x <= 200; x += 10) canvas.LineTo(x, x % 20 == 0 ? 50 : 150);
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {20, 50}), QColor(Qt::red));
  EXPECT_EQ(ScreenPixel(*box, {115, 100}), QColor(Qt::red));
  EXPECT_EQ(ScreenPixel(*box, {195, 100}), QColor(Qt::red));

  canvas.Pen().SetColor(platform::clLime);
  canvas.MoveTo(20, 50);
  canvas.LineTo(30, 150);
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {25, 100}), QColor(Qt::green));
  EXPECT_EQ(ScreenPixel(*box, {115, 100}), QColor(Qt::red));
}

TEST_F(PaintBoxTest, PensAreSolidWithoutAntialiasingAndWideOnesHaveRoundEnds) {
  paintHandler = [](platform::TCanvas& canvas) {
    canvas.Pen().SetColor(platform::clBlack);
    canvas.Pen().SetWidth(0);
    canvas.MoveTo(10, 20);
    canvas.LineTo(100, 20);
    canvas.Pen().SetColor(platform::clRed);
    canvas.Pen().SetWidth(5);
    canvas.MoveTo(50, 100);
    canvas.LineTo(150, 100);
  };
  box->Refresh();
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {50, 20}), QColor(Qt::black));
  EXPECT_EQ(ScreenPixel(*box, {50, 19}), kBackground);
  EXPECT_EQ(ScreenPixel(*box, {50, 21}), kBackground);
  for (int y = 98; y <= 102; ++y) EXPECT_EQ(ScreenPixel(*box, {100, y}), QColor(Qt::red)) << y;
  EXPECT_EQ(ScreenPixel(*box, {100, 97}), kBackground);
  EXPECT_EQ(ScreenPixel(*box, {100, 103}), kBackground);
  // The round end reaches past the end point, along the line but not at its corners.
  EXPECT_EQ(ScreenPixel(*box, {151, 100}), QColor(Qt::red));
  EXPECT_EQ(ScreenPixel(*box, {152, 102}), kBackground);
}

TEST_F(PaintBoxTest, TextsHaveTheirTopLeftCornerAtThePointOnAnOpaqueCell) {
  paintHandler = [](platform::TCanvas& canvas) {
    canvas.Pen().SetColor(platform::clBlack);
    canvas.Pen().SetWidth(20);
    canvas.MoveTo(0, 60);
    canvas.LineTo(300, 60);
    canvas.TextOut(40, 50, "50%");
  };
  box->Refresh();
  Settle();
  // The cell hides the thick line under the text; outside the cell the line shows.
  EXPECT_EQ(ScreenPixel(*box, {40, 50}), kBackground);
  EXPECT_EQ(ScreenPixel(*box, {39, 60}), QColor(Qt::black));
}

TEST_F(PaintBoxTest, DrawingIsClippedToTheBox) {
  paintHandler = [](platform::TCanvas& canvas) {
    canvas.Pen().SetColor(platform::clRed);
    canvas.Pen().SetWidth(3);
    canvas.MoveTo(100, -300);
    canvas.LineTo(100, 900);
  };
  box->Refresh();
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {100, 100}), QColor(Qt::red));
  const QPoint belowBox = Widget(*box).mapTo(&Window(form), QPoint(100, 205));
  EXPECT_NE(test_support::ScreenOf(Window(form)).pixelColor(belowBox), QColor(Qt::red));
}

// The box is as wide as asked; its widget covers only the part in view.
TEST_F(PaintBoxTest, SizesBeyondTheToolkitAreKeptAndTheWidgetCoversThePartInView) {
  box->SetWidth(3'000'000'000LL);
  EXPECT_EQ(box->Width(), 3'000'000'000LL);
  Settle();
  EXPECT_EQ(Widget(*box).width(), platform::qt::test_hook::ScrollArea(form).viewport()->width() - box->Left());
  box->SetWidth(-10);
  EXPECT_EQ(box->Width(), 0);
  box->SetHeight(600);
  EXPECT_EQ(box->Height(), 600);
}

TEST_F(PaintBoxTest, LongLinesAcrossAHugeBoxAreDrawnWhereVisible) {
  box->SetWidth(QWIDGETSIZE_MAX);
  paintHandler = [](platform::TCanvas& canvas) {
    canvas.Pen().SetColor(platform::clBlack);
    canvas.Pen().SetWidth(4);
    canvas.MoveTo(5, 150);
    canvas.LineTo(16'000'000, 150);
  };
  box->Refresh();
  Settle();
  EXPECT_EQ(ScreenPixel(*box, {200, 150}), QColor(Qt::black));
}

TEST_F(PaintBoxTest, ScrollingBringsTheHiddenPartInThroughThePaintHandler) {
  box->SetWidth(3000);
  Settle();
  QScrollBar* bar = platform::qt::test_hook::ScrollArea(form).horizontalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->maximum(),
            box->Left() + box->Width() - platform::qt::test_hook::ScrollArea(form).viewport()->width());

  std::vector<platform::TRect> clips;
  paintHandler = [&](platform::TCanvas& canvas) { clips.push_back(canvas.ClipRect()); };
  bar->setValue(2000);
  Settle();
  ASSERT_FALSE(clips.empty());
  EXPECT_GE(clips.back().Right, 2000);
  EXPECT_LE(clips.back().Left, 2000 + platform::qt::test_hook::ScrollArea(form).viewport()->width());
}

// The widest chart, 5,368,709,100 pixels: the bar's range stands for the whole content, its far
// end brings the box's last pixels into view, drawn there by the paint handler at their own
// abscissas, and one step of the bar moves the view by a few pixels only.
TEST_F(PaintBoxTest, TheFarEndOfABoxWiderThan2To31IsInReachAndDrawnThere) {
  constexpr std::int64_t kWidth = 5'368'709'100;
  box->SetWidth(kWidth);
  paintHandler = [](platform::TCanvas& canvas) {
    canvas.Pen().SetColor(platform::clBlack);
    canvas.Pen().SetWidth(4);
    canvas.MoveTo(5, 150);
    canvas.LineTo(kWidth, 150);
    canvas.Pen().SetColor(platform::clRed);
    canvas.MoveTo(kWidth - 20, 0);
    canvas.LineTo(kWidth - 20, 100);
  };
  Settle();
  QAbstractScrollArea& area = platform::qt::test_hook::ScrollArea(form);
  QScrollBar* bar = area.horizontalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  bar->setValue(bar->maximum());
  Settle();
  const int view = area.viewport()->width();
  EXPECT_EQ(form.ScrollPosition().X, box->Left() + kWidth - view);
  const platform::TRect shown = platform::qt::test_hook::ShownPart(*box);
  EXPECT_EQ(shown.Right, kWidth);
  EXPECT_EQ(shown.Right - shown.Left, view);
  const int right = static_cast<int>(shown.Right - shown.Left);
  EXPECT_EQ(ScreenPixel(*box, {right - 20, 50}), QColor(Qt::red));
  EXPECT_EQ(ScreenPixel(*box, {right - 60, 150}), QColor(Qt::black));
  EXPECT_EQ(ScreenPixel(*box, {right - 60, 50}), kBackground);

  const std::int64_t before = form.ScrollPosition().X;
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  Settle();
  EXPECT_LT(form.ScrollPosition().X, before);
  EXPECT_GE(form.ScrollPosition().X, before - 60);
  EXPECT_EQ(platform::qt::test_hook::ShownPart(*box).Right, form.ScrollPosition().X + view - box->Left());
}

}  // namespace
