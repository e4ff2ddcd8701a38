// What the shared window code asks of the desktop about texts and sizes.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "platform/qt/qt_font.h"
#include "platform/window/peers.h"

namespace platform {

// Width is the pen's advance over the whole string, not its ink bounds. Height is the font's line
// height, whatever characters the text holds.
TextExtent MeasureText(const TFont& font, const std::string& text) {
  const QFontMetrics metrics(qt::ToQFont(font));
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

// Qt writes the text on the image's own pixels, scaled to its density.
void WriteText(Raster& image, const DeviceMapping& mapping, TPoint at, const std::string& text, const TFont& font,
               TColor background) {
  // Wraps the raster's own buffer without copying it, so painting writes straight into the raster.
  // Rows are Width×4 bytes with no padding, and the pixel order picks one of Qt's two 32-bit
  // formats.
  QImage pixels(reinterpret_cast<uchar*>(image.Pixels()), image.Width(), image.Height(),
                static_cast<qsizetype>(image.Width()) * 4,
                image.Order() == PixelOrder::XrgbWords ? QImage::Format_RGB32 : QImage::Format_RGBA8888);
  const QFont qfont = qt::ToQFont(font);
  const QFontMetrics metrics(qfont);
  const QString s = QString::fromStdString(text);
  QPainter painter(&pixels);
  // Scale first, then translate. The shift is then in logical units: with ratio 2, origin (100,50)
  // and at (110,60), the cell starts at pixel (20,20).
  painter.scale(mapping.ratio, mapping.ratio);
  painter.translate(static_cast<double>(-mapping.origin.X), static_cast<double>(-mapping.origin.Y));
  const QRect cell(static_cast<int>(at.X), static_cast<int>(at.Y), metrics.horizontalAdvance(s), metrics.height());
  // The background fills the text's cell first, so new text over old text leaves none of the old
  // showing. The cell is as wide as MeasureText reports.
  painter.fillRect(cell, QColor(RedOf(background), GreenOf(background), BlueOf(background)));
  painter.setFont(qfont);
  painter.setPen(QColor(RedOf(font.Color), GreenOf(font.Color), BlueOf(font.Color)));
  // drawText places the baseline, so the cell's top is moved down by the ascent.
  painter.drawText(QPoint(cell.left(), cell.top() + metrics.ascent()), s);
}

// Uses Qt's Unicode case rules, so letters outside ASCII such as É are lowered too.
std::string LowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace platform
