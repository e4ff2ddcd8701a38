#include "platform/qt/qt_font.h"

#include <QFontMetrics>
#include <cstdlib>

namespace platform::qt {

namespace {

int CharacterPixelHeight(const std::string& family, int height) {
  if (height <= 0) return height == 0 ? 13 : -height;
  // A cell height: find the character height whose line spacing fits it.
  for (int px = height; px > 1; --px) {
    QFont f(QString::fromStdString(family));
    f.setPixelSize(px);
    if (QFontMetrics(f).height() <= height) return px;
  }
  return 1;
}

}  // namespace

QFont ToQFont(const TFont& font) {
  const int px = CharacterPixelHeight(SubstituteFamily(font.Name, std::abs(font.Height)), font.Height);
  QFont result(QString::fromStdString(SubstituteFamily(font.Name, px)));
  result.setPixelSize(px);
  result.setHintingPreference(QFont::PreferFullHinting);
  return result;
}

}  // namespace platform::qt
