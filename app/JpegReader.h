#pragma once
// JPEG pictures decoded by libjpeg itself, into an RGB32 image.
#include <QImage>
#include <QString>

namespace veltrana {

// Throws the file's input/output error when it cannot be opened, and "JPEG error #n" (libjpeg's
// message number) when it is not a picture libjpeg can decode.
QImage ReadJpeg(const QString& fileName);

}  // namespace veltrana
