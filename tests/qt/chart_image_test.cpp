// The chart's picture leaving the program on the desktop, at the device pixel ratio the test is
// run with: « Copier l'image » (and Ctrl+C on the focused chart) puts on the clipboard a PNG of
// the chart's part in view, pixel for pixel as the screen shows it; « Enregistrer l'image… »
// saves that picture with the chart's sentence in a band below it, and the sentence as the
// file's description.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include "chart/chart_summary.h"
#include "tests/app/main_window_fixture.h"
#include "platform/window/captioned_image.h"
#include "tests/app/menu_driver.h"

namespace {

class ChartImageTest : public MainWindowTest {
 protected:
  QWidget& Chart() { return Widget(*window->BoiteDessin); }

  // The chart's part in view as the screen shows it once the chart has the focus (the window
  // scrolls to show it): the focus frame is drawn over the picture, along its edges.
  QImage ShownChart() {
    Chart().setFocus(Qt::TabFocusReason);
    test_support::Settle();
    return Chart().grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The top of `image` is `shown`, pixel for pixel, inside the focus frame.
  void ExpectShown(const QImage& image, const QImage& shown) {
    ASSERT_EQ(image.width(), shown.width());
    ASSERT_GE(image.height(), shown.height());
    const QImage top = image.copy(0, 0, shown.width(), shown.height()).convertToFormat(QImage::Format_RGB32);
    const int frame = static_cast<int>(4 * ratio);
    int differing = 0;
    for (int y = frame; y < shown.height() - frame; ++y) {
      for (int x = frame; x < shown.width() - frame; ++x) {
        if (top.pixel(x, y) != shown.pixel(x, y) && differing++ < 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(differing, 0);
  }

  // Ctrl+C on the focused chart puts `shown` on the clipboard as a PNG, without an error.
  void ExpectCtrlCCopies(const QImage& shown);

  double ratio = qEnvironmentVariable("EXPECTED_DEVICE_PIXEL_RATIO").toDouble();
  QTemporaryDir folder;
};

// The PNG another program pastes, decoded.
QImage PastedPng() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(data && data->hasFormat("image/png"));
  return data ? QImage::fromData(data->data("image/png"), "PNG") : QImage();
}

void ChartImageTest::ExpectCtrlCCopies(const QImage& shown) {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&Chart(), Qt::Key_C, Qt::ControlModifier);
  const QImage pasted = PastedPng();
  ASSERT_FALSE(pasted.isNull());
  EXPECT_EQ(pasted.height(), shown.height());
  ExpectShown(pasted, shown);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ChartImageTest, CtrlCOnTheFocusedChartCopiesThePartInViewAsShown) {
  ASSERT_GT(ratio, 0) << "EXPECTED_DEVICE_PIXEL_RATIO is not set";
  ShowWindow();
  Run("100");
  const QImage shown = ShownChart();
  const platform::TRect part = ShownPart(*window->BoiteDessin);
  ASSERT_EQ(shown.width(), static_cast<int>(std::lround(static_cast<double>(part.Right - part.Left) * ratio)));
  ExpectCtrlCCopies(shown);
}

TEST_F(ChartImageTest, CopyImageFromTheMenuCopiesTheSamePicture) {
  ShowWindow();
  Run("30");
  const QImage shown = ShownChart();
  QGuiApplication::clipboard()->clear();
  WhenShown menu(OpenMenu, [](QWidget& widget) {
    QTest::keyClick(&widget, Qt::Key_Down);
    QTest::keyClick(&widget, Qt::Key_Return);
  });
  Chart().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Chart(), Qt::Key_F10, Qt::ShiftModifier);
  QTest::qWait(50);
  const QImage pasted = PastedPng();
  ASSERT_FALSE(pasted.isNull());
  EXPECT_EQ(pasted.height(), shown.height());
  ExpectShown(pasted, shown);
}

// In the overview the chart fits the part in view: the copy and the saved picture are the whole
// run, as shown.
TEST_F(ChartImageTest, InTheOverviewTheCopyAndTheSavedImageAreTheWholeRunAsShown) {
  ShowWindow();
  Run("1000");
  window->BoutonVueEnsemble->Click();
  test_support::Settle();
  const platform::TRect part = ShownPart(*window->BoiteDessin);
  EXPECT_EQ(part.Right - part.Left, window->BoiteDessin->Width()) << "the whole chart is in view";
  const QImage shown = ShownChart();
  ExpectCtrlCCopies(shown);
  const QString name = folder.filePath("vue-d-ensemble.png");
  ChooseAndSaveAs(Chart(), 2, name);
  const QImage saved(name, "PNG");
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(saved.height(), shown.height()) << "the sentence's band below";
  ExpectShown(saved, shown);
}

// Before any toss, Ctrl+C copies nothing: the item is disabled, as in the menu.
TEST_F(ChartImageTest, CtrlCBeforeAnyTossCopiesNothing) {
  ShowWindow();
  QGuiApplication::clipboard()->setText("avant");
  Chart().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Chart(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "avant");
}

TEST_F(ChartImageTest, TheSavedImageIsTheChartWithItsSentenceBelowAndAsItsDescription) {
  ShowWindow();
  Run("100");
  const QImage shown = ShownChart();
  const QString name = folder.filePath("séance.png");
  const std::string suggested = ChooseAndSaveAs(Chart(), 2, name);
  EXPECT_EQ(QFileInfo(QString::fromStdString(suggested)).fileName(), "intervalle-de-fluctuation-100-lancers.png");
  EXPECT_TRUE(errors.empty());
  QImage saved(name, "PNG");
  ASSERT_FALSE(saved.isNull());
  const std::string sentence = chart::ChartSummary(window->runState);
  ASSERT_EQ(sentence.rfind("Après 100 lancers : ", 0), 0U) << sentence;
  EXPECT_EQ(saved.text("Description").toStdString(), sentence);
  ExpectShown(saved, shown);

  // The band below: the window's colour, with text in it, on at least one line's height.
  const QImage band = saved.copy(0, shown.height(), saved.width(), saved.height() - shown.height())
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_GE(band.height(), static_cast<int>(16 * ratio));
  const QColor window(240, 240, 240);
  int background = 0;
  int dark = 0;
  for (int y = 0; y < band.height(); ++y) {
    for (int x = 0; x < band.width(); ++x) {
      const QColor c = band.pixelColor(x, y);
      background += c == window;
      dark += c.lightness() < 100;
    }
  }
  EXPECT_GT(background, band.width() * band.height() * 3 / 4);
  EXPECT_GT(dark, 50);
  // The band's margins and its last rows are the window's colour: the text is whole inside.
  for (int x = 0; x < band.width(); ++x) EXPECT_EQ(band.pixelColor(x, band.height() - 1), window) << x;
}

// A sentence wider than the picture goes on more lines: the band of a narrow chart is taller.
TEST_F(ChartImageTest, TheSentenceIsWrappedInANarrowPicture) {
  ShowWindow();
  Run("100");
  platform::TClipboardImage narrow = window->BoiteDessin->ShownImage();
  const platform::TClipboardImage wide = platform::CaptionedImage(narrow, chart::ChartSummary(window->runState),
                                                                 window->Font(), window->Color());
  narrow.Width = static_cast<int>(200 * ratio);
  narrow.Rgba.resize(static_cast<std::size_t>(narrow.Width) * narrow.Height * 4);
  const platform::TClipboardImage wrapped = platform::CaptionedImage(
      narrow, chart::ChartSummary(window->runState), window->Font(), window->Color());
  EXPECT_GT(wrapped.Height - narrow.Height, wide.Height - narrow.Height);
}

TEST_F(ChartImageTest, ACancelledDialogSavesNothingAndARefusedFileIsReportedInFrench) {
  ShowWindow();
  Run("100");
  ChooseAndSaveAs(Chart(), 2, {});
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

  QFile plain(folder.filePath("pas-un-dossier"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString name = folder.filePath("pas-un-dossier/image.png");
  ChooseAndSaveAs(Chart(), 2, name);
  EXPECT_EQ(errors, (std::vector<std::string>{"Impossible d'enregistrer « " + name.toStdString() +
                                              " » : N'est pas un dossier."}));
  EXPECT_EQ(window->Edit9->Text(), "100");
}

}  // namespace
