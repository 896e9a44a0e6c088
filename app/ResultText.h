// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text of a result label: the number text of the real-number boxes (8 significant digits,
// 4 decimals, the locale's separator, exponent form from 10^8 on), or "NIL" for nothing found.
#include <QString>
#include <optional>

#include "core/Real6.h"

namespace veltrana {

QString ResultText(Real6 value);
QString ResultText(const std::optional<Real6>& found);

}  // namespace veltrana
