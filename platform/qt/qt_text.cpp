// What the shared window code asks of the desktop about texts and sizes.
#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include "platform/qt/qt_font.h"
#include "platform/window/peers.h"

namespace platform {

TextExtent MeasureText(const TFont& font, const std::string& text) {
  const QFontMetrics metrics(qt::ToQFont(font));
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

std::string LowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace platform
