// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Names the keyboard and accessibility tests use for a widget: its own object name, or that of
// the nearest enclosing control that has one (the tab bar of PageControl1, the line edit of
// ComboBox1).
#include <QString>
#include <QWidget>

namespace veltrana::test {

inline QString ControlName(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (!w->objectName().isEmpty()) return w->objectName();
  return QStringLiteral("(none)");
}

}  // namespace veltrana::test
