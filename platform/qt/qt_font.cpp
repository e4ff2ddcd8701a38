/*
 * Turns a layout font into a Qt font sized in pixels, with full hinting, from the family and
 * height that ResolveFont picks.
 */
#include "platform/qt/qt_font.h"

#include <QFontMetrics>

namespace platform::qt {

namespace {

QFont FaceAtPixelSize(const std::string& family, int pixelHeight) {
  QFont face(QString::fromStdString(family));
  face.setPixelSize(pixelHeight);
  return face;
}

}  // namespace

QFont ToQFont(const TFont& font) {
  const PixelFont resolved = ResolveFont(font, [](const std::string& family, int pixelHeight) {
    // The callback gives ResolveFont a face's line height in pixels, as Qt measures it.
    return QFontMetrics(FaceAtPixelSize(family, pixelHeight)).height();
  });
  QFont result = FaceAtPixelSize(resolved.Family, resolved.PixelHeight);
  result.setHintingPreference(QFont::PreferFullHinting);
  return result;
}

}  // namespace platform::qt
