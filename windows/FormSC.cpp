// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/FormSC.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <initializer_list>
#include <utility>

#include "engine/Parameters.h"
#include "controls/ErrorReporter.h"
#include "controls/EditR.h"
#include "windows/FixedTabBar.h"
#include "windows/WindowFont.h"

namespace veltrana {

namespace {
// Edits three axis ranges through a single set of three boxes. Each showing copies the axes from
// the parameters into copies_, and the boxes hold the copy that shownTab_ names. A change of tab
// stores the boxes into that copy before it loads the next one; OK stores the last one and writes
// all three back with the linking flag. The order matters throughout: store under the old
// shownTab_ first, then move it. Cancel leaves the axes as they were and AxesAccepted false.
TEditR* AxisBox(QWidget* parent, const QRect& place, float xMin, float xMax, float xDel) {
  auto* box = new TEditR(parent);
  box->setGeometry(place);
  box->SetXMin(xMin);
  box->SetXMax(xMax);
  box->SetXDel(xDel);
  return box;
}
QLabel* PageLabel(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->move(24, top);
  label->adjustSize();
  return label;
}
}  // namespace

// Keeps a reference to params, which must outlive the dialog.
TFormSC::TFormSC(WorkingParameters& params, QWidget* parent) : QDialog(parent), params_(params) {
  setWindowTitle(QStringLiteral("System of coordinates"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(11));
  setFixedSize(383, 196);

  TabControl1 = new FixedTabBar(80, this);
  TabControl1->addTab(QStringLiteral("Axis X"));
  TabControl1->addTab(QStringLiteral("Axis Y"));
  TabControl1->addTab(QStringLiteral("Axis Z"));
  TabControl1->move(8, 8);
  TabControl1->resize(TabControl1->sizeHint());
  TabPage = new QFrame(this);
  TabPage->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  // The page overlaps the tab bar by one pixel, and its lower edge stays at 153 whatever the bar's
  // height: a bar of 25 gives top 32 and height 121.
  TabPage->setGeometry(8, 8 + TabControl1->height() - 1, 281, 145 - TabControl1->height() + 1);
  // Brings the tabs in front of the page where the two overlap.
  TabControl1->raise();

  Label1 = PageLabel(TabPage, QStringLiteral("Min value"), 20);
  Label2 = PageLabel(TabPage, QStringLiteral("Max value"), 52);
  Label3 = PageLabel(TabPage, QStringLiteral("Interval"), 84);
  // The limits handed to the minimum (-100 to 0) and the maximum (0 to 100) meet at 0, and those
  // of the interval begin above zero.
  EditR1 = AxisBox(TabPage, QRect(120, 16, 121, 21), -100, 0, 1);
  EditR2 = AxisBox(TabPage, QRect(120, 48, 121, 21), 0, 100, 1);
  EditR3 = AxisBox(TabPage, QRect(120, 80, 121, 21), 0.01f, 10, 1);

  CheckBox1 = new QCheckBox(QStringLiteral("Linking of points"), this);
  CheckBox1->move(16, 164);
  CheckBox1->adjustSize();

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(300, 16, 75, 25);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setGeometry(300, 48, 75, 25);
  // No default button: Enter in a box only tidies its number, it does not close the dialog.
  Button1->setAutoDefault(false);
  Button2->setAutoDefault(false);

  NameControls();

  // Connected only now: adding the first tab already emits currentChanged, and the handler needs
  // the boxes.
  connect(TabControl1, &QTabBar::currentChanged, this, &TFormSC::TabControl1Change);
  connect(Button1, &QPushButton::clicked, this, &TFormSC::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormSC::Button2Click);
}

void TFormSC::NameControls() {
  const std::initializer_list<std::pair<QWidget*, const char*>> controls = {
      {TabControl1, "TabControl1"}, {EditR1, "EditR1"}, {EditR2, "EditR2"}, {EditR3, "EditR3"},
      {Button1, "Button1"},         {Button2, "Button2"}, {CheckBox1, "CheckBox1"}};
  QWidget* previous = nullptr;
  for (const auto& [widget, name] : controls) {
    widget->setObjectName(QString::fromLatin1(name));
    // Tab follows the order of the controls above: the axis tabs, its three values, the buttons
    // and last the linking of points.
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
  EditR1->setAccessibleName(Label1->text());
  EditR2->setAccessibleName(Label2->text());
  EditR3->setAccessibleName(Label3->text());
}

void TFormSC::showEvent(QShowEvent* event) {
  // A window brought back from the task bar is not shown anew.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TFormSC::ShowAxis(const AxisRange& axis) {
  EditR1->SetXVal(static_cast<float>(axis.Min.Value()));
  EditR2->SetXVal(static_cast<float>(axis.Max.Value()));
  EditR3->SetXVal(static_cast<float>(axis.Del.Value()));
}

// If the second box stops the store, the new minimum is already in the axis. The callers therefore
// pass a working copy, never the parameters themselves.
void TFormSC::StoreAxis(AxisRange& axis) {
  axis.Min = Real6(EditR1->GetXVal());
  axis.Max = Real6(EditR2->GetXVal());
  axis.Del = Real6(EditR3->GetXVal());
}

void TFormSC::FormShow() {
  Guarded([this] {
    WorkingParameters& params = params_;
    // Fresh copies at each showing drop whatever was edited before a Cancel.
    copies_ = {params.AxisX, params.AxisY, params.AxisZ};
    shownTab_ = TabControl1->currentIndex();
    ShowAxis(copies_[shownTab_]);
    CheckBox1->setChecked(params.LinkPoints);
    // Only OK sets this again, so closing in another way reads as not accepted.
    params.AxesAccepted = false;
  });
}

void TFormSC::TabControl1Change() {
  Guarded([this] {
    // The tab bar has already moved, but shownTab_ still names the axis in the boxes. Going from X
    // to Z stores into copies_[0], then shows copies_[2]. If the store fails, shownTab_ and the
    // boxes stay with X.
    StoreAxis(copies_[shownTab_]);
    shownTab_ = TabControl1->currentIndex();
    ShowAxis(copies_[shownTab_]);
  });
}

void TFormSC::Button1Click() {
  Guarded([this] {
    // Comes first, so that a box that cannot be read leaves the parameters untouched and the
    // dialog open. The other two copies were stored when their tabs were left.
    StoreAxis(copies_[shownTab_]);
    WorkingParameters& params = params_;
    params.AxisX = copies_[0];
    params.AxisY = copies_[1];
    params.AxisZ = copies_[2];
    params.LinkPoints = CheckBox1->isChecked();
    params.AxesAccepted = true;
    accept();
  });
}

void TFormSC::Button2Click() { reject(); }

}  // namespace veltrana
