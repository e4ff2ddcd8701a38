#include "platform/window/font.h"

#include <QFontMetrics>
#include <cstdlib>

namespace platform {

namespace {

// The classic sans serif bitmap face is drawn narrower at its larger sizes: Liberation Sans
// matches its 10 and 12 point widths, Liberation Sans Narrow its 14 point widths.
constexpr int kNarrowFromPixelHeight = 18;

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

std::string SubstituteFamily(const std::string& name, int pixelHeight) {
  if (name == "MS Sans Serif" || name == "Microsoft Sans Serif") {
    return pixelHeight >= kNarrowFromPixelHeight ? "Liberation Sans Narrow" : "Liberation Sans";
  }
  return name;
}

QFont ToQFont(const TFont& font) {
  const int px = CharacterPixelHeight(SubstituteFamily(font.Name, std::abs(font.Height)), font.Height);
  QFont result(QString::fromStdString(SubstituteFamily(font.Name, px)));
  result.setPixelSize(px);
  result.setHintingPreference(QFont::PreferFullHinting);
  return result;
}

}  // namespace platform
