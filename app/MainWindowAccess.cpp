// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/MainWindowAccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "app/AccessibleParts.h"
#include "app/FocusRing.h"
#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"

namespace veltrana {

// Gives the finished controls their keyboard order and their spoken names. Both functions work on
// the public control pointers of the form, so they must run after the controls are built; neither
// depends on the other. The order and the names are plain tables, and a control added to the
// window needs its own entry in them.
void SetTabOrder(TForm1& f) {
  // Controls of the page not shown are hidden, and Tab passes over them; of the four view buttons
  // Tab stops only at the checked one, each followed by its section box.
  const std::initializer_list<QWidget*> order = {
      f.Image1,       f.EditR7,       f.EditR8,     f.Button2,      f.Button1,      f.EditR1,
      f.EditR2,       f.EditR3,       f.EditR4,     f.EditR5,       f.EditR6,       f.PageControl1,
      f.ListBox1,     f.StringGridR1, f.ComboBox1,  f.EditR12,      f.EditR13,      f.EditR14,
      f.EditR15,      f.Button3,      f.Button4,    f.Button5,      f.ListBox2,     f.StringGridR2,
      f.CheckBox1,    f.RadioButton1, f.RadioButton2, f.EditR9,     f.RadioButton3, f.EditR10,
      f.RadioButton4, f.EditR11};
  // setTabOrder links one pair at a time, so each control is tied to the one before it: Image1 to
  // EditR7, EditR7 to EditR8, and so on, 31 links for 32 controls.
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void NameControls(TForm1& f) {
  const std::initializer_list<std::pair<QWidget*, const char*>> names = {
      {f.Image1, "Diagram"},
      {f.Label11, "X"},
      {f.EditR7, "Value X"},
      {f.EditR8, "Value Y"},
      {f.EditR1, "X min"},
      {f.EditR2, "X max"},
      {f.EditR3, "X del"},
      {f.EditR4, "Y min"},
      {f.EditR5, "Y max"},
      {f.EditR6, "Y del"},
      {f.ListBox1, "Function"},
      {f.StringGridR1, "Coefficients"},
      {f.ComboBox1, "Extremum method"},
      {f.EditR12, "MIN"},
      {f.EditR13, "MAX"},
      {f.EditR14, "X-Error"},
      {f.EditR15, "Y-Error"},
      {f.ListBox2, "Function"},
      {f.StringGridR2, "Coefficients"},
      {f.RadioButton1, "Z(X,Y)"},
      {f.RadioButton2, "Z(Y)"},
      {f.RadioButton3, "Z(X)"},
      {f.RadioButton4, "Y(X)"},
      {f.EditR9, "Section X"},
      {f.EditR10, "Section Y"},
      {f.EditR11, "Section Z"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromLatin1(name));

  NameValueLabel(f.Label14, "Value result");
  NameValueLabel(f.Label18, "Null result");
  NameValueLabel(f.Label19, "Extremum result");
  NameValueLabel(f.Label20, "Inflection result");

  // The grids' rows are the coefficients A to J; the header stays hidden, a reader names each
  // row by it.
  QStringList letters;
  for (char letter = 'A'; letter <= 'J'; ++letter) letters << QString(QChar::fromLatin1(letter));
  for (TStringGridR* grid : {f.StringGridR1, f.StringGridR2}) grid->setVerticalHeaderLabels(letters);

  // The list entries keep the blanks they are shown with; a reader says them without.
  for (QListWidget* list : {f.ListBox1, f.ListBox2})
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      const QString bare = item->text().trimmed();
      if (bare != item->text()) item->setData(Qt::AccessibleTextRole, bare);
    }

  new TFocusRing(f.Image1);
}

}  // namespace veltrana
