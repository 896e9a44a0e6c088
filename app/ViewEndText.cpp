// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ViewEndText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/ResultText.h"
#include "plot/ViewAxes.h"

namespace veltrana {

// Picks the notation and the number of decimals from the whole range, not from value, so both ends
// of one view take the same branch.
QString ViewEnd(Real6 value, const AxisRange& range) {
  const RoundTicks ticks = ChooseRoundTicks(range.Min, range.Max);
  const Extended largest = std::max(std::fabs(Extended(range.Min)), std::fabs(Extended(range.Max)));
  if (ScientificMagnitude(largest)) {
    QString text = QString::fromStdString(ScientificViewEnd(value, ticks));
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
  }
  const int decimals = ticks.Decimals + 1;
  // Ticks with 3 decimals give 4 here, which ResultText already shows; ticks with 4 give 5 and go
  // on to the fixed form below.
  if (decimals <= 4) return ResultText(value);
  return QLocale().toString(static_cast<double>(value.Value()), 'f', std::min(decimals, 15));
}

}  // namespace veltrana
