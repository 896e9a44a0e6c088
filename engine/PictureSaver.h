// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Saving the diagram picture through the save routine (core/SaveFile.h), with the program's
// input/output errors: "Disk full", "File access denied", "File not found", "I/O error %d".
#include <QIODevice>
#include <QImage>
#include <QString>
#include <string>

namespace veltrana {

// The one encoder of raster pictures: writes the picture in the format ("BMP", "PNG") to the
// device; false when the encoder fails. PNG is compressed at the level whose files are about as
// small as those of the common image tools, at a fraction of the time of the encoder's own default.
bool EncodeRaster(const QImage& picture, QIODevice& device, const char* format);

// Encodes the picture in the format ("BMP", "PNG") straight into the file. fileName is the name's
// bytes as the system takes them. An empty picture is refused before the file is touched.
void SavePicture(const QImage& picture, const std::string& fileName, const char* format);

// A Windows bitmap under the name, whatever its extension.
void SaveBitmap(const QImage& picture, const QString& fileName);

}  // namespace veltrana
