// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/CellMargins.h"

#include <QApplication>
#include <QProxyStyle>
#include <QWidget>

namespace veltrana {

namespace {
class ClassicCellStyle : public QProxyStyle {
 public:
  ClassicCellStyle() { setParent(qApp); }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // The view items' text margin is this metric plus one on each side.
    if (metric == PM_FocusFrameHMargin) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};
}  // namespace

void UseClassicCellMargins(QWidget* view) {
  // One style for every such view, living as long as the application.
  static ClassicCellStyle* style = new ClassicCellStyle;
  view->setStyle(style);
}

}  // namespace veltrana
