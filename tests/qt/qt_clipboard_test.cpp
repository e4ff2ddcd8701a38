// The desktop's clipboard: what the program puts there is what another program pastes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/window/application.h"

namespace {

TEST(ClipboardTest, AnImageIsPastedWithItsPixelsAndATextAsWritten) {
  // Two pixels: opaque red, half-transparent blue; at two device pixels to a pixel.
  platform::TClipboardImage image{2, 1, 2.0, {255, 0, 0, 255, 0, 0, 255, 128}};
  platform::Application->CopyImage(image);
  const QImage pasted = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGBA8888);
  ASSERT_EQ(pasted.size(), QSize(2, 1));
  EXPECT_EQ(pasted.pixelColor(0, 0), QColor(255, 0, 0, 255));
  EXPECT_EQ(pasted.pixelColor(1, 0).blue(), 255);
  EXPECT_EQ(pasted.pixelColor(1, 0).alpha(), 128);

  platform::Application->CopyText("Après 100 lancers : 20 pièces sur 20");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Après 100 lancers : 20 pièces sur 20");
}

}  // namespace
