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

// The same for a screen's scale, whole or not (1.25, 1.5): as many device pixels as the document's
// size times scale covers, rounded up, with the image's device pixel ratio set to scale, so that
// a painter on that screen puts one image pixel on each of its pixels.
QImage RenderSvgForScreen(const QByteArray& svg, qreal scale);

}  // namespace veltrana
