// The chart area at the screen's resolution. Run once per device pixel ratio (1, 1.5 and 2,
// through QT_SCALE_FACTOR): lines keep their logical places and widths, the thinnest pen stays
// one device pixel, and nothing is drawn in logical pixels and blown up.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>
#include <cmath>

#include "platform/qt/test_hook.h"
#include "platform/window/form.h"
#include "platform/window/paint_box.h"
#include "tests/qt/support/screen.h"

namespace {

using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;

const QColor kBlack(Qt::black);

class DevicePixelRatioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ratio = qEnvironmentVariable("EXPECTED_DEVICE_PIXEL_RATIO").toDouble();
    ASSERT_GT(ratio, 0) << "EXPECTED_DEVICE_PIXEL_RATIO is not set";
    form.SetBounds(0, 0, 400, 300);
    box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
    box->SetBounds(0, 0, 360, 240);
    box->OnPaint = [this](platform::TObject*) {
      platform::TCanvas& canvas = box->Canvas();
      canvas.Pen().SetColor(platform::clBlack);
      canvas.Pen().SetWidth(0);
      canvas.MoveTo(0, 60);
      canvas.LineTo(360, 60);
      canvas.Pen().SetWidth(3);
      canvas.MoveTo(20, 100);
      canvas.LineTo(220, 190);
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
    test_support::Settle();
  }

  // The box as it shows now, in device pixels.
  QImage Shown() { return Widget(*box).grab().toImage(); }

  // Rows of device pixels that are black at device column x, between the device rows given.
  static int BlackRows(const QImage& image, int x, int fromRow, int toRow) {
    int rows = 0;
    for (int y = fromRow; y < toRow; ++y) rows += image.pixelColor(x, y) == kBlack;
    return rows;
  }

  double ratio = 0;
  platform::TForm form;
  platform::TPaintBox* box = nullptr;
};

TEST_F(DevicePixelRatioTest, TheChartIsDrawnAtTheScreensResolution) {
  ASSERT_DOUBLE_EQ(Widget(*box).devicePixelRatioF(), ratio);
  const QImage shown = Shown();
  ASSERT_EQ(shown.width(), std::lround(360 * ratio));

  // The thinnest pen is one device pixel, at the logical row 60.
  const int x = std::lround(300 * ratio);
  EXPECT_EQ(BlackRows(shown, x, std::lround(50 * ratio), std::lround(70 * ratio)), 1);
  EXPECT_EQ(shown.pixelColor(x, static_cast<int>(std::floor(60 * ratio))), kBlack);

  // A pen 3 wide covers 3 logical pixels, that is about 3 × ratio device rows across a
  // horizontal stretch (the line is slanted, so a little more).
  const int across =
      BlackRows(shown, std::lround(120 * ratio), std::lround(120 * ratio), std::lround(170 * ratio));
  EXPECT_GE(across, std::floor(3 * ratio));
  EXPECT_LE(across, std::ceil(4 * ratio));
}

TEST_F(DevicePixelRatioTest, SlantedLinesHaveDevicePixelSteps) {
  if (ratio < 2) GTEST_SKIP() << "pixel doubling shows from a ratio of 2";
  // Drawn in logical pixels and blown up, every 2 × 2 block of device pixels would be of one
  // colour; drawn at the screen's resolution, the edges of the slanted line cut through some.
  const QImage shown = Shown();
  int cutBlocks = 0;
  for (int y = 2 * 100; y < 2 * 190; y += 2) {
    for (int x = 2 * 20; x < 2 * 220; x += 2) {
      const QColor c = shown.pixelColor(x, y);
      if (shown.pixelColor(x + 1, y) != c || shown.pixelColor(x, y + 1) != c ||
          shown.pixelColor(x + 1, y + 1) != c)
        ++cutBlocks;
    }
  }
  EXPECT_GT(cutBlocks, 50);
}

TEST_F(DevicePixelRatioTest, DrawingOutsideThePaintHandlerStaysWhenScrolled) {
  box->SetWidth(3000);
  test_support::Settle();
  platform::TCanvas& canvas = box->Canvas();
  canvas.Pen().SetColor(platform::clRed);
  canvas.Pen().SetWidth(1);
  canvas.MoveTo(100, 30);
  canvas.LineTo(160, 30);
  test_support::Settle();
  // Two logical pixels are three device pixels at 1.5: the kept part moves by whole pixels.
  QScrollBar* bar = platform::qt::test_hook::ScrollArea(form).horizontalScrollBar();
  bar->setValue(2);
  test_support::Settle();
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixelColor(std::lround(130 * ratio), static_cast<int>(std::floor(30 * ratio))),
            QColor(Qt::red));
}

}  // namespace
