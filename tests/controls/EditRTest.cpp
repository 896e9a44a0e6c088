// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/EditR.h"

#include <QtTest>

#include "tests/controls/EditRTypingCases.h"
#include "tests/support/QtTestSupport.h"
#include "core/Errors.h"

using veltrana::TEditR;
using veltrana::test::CapturedErrors;
using veltrana::test::LocaleScope;

namespace {
// Enter and Backspace as their keys; other control characters, which have no key of their own
// here, as a key press that carries the character.
void TypeKey(TEditR& box, QChar key) {
  if (key == u'\r') return QTest::keyClick(&box, Qt::Key_Return);
  if (key == u'\b') return QTest::keyClick(&box, Qt::Key_Backspace);
  // Printable characters go through keyClicks; what is left below 0x20 is sent by hand.
  if (key.unicode() >= 0x20) return QTest::keyClicks(&box, QString(key));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
  // sendEvent delivers before it returns and takes no ownership, so events on the stack will do.
  QCoreApplication::sendEvent(&box, &press);
  QCoreApplication::sendEvent(&box, &release);
}
}  // namespace

// Runs the shared typing cases on the real TEditR, where the separator comes from the locale in
// scope and not from an argument. QtTest calls init before each test function and each data row,
// so error capture is set up anew every time. A function ending in _data fills the table for the
// function it is named after.
class EditRTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { veltrana::test::CaptureErrors(); }
  void construction();
  void properties();
  void typing_data();
  void typing();
  void errorWhileTyping_data();
  void errorWhileTyping();
  void editingKeysPass();
  void readFailsOnTextThatIsNoNumber();
};

void EditRTest::construction() {
  TEditR box;
  QCOMPARE(box.text(), QString("0"));
  QCOMPARE(box.XMin(), 0.0f);
  QCOMPARE(box.XMax(), 0.0f);
  QCOMPARE(box.XDel(), 0.0f);
  QCOMPARE(box.F1(), 8);
  QCOMPARE(box.F2(), 4);
  LocaleScope de("de");
  box.setText("42");
  QCOMPARE(box.GetXVal(), 0.0f);  // bounds 0 and 0
  QCOMPARE(box.text(), QString("0,0000"));
}

void EditRTest::properties() {
  TEditR box;
  // setProperty returns false for a name that is not a declared property, so these checks also
  // prove that the properties exist under these names.
  QVERIFY(box.setProperty("XMin", -100.0f));
  QVERIFY(box.setProperty("XMax", 100.0f));
  QVERIFY(box.setProperty("XDel", 1.0f));
  QVERIFY(box.setProperty("F2", 2));
  QCOMPARE(box.text(), QString("0"));  // settings alone do not reformat
  QCOMPARE(box.property("F1").toInt(), 8);
  LocaleScope en("en");
  // Writing XVal clamps 250 to 100, and F2 = 2 gives the two decimals.
  QVERIFY(box.setProperty("XVal", 250.0f));
  QCOMPARE(box.text(), QString("100.00"));
  box.setText("-7.5");
  // Reading the property rewrites the text as well, from "-7.5" to "-7.50".
  QCOMPARE(box.property("XVal").toFloat(), -7.5f);
  QCOMPARE(box.text(), QString("-7.50"));
}

void EditRTest::typing_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<float>("lo");
  QTest::addColumn<float>("hi");
  QTest::addColumn<float>("del");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("isNumber");
  QTest::addColumn<float>("value");  // XVal read afterwards
  // The separator picks the locale, comma giving "de" and anything else "en". A case without a
  // value stores 0 with isNumber false, and the test then ignores that 0.
  for (const veltrana::test::EditRTypingCase& c : veltrana::test::kEditRTypingCases)
    QTest::newRow(c.name) << (c.sep == U',' ? "de" : "en") << c.lo << c.hi << c.del << QString::fromLatin1(c.start)
                          << QString::fromLatin1(c.keys) << QString::fromLatin1(c.shown) << c.value.has_value()
                          << c.value.value_or(0.0f);
}

void EditRTest::typing() {
  QFETCH(QString, locale);
  QFETCH(float, lo);
  QFETCH(float, hi);
  QFETCH(float, del);
  QFETCH(QString, start);
  QFETCH(QString, keys);
  QFETCH(QString, shown);
  QFETCH(bool, isNumber);
  QFETCH(float, value);
  LocaleScope scope(locale);
  TEditR box;
  box.SetXMin(lo);
  box.SetXMax(hi);
  box.SetXDel(del);
  box.setText(start);
  for (const QChar key : keys) TypeKey(box, key);
  // Compared before GetXVal, which would reformat the text.
  QCOMPARE(box.text(), shown);
  // Errors raised by a key press go to the error handler, while a direct GetXVal throws to its
  // caller; hence the two kinds of check.
  QVERIFY(CapturedErrors().isEmpty());
  if (isNumber)
    QCOMPARE(box.GetXVal(), value);
  else
    QVERIFY_THROWS_EXCEPTION(veltrana::ConvertError, box.GetXVal());
}

void EditRTest::errorWhileTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("message");
  QTest::newRow("1E Enter") << "1E" << int(Qt::Key_Return) << "'1E' is not a valid floating point value";
  QTest::newRow("- X") << "-" << int(Qt::Key_X) << "'-' is not a valid floating point value";
  QTest::newRow("1-2 P") << "1-2" << int(Qt::Key_P) << "'1-2' is not a valid floating point value";
  QTest::newRow("E5 Z") << "E5" << int(Qt::Key_Z) << "'E5' is not a valid floating point value";
  QTest::newRow("1E50 Enter") << "1E50" << int(Qt::Key_Return) << "Floating point overflow";
}

void EditRTest::errorWhileTyping() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QString, message);
  LocaleScope scope("de");
  TEditR box;
  box.SetXMin(-100);
  box.SetXMax(100);
  box.SetXDel(1);
  // A new box shows "0"; left there, it would become part of the typed text and of the message.
  box.clear();
  QTest::keyClicks(&box, typed);
  QTest::keyClick(&box, Qt::Key(key));
  QCOMPARE(CapturedErrors(), QStringList{message});
  QCOMPARE(box.text(), typed);
}

void EditRTest::editingKeysPass() {
  TEditR box;
  box.setText("123");
  // Home and Delete take the 1 away and leave "23"; Right steps past the 2 and Backspace removes
  // it, leaving "3".
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClick(&box, Qt::Key_Delete);
  QTest::keyClick(&box, Qt::Key_Right);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.text(), QString("3"));
}

void EditRTest::readFailsOnTextThatIsNoNumber() {
  TEditR box;
  box.setText("-");
  QVERIFY_THROWS_EXCEPTION(veltrana::ConvertError, box.GetXVal());
  QCOMPARE(box.text(), QString("-"));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after the
// class.
QTEST_MAIN(EditRTest)
#include "EditRTest.moc"
