// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the windows measured with the face the program really uses, at the scale of the
// screen (run at 1 and at 1.5): every caption, list entry and number of the boxes fits the room
// its control leaves it, no view or tab shortens a
// text with an ellipsis, and a result cut at its label's edge shows whole in the tooltip.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSet>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <memory>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "functions/FunctionTable.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"
#include "engine/Parameters.h"
#include "app/ResultLabel.h"
#include "controls/EditR.h"
#include "controls/NumberText.h"
#include "controls/LocaleSeparator.h"
#include "controls/StringGridR.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestWindows.h"
#include "windows/AboutBox.h"
#include "windows/FormED.h"
#include "windows/FormSC.h"
#include "windows/WindowFont.h"

using namespace veltrana;
using veltrana::test::TestWindows;

namespace {

QString Number(float value) { return QString::fromStdString(FormatNumber(value, 8, 4, LocaleSeparator())); }

// The width a view item leaves its text: the cell less the style's text margin on each side,
// as the style draws it.
int ItemRoom(const QAbstractItemView* view, const QRect& cell) {
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  return cell.width() - 2 * margin;
}

// A line edit's text room: its contents less the frame and the edit's own margin of 2 a side.
int LineEditRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

int ButtonRoom(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.rect = button->rect();
  option.text = button->text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
  int room = button->style()->subElementRect(element, &option, button).width();
  if (element == QStyle::SE_PushButtonContents) room -= 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
  return room;
}

struct Fit {
  QString where, text;
  int width, room;
};

class Fits {
 public:
  // Blanks at the end of a caption show nothing, so they may run past the edge.
  void Add(const QString& where, const QWidget* w, const QString& text, int room) {
    qsizetype shown = text.size();
    while (shown > 0 && text[shown - 1] == QLatin1Char(' ')) --shown;
    all_.push_back({where, text, w->fontMetrics().horizontalAdvance(text.left(shown)), room});
  }
  QString Failures() const {
    QStringList out;
    for (const Fit& f : all_)
      if (f.width > f.room) out << QStringLiteral("%1 '%2': %3 > %4").arg(f.where, f.text).arg(f.width).arg(f.room);
    return out.join(QStringLiteral("; "));
  }
  int Count() const { return static_cast<int>(all_.size()); }

 private:
  std::vector<Fit> all_;
};

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { home = QDir::currentPath(); }
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(dir->path()));
    Params() = DefaultParameters();
    errors = std::make_unique<RecordedErrors>();
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(errors->messages.isEmpty());
  }
  void cleanup() {
    form.reset();
    errors.reset();
    QDir::setCurrent(home);
    dir.reset();
  }

  // At scale 1, the bitmap face of the classic dialog font: its 8-point size has a line of 13
  // pixels, 11 of them above the base line, and digits of one width so that numbers line up. On a
  // scaled screen, the scalable face narrowed to its widths, with no spacing added between letters.
  void windowsUseTheFaceOfTheScale() {
    const qreal scale = qApp->devicePixelRatio();
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    QCOMPARE(scale, asked.isEmpty() ? 1.0 : asked.toDouble());
    QCOMPARE(ScaledScreens(), scale != 1.0);
    const QFont font = WindowFont(11);
    const QString family = scale == 1.0 ? kWindowFamily : kBoldWindowFamily;
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontInfo(form->font()).family(), family);
    QCOMPARE(QFontInfo(form->ListBox1->font()).family(), family);
    QCOMPARE(font.letterSpacing(), 0.0);
    const QFontMetrics metrics(font);
    if (scale == 1.0) {
      QVERIFY(LoadWindowFace());
      QVERIFY(!QFontDatabase::isSmoothlyScalable(kWindowFamily));
      QCOMPARE(metrics.height(), 13);
      QCOMPARE(metrics.ascent(), 11);
      for (char digit = '1'; digit <= '9'; ++digit)
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char(digit)), metrics.horizontalAdvance(QLatin1Char('0')));
    } else {
      QVERIFY(QFontDatabase::isSmoothlyScalable(kBoldWindowFamily));
      QCOMPARE(font.stretch(), kOutlineStretch);
      QCOMPARE(QFontInfo(font).pixelSize(), 11);
    }
    // Drawn on this screen, a capital grows with the scale: a face that cannot grow keeps its
    // letters at their unscaled size and only spreads their places.
    QImage image(QSize(40, 24) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(4, 18), QStringLiteral("H"));
    }
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 160) top = qMin(top, y), bottom = qMax(bottom, y);
    const int ink = bottom - top + 1;
    const qreal capHeight = QFontMetricsF(font).capHeight();
    QVERIFY2(ink >= 0.85 * capHeight * scale, qPrintable(QStringLiteral("ink %1 of a capital %2 high").arg(ink).arg(capHeight)));
    // Bold text, which the bitmap face cannot give, comes from a scalable face of the same height.
    QVERIFY(QFontInfo(WindowFont(11, true)).bold());
  }

  void listEntriesFitTheirLists() {
    Fits fits;
    for (QListWidget* list : {form->ListBox1, form->ListBox2}) {
      ShowPage(list == form->ListBox1 ? Page::XY : Page::XYZ);
      // The catalogue's entries; the typed formula after them is the user's text of any length.
      const int entries = list == form->ListBox1 ? kCurveCount : kSurfaceCount;
      QCOMPARE(list->count(), entries + 1);
      for (int i = 0; i < entries; ++i) {
        // An item's own rectangle grows with its text; what is seen ends at the viewport's edge.
        const QRect cell = list->visualItemRect(list->item(i)) & list->viewport()->rect().adjusted(0, -10000, 0, 10000);
        fits.Add(list->objectName(), list, list->item(i)->text(), ItemRoom(list, cell));
      }
    }
    QCOMPARE(fits.Count(), 25);
    QVERIFY2(fits.Failures().isEmpty(), qPrintable(fits.Failures()));
  }

  // The grids' own bounds, -1000 and 1000, and the coefficients shown at start.
  void gridNumbersFitTheirCells() {
    Fits fits;
    for (TStringGridR* grid : {form->StringGridR1, form->StringGridR2}) {
      ShowPage(grid == form->StringGridR1 ? Page::XY : Page::XYZ);
      const QRect cell = grid->visualItemRect(grid->item(0, 0));
      QCOMPARE(cell.width(), grid->columnWidth(0) - (grid->showGrid() ? 1 : 0));
      QStringList texts{Number(grid->XMin()), Number(grid->XMax())};
      for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, 0)->text();
      for (const QString& text : texts) fits.Add(grid->objectName(), grid, text, ItemRoom(grid, cell));
    }
    QVERIFY2(fits.Failures().isEmpty(), qPrintable(fits.Failures()));
    QCOMPARE(Number(-1000), QStringLiteral("-1000") + QChar(LocaleSeparator()) + QStringLiteral("0000"));
  }

  // Every box with its bounds, the widest numbers it can hold, and what it shows at start.
  void boxNumbersFitTheirBoxes() {
    Fits fits;
    TFormSC sc(Params());
    QList<TEditR*> boxes = form->findChildren<TEditR*>();
    boxes += sc.findChildren<TEditR*>();
    QCOMPARE(boxes.size(), 18);
    for (TEditR* box : boxes)
      for (const QString& text : {Number(box->XMin()), Number(box->XMax()), box->text()})
        fits.Add(box->objectName().isEmpty() ? QStringLiteral("TFormSC box") : box->objectName(), box, text,
                 LineEditRoom(box));
    QVERIFY2(fits.Failures().isEmpty(), qPrintable(fits.Failures()));
  }

  void captionsFitTheirControls() {
    Fits fits;
    TFormSC sc(Params());
    QList<QAbstractButton*> buttons = form->findChildren<QAbstractButton*>();
    buttons += sc.findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
      if (!b->text().isEmpty()) fits.Add(b->objectName(), b, b->text(), ButtonRoom(b));
    for (QTabBar* bar : {form->PageControl1->tabBar(), static_cast<QTabBar*>(sc.TabControl1)})
      for (int i = 0; i < bar->count(); ++i)
        fits.Add(QStringLiteral("tab"), bar, bar->tabText(i),
                 bar->tabRect(i).width() - bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar));
    for (QGroupBox* group : form->findChildren<QGroupBox*>())
      fits.Add(group->objectName(), group, group->title(), group->contentsRect().width());
    // The stacked words beside the grids, one per line.
    for (QLabel* label : {form->Label8, form->Label10})
      for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        fits.Add(label->objectName(), label, word, label->width());
    for (int i = 0; i < form->ComboBox1->count(); ++i)
      fits.Add(QStringLiteral("ComboBox1"), form->ComboBox1, form->ComboBox1->itemText(i),
               LineEditRoom(form->ComboBox1->lineEdit()));
    QVERIFY(fits.Count() > 20);
    QVERIFY2(fits.Failures().isEmpty(), qPrintable(fits.Failures()));
  }

  // No view, tab or combo box list of any window shortens a text with an ellipsis.
  void nothingIsElided_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("coordinate dialog") << "sc";
    QTest::newRow("editor") << "ed";
    QTest::newRow("About box") << "about";
  }
  void nothingIsElided() {
    QFETCH(QString, window);
    TestWindows windows;
    QWidget* w = windows.ByName(window, form.get());
    int views = 0;
    for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
      QVERIFY2(view->textElideMode() == Qt::ElideNone, qPrintable(view->objectName()));
      ++views;
    }
    for (QTabBar* bar : w->findChildren<QTabBar*>()) {
      QCOMPARE(bar->elideMode(), Qt::ElideNone);
      ++views;
    }
    if (window == "main") QVERIFY(views >= 5);  // two lists, two grids, the combo box list, the tabs
    if (window == "sc") QCOMPARE(views, 1);
  }

  // Drawn, a text too long for its cell runs to the cell's edge: the last columns before the edge
  // hold the upper parts of its digits, where an ellipsis would leave only dots on the base line.
  void tooLongTextIsCutAtTheEdge_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("curve grid") << "StringGridR1";
    QTest::newRow("surface grid") << "StringGridR2";
    QTest::newRow("curve list") << "ListBox1";
    QTest::newRow("surface list") << "ListBox2";
  }
  void tooLongTextIsCutAtTheEdge() {
    QFETCH(QString, view);
    auto* v = form->findChild<QAbstractItemView*>(view);
    QVERIFY(v);
    ShowPage(view.endsWith(QLatin1Char('1')) ? Page::XY : Page::XYZ);
    QModelIndex index;
    if (auto* grid = qobject_cast<TStringGridR*>(v)) {
      grid->SetCellValue(0, 1, 1e30f);
      index = grid->model()->index(1, 0);
    } else {
      auto* list = static_cast<QListWidget*>(v);
      list->item(1)->setText(QString(30, QLatin1Char('8')));
      index = list->model()->index(1, 0);
    }
    QCoreApplication::processEvents();
    const QImage shot = v->viewport()->grab().toImage();
    QRect cell = v->visualRect(index) & v->viewport()->rect();
    const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    const QRect lastColumns(cell.right() - margin - 3, cell.top(), 4, cell.height() / 2 + 1);
    int ink = 0;
    for (int y = lastColumns.top(); y <= lastColumns.bottom(); ++y)
      for (int x = lastColumns.left(); x <= lastColumns.right(); ++x) ink += qGray(shot.pixel(x, y)) < 128;
    QVERIFY2(ink > 0, qPrintable(QStringLiteral("no ink in %1,%2 %3x%4")
                                     .arg(lastColumns.x()).arg(lastColumns.y()).arg(lastColumns.width())
                                     .arg(lastColumns.height())));
  }

  // A result too long for its 41-pixel label, as the searches give it.
  void cutResultShowsWholeInTheTooltip_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("Extremum, cut") << "Label19" << Number(-92.68554f);
    QTest::newRow("Null, cut") << "Label18" << QStringLiteral("1") + QChar(LocaleSeparator()) + "2345678E+12";
    QTest::newRow("Inflection, whole") << "Label20" << QStringLiteral("NIL");
    QTest::newRow("Value, beyond its group") << "Label14" << Number(-12345.678f);
    QTest::newRow("Value, whole") << "Label14" << Number(1.5f);
  }
  void cutResultShowsWholeInTheTooltip() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    auto* l = form->findChild<QLabel*>(label);
    QVERIFY(l);
    l->setText(text);
    if (label == "Label14") l->adjustSize();
    const bool cut = l->fontMetrics().horizontalAdvance(text) >
                     qMin(l->width(), l->parentWidget()->width() - l->x());
    QCOMPARE(TextIsCut(l), cut);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), l->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(l, &help);
    QCOMPARE(QToolTip::isVisible(), cut);
    if (cut) QCOMPARE(QToolTip::text(), text);
    QToolTip::hideText();
    QCOMPARE(l->text(), text);  // the label itself is never shortened
    // Selected with the mouse and copied with the usual key.
    QVERIFY(l->textInteractionFlags() & Qt::TextSelectableByMouse);
    QGuiApplication::clipboard()->clear();
    l->setSelection(0, int(text.size()));
    QTest::keyClick(l, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  // The picture keeps its 585 x 321 pixels on every screen: at a whole scale each becomes a
  // square of whole pixels, unchanged in colour; at 150 % it is smoothed, so colours the picture
  // does not hold stand between its lines and the white.
  void pictureIsScaledWholeOrSmoothly() {
    const qreal scale = qApp->devicePixelRatio();
    const QImage& picture = form->Image1->Picture();
    QCOMPARE(picture.size(), QSize(585, 321));
    QCOMPARE(form->Image1->size(), picture.size());
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), (QSizeF(picture.size()) * scale).toSize());
    const bool whole = scale == std::round(scale);
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y) | 0xff000000u);
    bool blocks = true;
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb p = shown.pixel(x, y) | 0xff000000u;
        if (whole && p != (picture.pixel(int(x / scale), int(y / scale)) | 0xff000000u)) blocks = false;
        blended += !colours.contains(p);
      }
    if (whole) QVERIFY(blocks);
    else QVERIFY2(blended > 100, qPrintable(QString::number(blended)));
  }

  void cutCellShowsWholeInTheTooltip_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("cut");
    QTest::newRow("1e30") << 1e30f << true;
    QTest::newRow("-1000") << -1000.0f << false;
  }
  void cutCellShowsWholeInTheTooltip() {
    QFETCH(float, value);
    QFETCH(bool, cut);
    TStringGridR* grid = form->StringGridR1;
    grid->SetCellValue(0, 1, value);
    const QRect cell = grid->visualItemRect(grid->item(1, 0));
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    QCOMPARE(QToolTip::isVisible(), cut);
    if (cut) QCOMPARE(QToolTip::text(), Number(value));
    QToolTip::hideText();
  }

 private:
  // Shows the page and lets its views lay out their scroll bars.
  void ShowPage(Page page) {
    form->SetActivePage(page);
    QCoreApplication::processEvents();
  }

  QString home;
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<RecordedErrors> errors;
  std::unique_ptr<TForm1> form;
};

// The program's own application object, so the windows get the face the program uses.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TextFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "TextFitTest.moc"
