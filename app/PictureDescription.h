// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a screen reader says the diagram picture shows: its curves or its surface and view, and
// the ranges of its axes.
#include <QString>
#include <optional>

#include "engine/PictureDrawing.h"

namespace veltrana {

// "Curves Y=Asin(BX+C), Y'; X from -10 to 10, Y from -1 to 1" for a curve diagram (the ranges of
// its view where it was drawn in one); the surface's function and view for page XYZ; what was
// opened for a picture not drawn by the program.
QString DescribePicture(const std::optional<DiagramSource>& drawing);

}  // namespace veltrana
