#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace test_support {

// What the screen shows of a window's client area now, without asking any widget to paint.
QImage ScreenOf(QWidget& window);

// The colour the screen shows at a point of `widget`.
QColor ScreenPixel(QWidget& widget, QPoint at);

// Handles pending events, repaints included.
void Settle();

}  // namespace test_support
