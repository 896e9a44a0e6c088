// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing a diagram out in the formats written (core/PictureFormats.h): its picture's pixels in a
// raster format, its vector drawing in a vector one, and larger pictures rendered from that
// drawing. Every file goes through the save routine.
#include <QImage>
#include <functional>
#include <string>

#include "core/PictureFormats.h"

namespace veltrana {

// The picture's pixels in a raster format written (Png or Bmp), saved under path.
void SavePixels(const QImage& picture, PictureFormat format, const std::string& path);
// The diagram's SVG drawing in a vector format written: the drawing itself (Svg) or on a PDF page
// of its size (Pdf), saved under path.
void SaveDrawing(const std::string& svg, PictureFormat format, const std::string& path);
// The diagram in any format written: a raster format from `pixels`, a vector one from the drawing
// that `drawing` makes, which is asked for only then.
void SaveDiagramAs(PictureFormat format, const QImage& pixels, const std::function<std::string()>& drawing,
                   const std::string& path);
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
