// Writes the program's icon, which the program carries as XPM, as a PNG file for the desktop's
// icon theme.
#include <QImage>
#include <QString>
#include <cstdio>

#include "app/resources/MAINICON.xpm"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  const QImage icon(MAINICON);
  if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "%s: the icon could not be written\n", argv[1]);
    return 1;
  }
  return 0;
}
