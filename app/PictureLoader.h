#pragma once
// Opening a picture for the diagram: the kind is chosen by the name's extension, and whatever the
// kind, the result is a bitmap that can be drawn into.
#include <QImage>
#include <QString>

namespace veltrana {

// bmp and ico through Qt's readers, jpg and jpeg through libjpeg, emf and wmf through an SVG
// conversion; the extension is compared without regard to case. Returns a Format_RGB32 image.
// Throws "Unknown picture file extension (.%s)" for any other extension, "Bitmap image is not
// valid" (and the like for the other kinds) for a damaged file, and the input/output error when
// the file cannot be read.
QImage LoadPicture(const QString& fileName);

}  // namespace veltrana
