// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small pictures of every kind the diagram can open, made on the spot; the two metafiles (a red
// rectangle (10, 10)-(90, 40) on a 100 x 50 picture) come from PictureBytes.h.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <string>

#include "tests/support/PictureBytes.h"

namespace veltrana::test {

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool WriteBytes(const QString& path, const std::string& bytes) {
  return WriteBytes(path, QByteArray::fromStdString(bytes));
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture with a red left half and a blue right half, so that orientation shows.
inline QImage TwoColourImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  return image;
}

inline bool IsRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }
inline bool IsBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }
inline bool IsWhite(QRgb p) { return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240; }

}  // namespace veltrana::test
