// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Wide pens of an enhanced metafile made plain to the converter, which draws every pen made by
// EMR_CREATEPEN one pixel wide whatever its width. Toolkit-free.
#include <string>

namespace veltrana {

// The metafile with each EMR_CREATEPEN wider than one unit written as the equal
// EMR_EXTCREATEPEN of a geometric pen, the header's byte count following. Requires a metafile
// checked by CheckEnhancedMetafile.
std::string WithGeometricPens(const std::string& emf);

}  // namespace veltrana
