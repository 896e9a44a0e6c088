// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The classic dialog font of the program's windows, by its height in pixels ("MS Sans Serif"
// 8 points is 11). On a screen of scale 1 the regular face is the bitmap face drawn to that
// font's metrics; the toolkit cannot embolden a bitmap face, so bold text takes a scalable sans
// serif face of the same pixel height. A bitmap face cannot grow with a scaled screen either (its
// glyphs would keep their size and only their places would spread), so at any other scale the
// regular text takes the scalable face too, narrowed to the bitmap face's widths.
#include <QFont>
#include <QString>

namespace veltrana {

inline const QString kWindowFamily = QStringLiteral("MS Sans Serif");
inline const QString kBoldWindowFamily = QStringLiteral("Liberation Sans");
// The scalable face at this width in percent sets a caption about as wide as the bitmap face.
constexpr int kOutlineStretch = 93;

// The font at that height for the screens the program shows on now. The bitmap face is loaded
// the first time it is asked for.
QFont WindowFont(int pixels, bool bold = false);

// True when the screens are scaled, so that the bitmap face is not used.
bool ScaledScreens();

// Registers the bitmap face with the toolkit, once; false when its file is missing or unusable,
// and the family then falls back on a scalable face.
bool LoadWindowFace();

}  // namespace veltrana
