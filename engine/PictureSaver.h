// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Saving the diagram picture through the save routine (core/SaveFile.h), with the program's
// input/output errors: "Disk full", "File access denied", "File not found", "I/O error %d".
#include <QImage>
#include <QString>
#include <string>

namespace veltrana {

// Encodes the picture in the format ("BMP", "PNG") straight into the file. fileName is the name's
// bytes as the system takes them. An empty picture is refused before the file is touched.
void SavePicture(const QImage& picture, const std::string& fileName, const char* format);

// The main window's Save Diagram: always a Windows bitmap, whatever the name's extension.
void SaveBitmap(const QImage& picture, const QString& fileName);

}  // namespace veltrana
