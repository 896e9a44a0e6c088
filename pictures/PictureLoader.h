// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening a picture for the diagram: the kind is chosen by the name's extension, and whatever the
// kind, the result is a bitmap that can be drawn into.
#include <QImage>
#include <QString>
#include <string>

#include "core/WorkProgress.h"

namespace veltrana {

// The formats core/PictureFormats.h says Open Diagram reads: bmp and ico through Qt's readers,
// jpg and jpeg through libjpeg, emf and wmf drawn by the contained metafile helper, whose wait
// progress hears of (WorkCancelled when it asks to stop); the extension is compared without regard
// to case. Only a regular file is read (core/ReadFile.h). Returns a Format_RGB32 image of at least 1 x 1 pixels.
// Throws "Unknown picture file extension (.%s)" for any other extension, RefusedError naming the
// size when the header claims more than kMaxPicturePixels (PictureLimits.h), "Bitmap image is not
// valid" (and the like for the other kinds) for a damaged file, and the input/output error when
// the file cannot be read ("File access denied" for a folder, a FIFO or a device).
QImage LoadPicture(const std::string& path, WorkProgress* progress = nullptr);  // the name's bytes as given
QImage LoadPicture(const QString& fileName, WorkProgress* progress = nullptr);
inline QImage LoadPicture(const char* path, WorkProgress* progress = nullptr) {
  return LoadPicture(std::string(path), progress);
}

}  // namespace veltrana
