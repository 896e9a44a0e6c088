// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Item views that draw their texts 2 pixels from the edges of a cell, as the classic list box and
// string grid do, rather than the toolkit's 3: the boxes were sized for that room.
class QWidget;

namespace veltrana {

void UseClassicCellMargins(QWidget* view);

}  // namespace veltrana
