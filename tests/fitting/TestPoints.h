// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Measured points made in a test, as the reader would give them: sigma, when given, as column 3.
#include <vector>

#include "measured/MeasuredData.h"

namespace veltrana {

inline MeasuredData Points(const std::vector<long double>& x, const std::vector<long double>& y,
                           const std::vector<long double>& sigma = {}) {
  MeasuredData d;
  d.Name = "points";
  d.X = x;
  d.Y = y;
  d.Sigma = sigma;
  if (!sigma.empty()) d.Columns.Sigma = 3;
  return d;
}

}  // namespace veltrana
