#pragma once
// Saving the diagram picture, with the program's input/output errors.
#include <QImage>
#include <QString>

namespace veltrana {

// Writes the picture in the format ("BMP", "PNG") through a temporary that replaces the file only
// when complete; a picture that cannot be written is reported with the input/output error.
void SavePicture(const QImage& picture, const QString& fileName, const char* format);

// The main window's Save Diagram: always a Windows bitmap, whatever the name's extension.
void SaveBitmap(const QImage& picture, const QString& fileName);

}  // namespace veltrana
