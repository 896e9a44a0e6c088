#pragma once
// Saving the diagram picture: always a Windows bitmap, whatever the name's extension.
#include <QImage>
#include <QString>

namespace veltrana {

// Writes through a temporary that replaces the file only when complete; a picture that cannot be
// written is reported with the input/output error.
void SaveBitmap(const QImage& picture, const QString& fileName);

}  // namespace veltrana
