// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The small dialog of Open Data: which columns of the file are X, Y and the standard deviations
// (none by default), and whether the points get error bars.
#include <QDialog>

#include "measured/MeasuredData.h"

class QCheckBox;
class QSpinBox;

namespace veltrana {

// What Open Data takes of a file.
struct DataChoice {
  DataColumns Columns;
  bool ErrorBars = false;
};

class TDataColumnsDialog : public QDialog {
  Q_OBJECT

 public:
  TDataColumnsDialog(QWidget* parent, const DataChoice& proposal);
  DataChoice Choice() const;

 private:
  QSpinBox *x_, *y_, *sigma_;
  QCheckBox* bars_;
};

}  // namespace veltrana
