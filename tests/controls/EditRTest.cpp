#include "controls/EditR.h"

#include <QtTest>

#include "tests/support/QtTestSupport.h"
#include "core/Errors.h"

using veltrana::TEditR;
using veltrana::test::CapturedErrors;
using veltrana::test::LocaleScope;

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
  QVERIFY(box.setProperty("XMin", -100.0f));
  QVERIFY(box.setProperty("XMax", 100.0f));
  QVERIFY(box.setProperty("XDel", 1.0f));
  QVERIFY(box.setProperty("F2", 2));
  QCOMPARE(box.text(), QString("0"));  // settings alone do not reformat
  QCOMPARE(box.property("F1").toInt(), 8);
  LocaleScope en("en");
  QVERIFY(box.setProperty("XVal", 250.0f));
  QCOMPARE(box.text(), QString("100.00"));
  box.setText("-7.5");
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
  QTest::addColumn<bool>("enter");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<float>("value");  // XVal read afterwards

  QTest::newRow("en clamped") << "en" << -100.f << 100.f << 1.f << "" << "250" << true << "100.0000" << 100.f;
  QTest::newRow("de clamped") << "de" << -100.f << 100.f << 1.f << "" << "250" << true << "100,0000" << 100.f;
  QTest::newRow("en -7,5") << "en" << -100.f << 100.f << 1.f << "" << "-7,5" << true << "-7.5000" << -7.5f;
  QTest::newRow("en -7.5") << "en" << -100.f << 100.f << 1.f << "" << "-7.5" << true << "-7.5000" << -7.5f;
  QTest::newRow("de -7,5") << "de" << -100.f << 100.f << 1.f << "" << "-7,5" << true << "-7,5000" << -7.5f;
  QTest::newRow("de -7.5") << "de" << -100.f << 100.f << 1.f << "" << "-7.5" << true << "-7,5000" << -7.5f;
  QTest::newRow("de point inserts comma") << "de" << -100.f << 100.f << 1.f << "" << "1.2" << false << "1,2" << 1.2f;
  QTest::newRow("plus and space") << "en" << -100.f << 100.f << 1.f << "" << "1 +2" << false << "12" << 12.f;
  QTest::newRow("X at 99.5") << "en" << -100.f << 100.f << 1.f << "99.5" << "X" << false << "99.5000" << 99.5f;
  QTest::newRow("x at 99") << "en" << -100.f << 100.f << 1.f << "99" << "x" << false << "100.0000" << 100.f;
  QTest::newRow("de Z at bound") << "de" << 0.0001f << 10.f << 0.01f << "0,0001" << "Z" << false << "0,0001" << 0.0001f;
  QTest::newRow("de X small step") << "de" << 0.0001f << 10.f << 0.01f << "0,0001" << "X" << false << "0,0101" << 0.0101f;
  QTest::newRow("P clamped") << "en" << -100.f << 100.f << 1.f << "40" << "P" << false << "100.0000" << 100.f;
  QTest::newRow("never configured") << "en" << 0.f << 0.f << 0.f << "" << "123" << true << "0.0000" << 0.f;
  QTest::newRow("empty into bounds") << "en" << 0.0001f << 10.f << 0.01f << "" << "" << true << "0.0001" << 0.0001f;
}

void EditRTest::typing() {
  QFETCH(QString, locale);
  QFETCH(float, lo);
  QFETCH(float, hi);
  QFETCH(float, del);
  QFETCH(QString, start);
  QFETCH(QString, keys);
  QFETCH(bool, enter);
  QFETCH(QString, shown);
  QFETCH(float, value);
  LocaleScope scope(locale);
  TEditR box;
  box.SetXMin(lo);
  box.SetXMax(hi);
  box.SetXDel(del);
  box.setText(start);
  QTest::keyClicks(&box, keys);
  if (enter) QTest::keyClick(&box, Qt::Key_Return);
  QCOMPARE(box.text(), shown);
  QCOMPARE(box.GetXVal(), value);
  QVERIFY(CapturedErrors().isEmpty());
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
  box.clear();
  QTest::keyClicks(&box, typed);
  QTest::keyClick(&box, Qt::Key(key));
  QCOMPARE(CapturedErrors(), QStringList{message});
  QCOMPARE(box.text(), typed);
}

void EditRTest::editingKeysPass() {
  TEditR box;
  box.setText("123");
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

QTEST_MAIN(EditRTest)
#include "EditRTest.moc"
