// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A tab bar whose tabs all have one width, whatever their captions.
#include <QTabBar>

namespace veltrana {

class FixedTabBar : public QTabBar {
 public:
  FixedTabBar(int tabWidth, QWidget* parent = nullptr) : QTabBar(parent), tabWidth_(tabWidth) {
    setExpanding(false);
    setDrawBase(false);
    // A caption too long for its tab is cut at the edge, never shortened with an ellipsis.
    setElideMode(Qt::ElideNone);
  }

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(tabWidth_);
    return size;
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

 private:
  int tabWidth_;
};

}  // namespace veltrana
