// The clipboard on the Qt desktop: the system's, through QClipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include "platform/qt/qt_application.h"

namespace platform::qt {

void QtApplication::PutImageOnClipboard(const TClipboardImage& image) {
  QImage picture(image.Rgba.data(), image.Width, image.Height, image.Width * 4, QImage::Format_RGBA8888);
  QImage owned = picture.copy();
  owned.setDevicePixelRatio(image.PixelRatio);
  QGuiApplication::clipboard()->setImage(owned);
}

void QtApplication::PutTextOnClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace platform::qt
