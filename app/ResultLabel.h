// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The labels that show results (Value, Null, Extremum, Inflection): their text can be selected
// with the mouse and copied, and a text cut at the label's edge, or at its parent's, shows whole
// in the label's tooltip.
class QLabel;

namespace veltrana {

void MakeResultLabel(QLabel* label);
// Whether the label's text is wider than the part of the label that can be seen.
bool TextIsCut(const QLabel* label);

}  // namespace veltrana
