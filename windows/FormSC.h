// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// "System of coordinates": edits the three axes and the linking of points of the working
// parameters it is handed. The boxes show the axis of the selected tab; the values go back into
// the parameters only on "OK".
// Created once; its working copies and its tab live as long as the program.
#include <QDialog>
#include <array>

#include "core/NumberTypes.h"
#include "engine/Parameters.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace veltrana {

class FixedTabBar;
class TEditR;

class TFormSC : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSC(WorkingParameters& params, QWidget* parent = nullptr);

  FixedTabBar* TabControl1;
  QFrame* TabPage;  // the area under the tabs that the boxes stand on
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  TEditR* EditR1;
  TEditR* EditR2;
  TEditR* EditR3;
  QCheckBox* CheckBox1;
  QPushButton* Button1;
  QPushButton* Button2;

  // The tab whose working copy the boxes show; it stays behind when a store fails.
  int ShownTab() const { return shownTab_; }

 public slots:
  void FormShow();
  void TabControl1Change();
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Object names, the tab order and the names a screen reader gives the boxes.
  void NameControls();
  void ShowAxis(const AxisRange& axis);
  // Reads the boxes in order into the axis; a box that is not a number stops it there.
  void StoreAxis(AxisRange& axis);

  WorkingParameters& params_;
  std::array<AxisRange, 3> copies_{};  // X, Y, Z
  int shownTab_ = 0;
};

}  // namespace veltrana
