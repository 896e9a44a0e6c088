// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A picture colour as the status line's rich text writes it, #rrggbb.
#include <QString>

#include "plot/Surface.h"

namespace veltrana {

inline QString HtmlColour(Color c) {
  return QStringLiteral("#%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg(c >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
      .arg(c >> 16 & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace veltrana
