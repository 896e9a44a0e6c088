// SPDX-License-Identifier: GPL-2.0-or-later
// The controls and menus of the main window, each at its fixed place in pixels. There are no
// layouts: resizing the window leaves every control where it is.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/CoefficientLetters.h"
#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"
#include "app/ResultLabel.h"
#include "controls/CellMargins.h"
#include "controls/EditR.h"
#include "core/PictureSize.h"
#include "controls/StringGridR.h"
#include "functions/FunctionTable.h"

namespace veltrana {

namespace {

// Builds the widget tree and the menu bar of TForm1 and stores the pointers in its members. Small
// helpers create a child, name it, place it, give it its range where it has one, and hand it back
// for assignment. BuildControls works from the outside in: client area, then groups and tabs, then
// what lies in them. It must run before SetTabOrder and NameControls, which work on the pointers
// it fills; NameControls also reads the list rows added here. The Qt parent owns the widgets, so
// the members are plain pointers that need no delete.
constexpr int kTabWidth = 200;

// Returns the pointer with its own type, not as QWidget*, so creating, naming and assigning fit in
// one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A label that takes the size of its caption.
QLabel* AutoLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* label = Named(new QLabel(caption, parent), name);
  label->move(left, top);
  // Measured once, for the caption given here. With no layout around it, QLabel's setText alone
  // does not change this size; a new text needs adjustSize again.
  label->adjustSize();
  label->setProperty("autoSize", true);
  return label;
}

// A label of fixed size.
QLabel* FixedLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* label = Named(new QLabel(caption, parent), name);
  label->setGeometry(place);
  // QLabel centres its text vertically by default; this keeps it at the top of the fixed
  // rectangle.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// F1 and F2 are 8 and 4 for every box made here, the same as in the coefficient grids, so the
// boxes differ in place, limits and step alone. No starting value is set.
TEditR* RealBox(QWidget* parent, const char* name, const QRect& place, float xMin, float xMax, float xDel) {
  auto* box = Named(new TEditR(parent), name);
  box->setGeometry(place);
  box->SetXMin(xMin);
  box->SetXMax(xMax);
  box->SetXDel(xDel);
  box->SetF1(8);
  box->SetF2(4);
  return box;
}

// Ranges and section values: -100..100 by 1.
TEditR* RangeBox(QWidget* parent, const char* name, const QRect& place) {
  // Serves the Calculation point and the MIN and MAX boxes as well, so a change of limits here
  // reaches those too.
  return RealBox(parent, name, place, -100, 100, 1);
}

// Both grids take their limits from the same two constants, so a coefficient has the same range on
// either page.
TStringGridR* CoefficientGrid(QWidget* parent, const char* name, const QRect& place) {
  auto* grid = Named(new TStringGridR(parent), name);
  grid->setGeometry(place);
  grid->SetXMin(kCoefficientGridMin);
  grid->SetXMax(kCoefficientGridMax);
  grid->SetXDel(1);
  grid->SetF1(8);
  grid->SetF2(4);
  return grid;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setGeometry(place);
  return button;
}

// Row r shows entry first + r of FunctionTable, in table order and unsorted. The span from first
// to first + count must lie within the table, as it is not checked here. Texts go in with their
// blanks; NameControls later gives a screen reader the trimmed form.
QListWidget* FunctionList(QWidget* parent, const char* name, const QRect& place, int first, int count) {
  auto* list = Named(new QListWidget(parent), name);
  list->setGeometry(place);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Long entries are cut at the right edge rather than scrolled.
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt's default would end a long entry in an ellipsis; without it, as many letters show as fit.
  list->setTextElideMode(Qt::ElideNone);
  UseClassicCellMargins(list);
  for (int i = first; i < first + count; ++i)
    list->addItem(QString::fromLatin1(FunctionTable[static_cast<std::size_t>(i)].ListText));
  return list;
}

QRadioButton* ViewButton(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* button = Named(new QRadioButton(caption, parent), name);
  button->setGeometry(place);
  return button;
}

}  // namespace

// Places are relative to the direct parent, not to the window: EditR7 at (64, 24) inside GroupBox2
// at (616, 8) lies at (680, 32) in Client. Moving a group therefore moves its contents with it.
// Meant to run once, since a second call would replace the central widget and overwrite the
// members.
void TForm1::BuildControls() {
  Client = Named(new QWidget(this), "Client");
  // QMainWindow puts the central widget below the menu bar, so y = 0 in Client is under the menus.
  setCentralWidget(Client);
  QWidget* c = Client;

  Image1 = Named(new TDiagramImage(kPictureWidth, kPictureHeight, c), "Image1");
  // A move is enough, because TDiagramImage sizes itself to its bitmap in its constructor.
  Image1->move(16, 8);

  Button2 = Button(c, "Button2", QStringLiteral("&Value"), QRect(648, 160, 113, 25));
  Button1 = Button(c, "Button1", QStringLiteral("Dia&gram"), QRect(648, 192, 113, 25));

  GroupBox2 = Named(new QGroupBox(QStringLiteral("Calculation"), c), "GroupBox2");
  GroupBox2->setGeometry(616, 8, 145, 121);
  // The blank belongs to the caption shown; NameControls names this label "X" without it.
  Label11 = AutoLabel(GroupBox2, "Label11", QStringLiteral("X "), 24, 24);
  Label12 = AutoLabel(GroupBox2, "Label12", QStringLiteral("Y"), 24, 56);
  Label13 = AutoLabel(GroupBox2, "Label13", QStringLiteral("Z"), 24, 88);
  EditR7 = RangeBox(GroupBox2, "EditR7", QRect(64, 24, 65, 21));
  EditR8 = RangeBox(GroupBox2, "EditR8", QRect(64, 56, 65, 21));
  Label14 = AutoLabel(GroupBox2, "Label14", QString(), 64, 88);
  MakeResultLabel(Label14);

  GroupBox1 = Named(new QGroupBox(QStringLiteral("Dyapason"), c), "GroupBox1");
  GroupBox1->setGeometry(616, 248, 145, 233);
  Label1 = AutoLabel(GroupBox1, "Label1", QStringLiteral("X: min"), 16, 24);
  Label2 = AutoLabel(GroupBox1, "Label2", QStringLiteral("max"), 32, 56);
  Label3 = AutoLabel(GroupBox1, "Label3", QStringLiteral("del"), 32, 88);
  Label4 = AutoLabel(GroupBox1, "Label4", QStringLiteral("Y: min"), 16, 128);
  Label5 = AutoLabel(GroupBox1, "Label5", QStringLiteral("max"), 32, 160);
  Label6 = AutoLabel(GroupBox1, "Label6", QStringLiteral("del"), 32, 192);
  EditR1 = RangeBox(GroupBox1, "EditR1", QRect(64, 24, 65, 21));
  EditR2 = RangeBox(GroupBox1, "EditR2", QRect(64, 56, 65, 21));
  // The range starts at 0.0001, which leaves out zero and negative sampling steps. A span of 200
  // takes 2000 steps at 0.1 but 2,000,000 at 0.0001. The last argument is the box's own XDel, not
  // a starting value for the sampling.
  EditR3 = RealBox(GroupBox1, "EditR3", QRect(64, 88, 65, 21), 0.0001f, 10, 0.1f);
  EditR4 = RangeBox(GroupBox1, "EditR4", QRect(64, 128, 65, 21));
  EditR5 = RangeBox(GroupBox1, "EditR5", QRect(64, 160, 65, 21));
  EditR6 = RealBox(GroupBox1, "EditR6", QRect(64, 192, 65, 21), 0.0001f, 10, 0.1f);

  PageControl1 = Named(new TPageControl(kTabWidth, c), "PageControl1");
  // Ends at y = 336 + 145 = 481, level with GroupBox1 (248 + 233), so a change of one height needs
  // the other.
  PageControl1->setGeometry(16, 336, 585, 145);
  // Made without a parent: addTab hands each page to the tab widget, which then owns it.
  TabSheet1 = Named(new QWidget, "TabSheet1");
  TabSheet2 = Named(new QWidget, "TabSheet2");
  PageControl1->addTab(TabSheet1, QStringLiteral("XY"));
  PageControl1->addTab(TabSheet2, QStringLiteral("XYZ"));

  // Page "XY": a function of one variable and its analysis.
  QWidget* xy = TabSheet1;
  Label7 = AutoLabel(xy, "Label7", QStringLiteral("Function"), 80, 8);
  ListBox1 = FunctionList(xy, "ListBox1", QRect(144, 8, 113, 97), 0, kCurveCount);
  StringGridR1 = CoefficientGrid(xy, "StringGridR1", QRect(40, 32, 89, 41));
  // Takes the grid as an argument, so the grid must be made first.
  Label8 = Named(new TRowLetters(xy, StringGridR1, 16, 7), "Label8");
  ComboBox1 = Named(new QComboBox(xy), "ComboBox1");
  ComboBox1->setGeometry(16, 88, 113, 21);
  ComboBox1->setEditable(true);
  // The box is editable, so its text may be neither of the two methods. NoInsert keeps Enter from
  // adding such text to the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems({QStringLiteral("Derivation"), QStringLiteral("Gold Section")});
  ComboBox1->setCurrentIndex(0);
  ComboBox1->view()->setTextElideMode(Qt::ElideNone);
  Label15 = AutoLabel(xy, "Label15", QStringLiteral("MIN"), 288, 8);
  EditR12 = RangeBox(xy, "EditR12", QRect(328, 8, 57, 21));
  Label16 = AutoLabel(xy, "Label16", QStringLiteral("MAX"), 288, 32);
  EditR13 = RangeBox(xy, "EditR13", QRect(328, 32, 57, 21));
  Label17 = AutoLabel(xy, "Label17", QStringLiteral("X-Error"), 280, 64);
  EditR14 = RealBox(xy, "EditR14", QRect(328, 64, 57, 21), kSmallestXError, 10, 0.01f);
  Label21 = AutoLabel(xy, "Label21", QStringLiteral("Y-Error"), 280, 88);
  EditR15 = RealBox(xy, "EditR15", QRect(328, 88, 57, 21), 0.0001f, 10, 0.01f);
  Button3 = Button(xy, "Button3", QStringLiteral("&Null"), QRect(408, 16, 81, 25));
  Button4 = Button(xy, "Button4", QStringLiteral("E&xtremum"), QRect(408, 48, 81, 25));
  Button5 = Button(xy, "Button5", QStringLiteral("&Inflection"), QRect(408, 80, 81, 25));
  // The results start level with their buttons, at tops 16, 48 and 80; move them in pairs.
  Label18 = FixedLabel(xy, "Label18", QString(), QRect(512, 16, 41, 17));
  Label19 = FixedLabel(xy, "Label19", QString(), QRect(512, 48, 41, 17));
  Label20 = FixedLabel(xy, "Label20", QString(), QRect(512, 80, 41, 17));
  for (QLabel* result : {Label18, Label19, Label20}) MakeResultLabel(result);

  // Page "XYZ": a function of two variables and its view.
  QWidget* xyz = TabSheet2;
  Label9 = AutoLabel(xyz, "Label9", QStringLiteral("Function"), 80, 8);
  // The surfaces follow the curves in FunctionTable, so row 0 here is entry kCurveCount and row 2
  // is kCurveCount + 2. In ListBox1 the row is the table index itself.
  ListBox2 = FunctionList(xyz, "ListBox2", QRect(144, 8, 137, 97), kCurveCount, kSurfaceCount);
  StringGridR2 = CoefficientGrid(xyz, "StringGridR2", QRect(40, 32, 89, 73));
  Label10 = Named(new TRowLetters(xyz, StringGridR2, 16, 9), "Label10");
  CheckBox1 = Named(new QCheckBox(QStringLiteral("All section"), xyz), "CheckBox1");
  CheckBox1->setGeometry(312, 8, 73, 17);
  // One parent, so the four form one group.
  RadioButton1 = ViewButton(xyz, "RadioButton1", QStringLiteral("Z(X,Y)"), QRect(408, 8, 57, 17));
  // The letter after the blanks captions the box to the right on the same row: X for EditR9, then
  // Y for EditR10 and Z for EditR11. The blanks push it towards the box; NameControls names the
  // button and the box separately.
  RadioButton2 = ViewButton(xyz, "RadioButton2", QStringLiteral("Z(Y)        X"), QRect(368, 32, 73, 17));
  RadioButton3 = ViewButton(xyz, "RadioButton3", QStringLiteral("Z(X)        Y "), QRect(368, 56, 73, 17));
  RadioButton4 = ViewButton(xyz, "RadioButton4", QStringLiteral("Y(X)        Z"), QRect(368, 80, 73, 17));
  EditR9 = RangeBox(xyz, "EditR9", QRect(456, 32, 65, 21));
  EditR10 = RangeBox(xyz, "EditR10", QRect(456, 56, 65, 21));
  EditR11 = RangeBox(xyz, "EditR11", QRect(456, 80, 65, 21));

  PageControl1->setCurrentIndex(0);
}

// Qt appends menus and actions, so the order of these statements is the order on screen. A builder
// that uses one of the menu members can run only after the line that sets it.
void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The menu owns the action it returns. No shortcut or handler is attached here.
  const auto item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  File1 = Named(bar->addMenu(QStringLiteral("&File")), "File1");
  SaveFile1 = item(File1, "SaveFile1", QStringLiteral("&Save File ..."));
  OpenFile1 = item(File1, "OpenFile1", QStringLiteral("&Open File..."));
  Diagram1 = Named(bar->addMenu(QStringLiteral("&Diagram")), "Diagram1");
  // S and O also occur in the File menu without a clash, since an entry's letter counts only while
  // its menu is open.
  SaveDiagram1 = item(Diagram1, "SaveDiagram1", QStringLiteral("&Save Diagram ..."));
  OpenDiagram1 = item(Diagram1, "OpenDiagram1", QStringLiteral("&Open Diagram ..."));
  Edit1 = Named(bar->addMenu(QStringLiteral("&Edit")), "Edit1");
  SystemCoord1 = item(Edit1, "SystemCoord1", QStringLiteral("System &Coord..."));
  EditionFile1 = item(Edit1, "EditionFile1", QStringLiteral("Edition &File..."));
  BuildAnalysisMenu();
  Help1 = Named(bar->addMenu(QStringLiteral("Help")), "Help1");
  About1 = item(Help1, "About1", QStringLiteral("About..."));
  // From here on the four menus above exist with their entries, so whatever is appended to one of
  // them lands below those.
  BuildCurveMenu();
  BuildIntegralCommand();
  BuildAreaCommand();
  BuildDataCommands();
  BuildDocumentCommands();
  BuildPrintCommand();
  BuildCoefficientsMenu();
}

}  // namespace veltrana
