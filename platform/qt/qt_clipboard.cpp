// The clipboard on the Qt desktop: the system's, through QClipboard. A picture is offered as
// Qt's image, which the desktop converts to what a program asks, and as the shared PNG bytes,
// the same file the page offers.
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

#include "platform/qt/qt_application.h"
#include "platform/view/png.h"

namespace platform::qt {

void QtApplication::PutImageOnClipboard(const TClipboardImage& image) {
  QImage picture(image.Rgba.data(), image.Width, image.Height, image.Width * 4, QImage::Format_RGBA8888);
  QImage owned = picture.copy();
  owned.setDevicePixelRatio(image.PixelRatio);
  const std::string png = EncodePng(image.Width, image.Height, image.Rgba.data(), {});
  auto* data = new QMimeData;  // owned by the clipboard
  data->setImageData(owned);
  data->setData("image/png", QByteArray(png.data(), static_cast<qsizetype>(png.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

void QtApplication::PutTextOnClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace platform::qt
