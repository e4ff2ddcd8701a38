#pragma once

#include <QColor>
#include <QFont>

#include "platform/view/color.h"
#include "platform/window/font.h"

namespace platform::qt {

inline QColor ToQColor(TColor c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The installed font that stands in for a layout font, sized in pixels.
QFont ToQFont(const TFont& font);

}  // namespace platform::qt
