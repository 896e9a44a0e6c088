// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/DiagramExport.h"

#include <QBuffer>
#include <cerrno>
#include <stdexcept>

#include "core/Errors.h"
#include "core/SaveFile.h"
#include "engine/DrawingPdf.h"
#include "engine/PictureSaver.h"
#include "plot/SvgRaster.h"

namespace veltrana {

namespace {
// The encoder's name of a raster format written.
const char* RasterFormatName(PictureFormat format) {
  if (format == PictureFormat::Png) return "PNG";
  if (format == PictureFormat::Bmp) return "BMP";
  // Svg and Pdf end up here, as would a format added without a branch above; that is a caller's
  // mistake, so it is a logic_error and not an I/O error.
  throw std::logic_error("no pixel writer for " + std::string(PictureFormatOf(format).Name));
}
}  // namespace

QByteArray EncodePixels(const QImage& picture, PictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The encoder's result is only tested for success, so any failure is raised as the general EIO
  // and partly filled bytes never reach the caller.
  if (!EncodeRaster(picture, buffer, RasterFormatName(format))) throw OtherIoError(EIO);
  return bytes;
}

void SavePixels(const QImage& picture, PictureFormat format, const std::string& path) {
  SavePicture(picture, path, RasterFormatName(format));
}

// The PDF is converted in full before SaveDocument is called, so a conversion that throws leaves
// path untouched.
void SaveDrawing(const std::string& svg, PictureFormat format, const std::string& path) {
  if (format == PictureFormat::Svg)
    SaveDocument(svg, path);
  else if (format == PictureFormat::Pdf)
    SaveDocument(DrawingAsPdf(svg).toStdString(), path);
  else
    throw std::logic_error("no drawing writer for " + std::string(PictureFormatOf(format).Name));
}

// drawing is called only for a vector format, so a PNG or BMP export never pays for building the
// SVG; pixels is ignored for Svg and Pdf.
void SaveDiagramAs(PictureFormat format, const QImage& pixels, const std::function<std::string()>& drawing,
                   const std::string& path) {
  if (PictureFormatOf(format).Kind == PictureKind::Vector)
    SaveDrawing(drawing(), format, path);
  else
    SavePixels(pixels, format, path);
}

void SaveDocument(const std::string& bytes, const std::string& path) {
  SaveFile file(path);
  // An exception from Write skips Commit, which must come last.
  file.Write(bytes);
  file.Commit();
}

QImage RenderDrawing(const std::string& svg, int scale) {
  QImage image = RenderSvg(QByteArray::fromStdString(svg), scale);
  // A null image is how a failed rendering shows; raising it here means callers never receive one.
  if (image.isNull()) throw OtherIoError(EIO);
  return image;
}

std::string PixelsAsSvg(const QImage& picture) {
  // Base64 turns each 3 bytes into 4 characters, none of which needs escaping inside the XML
  // attribute.
  const QByteArray png = EncodePixels(picture, PictureFormat::Png).toBase64();
  // The size serves as both the drawing's size and its viewBox: a 640 by 480 picture gets viewBox
  // "0 0 640 480", so one user unit is one pixel.
  const std::string w = std::to_string(picture.width()), h = std::to_string(picture.height());
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
         "width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n"
         "<image x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" xlink:href=\"data:image/png;base64," +
         png.toStdString() + "\"/>\n</svg>\n";
}

}  // namespace veltrana
