// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the keyboard and assistive technology need of the main window: the order in which Tab
// visits its controls, and the names a screen reader gives the boxes, lists, grids and picture.
namespace veltrana {

class TForm1;

// Tab goes through the controls in the order of their places, from the top left to the bottom
// right: the picture, the Value point and its buttons, the sampling ranges, the tabs, and then
// the controls of the page shown. Shift+Tab goes back the same way.
void SetTabOrder(TForm1& form);

// Each box, list, grid is named by its caption ("X min", "X max", "X del"), the view buttons by
// their view alone, the method box "Extremum method" and the picture, an image, "Diagram"; the
// result labels by what they hold ("Null result"), their text read as the value; the grids' rows
// by the letters A to J; no name ends in blanks. The picture gets its focus ring.
void NameControls(TForm1& form);

}  // namespace veltrana
