// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// PageControl1: the two pages "XY" and "XYZ", every tab of one fixed width.
#include <QTabWidget>

#include "windows/FixedTabBar.h"

namespace veltrana {

class TPageControl : public QTabWidget {
 public:
  TPageControl(int tabWidth, QWidget* parent = nullptr) : QTabWidget(parent) {
    setTabBar(new FixedTabBar(tabWidth, this));
  }
};

}  // namespace veltrana
