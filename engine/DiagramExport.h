// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing a diagram out: its picture as PNG or BMP, its vector drawing as SVG, and larger pictures
// rendered from that drawing. Every file goes through the save routine.
#include <QImage>
#include <string>

namespace veltrana {

enum class PictureFormat { Bmp, Png, Svg, Pdf };

// The picture's pixels in a raster format (Bmp or Png), saved under path.
void SavePixels(const QImage& picture, PictureFormat format, const std::string& path);
// A document (an SVG drawing, a text) saved under path as it is.
void SaveDocument(const std::string& bytes, const std::string& path);

// The picture encoded as PNG or BMP bytes.
QByteArray EncodePixels(const QImage& picture, PictureFormat format);
// An SVG drawing rendered at scale times its size with smooth lines and text; a drawing that
// cannot be rendered is an I/O error.
QImage RenderDrawing(const std::string& svg, int scale);
// An SVG document that shows a picture's pixels as they are, for a picture that was opened
// rather than drawn and so has no drawing of its own.
std::string PixelsAsSvg(const QImage& picture);

}  // namespace veltrana
