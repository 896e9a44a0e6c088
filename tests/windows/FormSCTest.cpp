// SPDX-License-Identifier: GPL-2.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "tests/support/ScriptedDialogs.h"
#include "engine/Parameters.h"
#include "controls/EditR.h"
#include "windows/FixedTabBar.h"
#include "windows/FormSC.h"

using namespace veltrana;

namespace {
// "-3.0000" with the locale's decimal separator.
QString Shown(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint()); }
// Min, max and interval in that order, so one comparison covers the whole shown axis.
QStringList Boxes(const TFormSC& form) {
  return {form.EditR1->text(), form.EditR2->text(), form.EditR3->text()};
}
}  // namespace

// Every test builds its own TFormSC over params_, drives it through its widgets and then reads
// params_ back. The form keeps working copies of the axes: tab changes store the boxes into a
// copy, and OK alone may carry the copies into params_. Many checks are therefore that params_ has
// not changed yet.
class FormSCTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    params_ = DefaultParameters();
    // QTest calls init before each data row as well, so messages recorded by one row can't leak
    // into the next.
    errors = new RecordedErrors;
  }
  // A failing QCOMPARE returns from the test at once; cleanup still runs then, which is why the
  // recorder is deleted here.
  void cleanup() { delete errors; }

  void looks() {
    TFormSC form(params_);
    QCOMPARE(form.windowTitle(), QStringLiteral("System of coordinates"));
    QCOMPARE(form.size(), QSize(383, 196));
    // Equal limits mean the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.TabControl1->count(), 3);
    const QStringList tabs = {QStringLiteral("Axis X"), QStringLiteral("Axis Y"), QStringLiteral("Axis Z")};
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(form.TabControl1->tabText(i), tabs[i]);
      QCOMPARE(form.TabControl1->tabRect(i).width(), 80);
    }
    QCOMPARE(form.Label1->text(), QStringLiteral("Min value"));
    QCOMPARE(form.Label2->text(), QStringLiteral("Max value"));
    QCOMPARE(form.Label3->text(), QStringLiteral("Interval"));
    QCOMPARE(form.CheckBox1->text(), QStringLiteral("Linking of points"));
    QCOMPARE(form.Button1->text(), QStringLiteral("OK"));
    QCOMPARE(form.Button2->text(), QStringLiteral("Cancel"));
  }

  void firstShowing_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("Axis X") << 0 << QStringList{Shown("-3.0000"), Shown("3.0000"), Shown("1.0000")};
    QTest::newRow("Axis Z") << 2 << QStringList{Shown("-6.0000"), Shown("6.0000"), Shown("2.0000")};
  }
  void firstShowing() {
    QFETCH(int, tab);
    QFETCH(QStringList, boxes);
    // Set against what is expected below, so that the check after show() proves the showing itself
    // clears the flag.
    params_.AxesAccepted = true;
    params_.LinkPoints = false;
    TFormSC form(params_);
    form.show();
    QCOMPARE(form.TabControl1->currentIndex(), 0);
    QVERIFY(!params_.AxesAccepted);
    QVERIFY(!form.CheckBox1->isChecked());
    // For the Axis X row the index is already 0 and nothing changes, so that row checks the boxes
    // as the showing filled them.
    form.TabControl1->setCurrentIndex(tab);
    QCOMPARE(Boxes(form), boxes);
  }

  void okStoresTheClampedMinimum_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("5 above the bound 0") << "5" << 0.0;
    QTest::newRow("-150 below the bound -100") << "-150" << -100.0;
  }
  void okStoresTheClampedMinimum() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    TFormSC form(params_);
    form.show();
    form.EditR1->setText(typed);
    form.Button1->click();
    QVERIFY(!form.isVisible());
    QVERIFY(params_.AxesAccepted);
    QCOMPARE(params_.AxisX.Min.Value(), stored);
    // Clamping is silent: 5 becomes 0 and -150 becomes -100 without a message, unlike text that is
    // no number.
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(!Params().AxesAccepted);
    QCOMPARE(Params().AxisX.Min.Value(), -3.0);
  }

  void okCommitsEveryAxisAndTheLinking() {
    // Real6 holds 0.2 more finely than a float does, so the trip through the boxes leaves a trace:
    // double(0.2f) is about 0.200000003.
    params_.AxisY.Del = Real6(0.2L);
    TFormSC form(params_);
    form.show();
    form.TabControl1->setCurrentIndex(1);  // Y passes through the single-precision boxes
    form.CheckBox1->setChecked(false);
    form.Button1->click();
    QCOMPARE(params_.AxisY.Del.Value(), double(0.2f));
    // Z was never shown, so its interval must come back exactly equal.
    QVERIFY(params_.AxisZ.Del == DefaultParameters().AxisZ.Del);
    QVERIFY(!params_.LinkPoints);
  }

  void tabChangesKeepEditsAndCancelWritesNothing() {
    TFormSC form(params_);
    form.show();
    form.EditR1->selectAll();  // typed over
    QTest::keyClicks(form.EditR1, QStringLiteral("-5"));
    form.TabControl1->setCurrentIndex(1);
    QCOMPARE(form.EditR1->text(), Shown("-3.0000"));
    form.TabControl1->setCurrentIndex(0);
    // The text typed was "-5"; four decimals show that the box was filled again from the copy of
    // X, not left as typed.
    QCOMPARE(form.EditR1->text(), Shown("-5.0000"));
    form.Button2->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(params_.AxisX.Min.Value(), -3.0);
    QVERIFY(!params_.AxesAccepted);
  }

  void titleBarCloseWritesNothing() {
    TFormSC form(params_);
    form.show();
    form.EditR2->setText(QStringLiteral("7"));
    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(params_.AxisX.Max.Value(), 3.0);
    QVERIFY(!params_.AxesAccepted);
  }

  // Key X raises the interval by 1 and key Z lowers it by 1. A step that would leave 0.01 to 10 is
  // not taken, and the box is only tidied: 9.5 + 1 = 10.5 stays 9.5000, while 9 + 1 = 10 is still
  // allowed.
  void intervalKeys_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("start");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("X from 1") << 0 << "" << 'X' << Shown("2.0000");
    QTest::newRow("X from 9.5 would pass 10") << 0 << Shown("9.5") << 'X' << Shown("9.5000");
    QTest::newRow("X from 9 reaches 10") << 0 << "9" << 'X' << Shown("10.0000");
    QTest::newRow("Z from 2") << 2 << "" << 'Z' << Shown("1.0000");
    QTest::newRow("Z from 1 would pass 0.01") << 2 << "1" << 'Z' << Shown("1.0000");
  }
  void intervalKeys() {
    QFETCH(int, tab);
    QFETCH(QString, start);
    QFETCH(char, key);
    QFETCH(QString, shown);
    TFormSC form(params_);
    form.show();
    form.TabControl1->setCurrentIndex(tab);
    // An empty start keeps what the tab filled in: 1.0000 on tab 0 and 2.0000 on tab 2.
    if (!start.isEmpty()) form.EditR3->setText(start);
    QTest::keyClick(form.EditR3, key);
    QCOMPARE(form.EditR3->text(), shown);
  }

  void enterInABoxOnlyTidiesIt() {
    TFormSC form(params_);
    form.show();
    form.EditR1->setText(QStringLiteral("5"));
    // QDialog may pass Return on to a default button, so the form still being visible shows that
    // the key closed nothing.
    QTest::keyClick(form.EditR1, Qt::Key_Return);
    QVERIFY(form.isVisible());
    QCOMPARE(form.EditR1->text(), Shown("0.0000"));
    QVERIFY(!params_.AxesAccepted);
  }

  void reopensOnTheLastTab() {
    TFormSC form(params_);
    form.show();
    form.TabControl1->setCurrentIndex(2);
    form.Button2->click();
    form.show();
    QCOMPARE(form.TabControl1->currentIndex(), 2);
    QCOMPARE(form.ShownTab(), 2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(Boxes(form), (QStringList{Shown("-6.0000"), Shown("6.0000"), Shown("2.0000")}));
  }

  void reopeningReloadsTheParameters() {
    TFormSC form(params_);
    form.show();
    form.EditR1->setText(QStringLiteral("-9"));
    // This change stores -9 into the copy of X, so the last check fails if the next showing reuses
    // old copies.
    form.TabControl1->setCurrentIndex(1);
    form.Button2->click();
    form.TabControl1->setCurrentIndex(0);  // while hidden: the copies are reloaded at the next showing
    form.show();
    QCOMPARE(form.EditR1->text(), Shown("-3.0000"));
  }

  // The tab bar moves on, the boxes and the shown tab stay, and the next change stores them into
  // the right copy.
  void failingStoreOnTabChange() {
    TFormSC form(params_);
    form.show();
    form.EditR1->setText(QStringLiteral("-"));
    form.TabControl1->setCurrentIndex(1);
    QCOMPARE(errors->messages, QStringList{QStringLiteral("Min value: '-' is not a valid floating point value")});
    QCOMPARE(form.TabControl1->currentIndex(), 1);
    // ShownTab is the axis whose values the boxes hold; after a failed store it differs from the
    // tab bar's index.
    QCOMPARE(form.ShownTab(), 0);
    QCOMPARE(form.EditR1->text(), QStringLiteral("-"));
    form.EditR1->setText(QStringLiteral("-7"));
    form.TabControl1->setCurrentIndex(2);
    QCOMPARE(form.ShownTab(), 2);
    form.Button1->click();
    QCOMPARE(params_.AxisX.Min.Value(), -7.0);
    // Had the second change gone by the tab bar's index of 1, the -7 would have landed here.
    QCOMPARE(params_.AxisY.Min.Value(), -3.0);
  }

  void failingOkCommitsNothingAndStaysOpen() {
    TFormSC form(params_);
    form.show();
    // A valid minimum ahead of a bad maximum: if OK wrote box by box, -9 would already be in
    // params_ when the maximum fails.
    form.EditR1->setText(QStringLiteral("-9"));
    form.EditR2->setText(QStringLiteral("1E"));
    form.Button1->click();
    QCOMPARE(errors->messages, QStringList{QStringLiteral("Max value: '1E' is not a valid floating point value")});
    QVERIFY(form.isVisible());
    QVERIFY(!params_.AxesAccepted);
    QCOMPARE(params_.AxisX.Min.Value(), -3.0);
    form.EditR2->setText(QStringLiteral("4"));
    form.Button1->click();
    QVERIFY(params_.AxesAccepted);
    QCOMPARE(params_.AxisX.Min.Value(), -9.0);
    QCOMPARE(params_.AxisX.Max.Value(), 4.0);
  }

 private:
  // The parameters the dialog is handed; the program's own set must stay as it was.
  WorkingParameters params_;
  RecordedErrors* errors = nullptr;
};

// Supplies main() with the QApplication that widgets need. The moc include has to follow because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(FormSCTest)
#include "FormSCTest.moc"
