// SPDX-License-Identifier: GPL-2.0-or-later
// Renders the program's SVG icon into PNG icons, at build time:
//   veltrana_icon_pngs ICON.svg FOLDER SIZE...
// writes FOLDER/SIZE.png for each size, the drawing scaled to fill the square, on transparency.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: veltrana_icon_pngs ICON.svg FOLDER SIZE...\n");
    return 2;
  }
  // No display is needed to paint into an image.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "veltrana_icon_pngs: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "veltrana_icon_pngs: bad size %s\n", argv[i]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      svg.render(&painter, QRectF(0, 0, size, size));
    }
    const QString path = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/') + QString::number(size) + QStringLiteral(".png");
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
      std::fprintf(stderr, "veltrana_icon_pngs: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
