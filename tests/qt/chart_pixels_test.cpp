// The chart's pixels on the desktop are the page's: the desktop's paint box shows the picture
// the shared raster makes, and the page makes its picture of the same part of the box with the
// same raster through its mapping from the box's pixels to the device's (an ImageCanvas of the
// part in view is that picture, its texts left out). Only the texts' cells, written by each
// home from its own fonts, may differ. Run once per device pixel ratio (1, 1.5 and 2).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QtTest/QTest>
#include <vector>

#include "chart/chart_drawing.h"
#include "platform/qt/test_hook.h"
#include "platform/view/image_canvas.h"
#include "platform/window/form.h"
#include "platform/window/paint_box.h"
#include "tests/qt/support/screen.h"
#include "tests/support/recorded_run.h"

namespace {

using platform::qt::test_hook::Widget;
using platform::qt::test_hook::Window;

TEST(ChartPixels, TheDesktopShowsThePagesPixelsOutsideTheTextCells) {
  const double ratio = qEnvironmentVariable("EXPECTED_DEVICE_PIXEL_RATIO").toDouble();
  ASSERT_GT(ratio, 0) << "EXPECTED_DEVICE_PIXEL_RATIO is not set";
  experiment::RunState run;
  test_support::RecordRun(run, 0, 100, 100);
  const chart::ChartView view{{1000, 600}, 100, chart::ChartMode::RepaintWithCurves};

  platform::TForm form;
  form.SetBounds(0, 0, 640, 480);
  auto* box = form.CreateControl<platform::TPaintBox>("BoiteDessin");
  box->SetBounds(0, 0, 1000, 600);
  box->OnPaint = [&](platform::TObject*) { chart::DrawChart(run, view, box->Canvas()); };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(form)));
  test_support::Settle();
  const QImage desktop = Widget(*box).grab().toImage();
  const platform::TRect shown = platform::qt::test_hook::ShownPart(*box);
  ASSERT_FALSE(shown.IsEmpty());

  // The page's picture of the same part, and the cells its texts would take.
  std::vector<platform::TPoint> texts;
  platform::ImageCanvas page(shown, ratio, box->Color(), platform::PixelOrder::RgbaBytes,
                             [&](platform::Raster&, const platform::DeviceMapping&, platform::TPoint at,
                                 const std::string&) { texts.push_back(at); });
  chart::DrawChart(run, view, page);
  const platform::Raster& picture = page.Image();
  ASSERT_EQ(desktop.width(), picture.Width());
  ASSERT_EQ(desktop.height(), picture.Height());
  ASSERT_EQ(texts.size(), 3u);
  // Every text of the chart is a short percentage: a cell as wide as "100%" in the box's font,
  // one pixel more on each side for the rounding of its edges.
  const QFontMetrics metrics(Widget(*box).font());
  std::vector<platform::TRect> cells;
  for (const platform::TPoint& at : texts) {
    platform::TRect cell = page.Mapping().ToDevice(
        {at.X, at.Y, at.X + metrics.horizontalAdvance("100%"), at.Y + metrics.height()});
    cells.push_back({cell.Left - 1, cell.Top - 1, cell.Right + 1, cell.Bottom + 1});
  }
  const auto inCell = [&](int x, int y) {
    for (const platform::TRect& c : cells) {
      if (x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom) return true;
    }
    return false;
  };

  int compared = 0;
  int red = 0;
  int differing = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (inCell(x, y)) continue;
      const std::uint32_t p = picture.At(x, y);  // red, green, blue bytes
      const QColor pageColour(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>((p >> 16) & 0xFF));
      const QColor desktopColour = desktop.pixelColor(x, y);
      ++compared;
      red += desktopColour == QColor(Qt::red);
      if (desktopColour != pageColour && differing++ < 5) {
        ADD_FAILURE() << "device pixel (" << x << ", " << y << "): desktop "
                      << desktopColour.name().toStdString() << ", page " << pageColour.name().toStdString();
      }
    }
  }
  EXPECT_EQ(differing, 0);
  // The comparison saw the chart: most of the part in view, the red interval curves in it.
  EXPECT_GT(compared, picture.Width() * picture.Height() * 9 / 10);
  EXPECT_GT(red, 100);
}

}  // namespace
