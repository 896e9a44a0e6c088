// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text measured as the QImage surface draws it: the cell of the font at 96 dpi and its ascent, so
// that a vector drawing puts labels and their backgrounds where the picture has them.
#include <string>

#include "plot/SvgSurface.h"

namespace veltrana {

TextBox MeasureTextWithQt(const FontState& font, const std::string& text);

}  // namespace veltrana
