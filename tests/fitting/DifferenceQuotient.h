// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The derivative of a fit model by one coefficient as a central difference quotient: the
// independent reference of the models' forward-mode derivatives.
#include <cmath>

#include "fitting/FitModel.h"

namespace veltrana::test {

inline Extended DifferenceQuotient(const FitModel& model, FitCoefficients c, Extended x, int k) {
  const auto at = static_cast<std::size_t>(k);
  const Extended h = 1e-6L * (c[at] != 0 ? std::fabs(c[at]) : 1);
  const Extended middle = c[at];
  Extended up = 0, down = 0;
  c[at] = middle + h;
  model.Evaluate(c, x, 0, up, nullptr);
  c[at] = middle - h;
  model.Evaluate(c, x, 0, down, nullptr);
  return (up - down) / (2 * h);
}

}  // namespace veltrana::test
