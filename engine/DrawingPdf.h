// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A diagram's vector drawing put on paper: into a PDF of one page of the picture's size (a pixel a
// point), and onto any painter within a rectangle. Lines and areas stay
// vectors, the text stays text in its embedded face.
#include <QByteArray>
#include <QRectF>
#include <string>

class QPainter;

namespace veltrana {

// The picture's pixels an inch: a drawing on paper at this density has the screen's true size.
constexpr int kScreenDotsPerInch = 96;

// Paints the SVG drawing into target; a drawing that cannot be read is an I/O error.
void PaintDrawing(QPainter& painter, const std::string& svg, const QRectF& target);

// The drawing as a PDF document of one page exactly its size, a pixel of the drawing a point.
QByteArray DrawingAsPdf(const std::string& svg);

// Where a drawing of size w x h goes on a printable area, at its top left, keeping its shape: as
// wide as the area (lower where the area is too low for that), or with trueSize at its true size
// at the printer's resolution, smaller only where that does not fit.
QRectF PlaceOnPage(double w, double h, const QRectF& printable, double printerDotsPerInch, bool trueSize = false);

}  // namespace veltrana
