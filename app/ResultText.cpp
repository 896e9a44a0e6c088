// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ResultText.h"

#include "controls/NumberText.h"
#include "controls/LocaleSeparator.h"

namespace veltrana {

namespace {
constexpr int kSignificant = 8;  // F1 of the boxes
constexpr int kDecimals = 4;     // F2 of the boxes
}  // namespace

QString ResultText(Real6 value) {
  return QString::fromStdString(FormatReal(value.Value(), kSignificant, kDecimals, LocaleSeparator()));
}

QString ResultText(const std::optional<Real6>& found) {
  return found ? ResultText(*found) : QStringLiteral("NIL");
}

}  // namespace veltrana
