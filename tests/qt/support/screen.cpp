/*
 * Reads what the screen shows by grabbing a widget's top-level window, maps a widget point into
 * that window to read one pixel, and drains pending events so that repaints land before a read.
 */
#include "tests/qt/support/screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace test_support {

QImage ScreenOf(QWidget& window) {
  QWidget* top = window.window();
  // Falls back to the primary screen when the window has no screen of its own.
  QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
  return screen->grabWindow(top->winId()).toImage();
}

QColor ScreenPixel(QWidget& widget, QPoint at) {
  const QImage image = ScreenOf(widget);
  // The grab covers the whole top-level window, so the point is moved from the widget's
  // coordinates into the window's.
  const QPoint inWindow = widget.mapTo(widget.window(), at);
  return image.pixelColor(inWindow);
}

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace test_support
