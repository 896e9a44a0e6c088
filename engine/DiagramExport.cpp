// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramExport.h"

#include <QBuffer>
#include <cerrno>

#include "core/Errors.h"
#include "core/SaveFile.h"
#include "engine/PictureSaver.h"
#include "plot/SvgRaster.h"

namespace veltrana {

namespace {
// Encodes pictures, renders drawings and saves both, turning encoding and rendering failures into
// I/O errors. Any format but Png gives "BMP" here, so callers must handle Svg before they ask for
// pixels.
const char* RasterFormatName(PictureFormat format) { return format == PictureFormat::Png ? "PNG" : "BMP"; }
}  // namespace

QByteArray EncodePixels(const QImage& picture, PictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!EncodeRaster(picture, buffer, RasterFormatName(format))) throw OtherIoError(EIO);
  return bytes;
}

void SavePixels(const QImage& picture, PictureFormat format, const std::string& path) {
  SavePicture(picture, path, RasterFormatName(format));
}

void SaveDocument(const std::string& bytes, const std::string& path) {
  SaveFile file(path);
  file.Write(bytes);
  // Write may only have filled the buffer. Without this call the destructor would drop those bytes
  // and remove any temporary.
  file.Commit();
}

QImage RenderDrawing(const std::string& svg, int scale) {
  QImage image = RenderSvg(QByteArray::fromStdString(svg), scale);
  // A failed rendering arrives as a null image, so it is caught before a caller can save it.
  if (image.isNull()) throw OtherIoError(EIO);
  return image;
}

std::string PixelsAsSvg(const QImage& picture) {
  // PNG keeps the pixels exactly, and base64 needs no escaping inside an XML attribute. It takes
  // four characters for three bytes, so 300 bytes become 400.
  const QByteArray png = EncodePixels(picture, PictureFormat::Png).toBase64();
  const std::string w = std::to_string(picture.width()), h = std::to_string(picture.height());
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
         "width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n"
         "<image x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" xlink:href=\"data:image/png;base64," +
         png.toStdString() + "\"/>\n</svg>\n";
}

}  // namespace veltrana
