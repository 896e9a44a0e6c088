// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An SVG drawing rendered into a picture `scale` times the document's size, with smooth lines and
// text: the sharp large pictures of a diagram come from its vector drawing.
#include <QByteArray>
#include <QImage>

namespace veltrana {

// An RGB32 image of scale x the document's width and height, white where nothing is drawn; a null
// image when the document cannot be read.
QImage RenderSvg(const QByteArray& svg, int scale);

}  // namespace veltrana
