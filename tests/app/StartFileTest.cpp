// SPDX-License-Identifier: GPL-2.0-or-later
// A sample file named at start: the argument read as a full path byte for byte, and the file opened
// from the event loop exactly as Open File opens the same name, with the error box when it cannot.
#include <QDir>
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/StartFile.h"
#include "engine/Parameters.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/ScriptedDialogs.h"

using namespace veltrana;
using namespace veltrana::test;

Q_DECLARE_METATYPE(veltrana::Page)

namespace {

std::optional<std::string> FromArguments(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return StartFile(static_cast<int>(args.size()), argv.data());
}

}  // namespace

class StartFileTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCase()); }
  void cleanup() { EndCase(); }

  void argumentIsTheFileAsAFullPath() {
    const std::string here = QFile::encodeName(QDir::currentPath()).toStdString();
    QCOMPARE(FromArguments({"veltrana"}), std::nullopt);
    QCOMPARE(FromArguments({"veltrana", ""}), std::nullopt);
    QCOMPARE(FromArguments({"veltrana", "FN2001.rlt"}), std::optional<std::string>(here + "/FN2001.rlt"));
    QCOMPARE(FromArguments({"veltrana", "/data/s\xff.rlt", "more"}), std::optional<std::string>("/data/s\xff.rlt"));
  }

  // Each file is drawn the way Open File draws it when its dialog gives the same name.
  void startFileOpensAsOpenFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("source");
    QTest::addColumn<Page>("page");
    QTest::newRow("two variables") << "FN2001.rlt" << "FN2001.rlt" << Page::XYZ;
    QTest::newRow("one variable") << "curve.rlt" << "FN1001.rlt" << Page::XY;
    QTest::newRow("two variables by the name") << "surface2abc.rlt" << "FN2001.rlt" << Page::XYZ;
  }
  void startFileOpensAsOpenFile() {
    QFETCH(QString, name);
    QFETCH(QString, source);
    QFETCH(Page, page);
    form = std::make_unique<TForm1>();
    form->show();
    if (name != source) QVERIFY(QFile::copy(source, name));
    const std::string full = QFile::encodeName(dir->filePath(name)).toStdString();
    // Only once the event loop runs.
    OpenWhenStarted(*form, full);
    QCOMPARE(Params().CurrentFile, std::string("FN1001.rlt"));
    QTRY_COMPARE(Params().CurrentFile, full);
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(form->ActivePage(), page);
    const QImage started = form->Image1->Picture().copy();

    // The same name through Open File, after a diagram of the other page.
    form->SetActivePage(page == Page::XY ? Page::XYZ : Page::XY);
    form->Button1->click();
    QVERIFY(form->Image1->Picture() != started);
    dialogs->openAnswers << dir->filePath(name);
    form->OpenFile1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(Params().CurrentFile, full);
    QCOMPARE(form->ActivePage(), page);
    QCOMPARE(form->Image1->Picture(), started);
  }

  void missingStartFileGoesToTheErrorBox() {
    form = std::make_unique<TForm1>();
    form->show();
    const std::string missing = QFile::encodeName(dir->filePath("FN2404.rlt")).toStdString();
    OpenWhenStarted(*form, missing);
    QTRY_COMPARE(errors->messages, QStringList{"File not found"});
    QCOMPARE(form->ActivePage(), Page::XYZ);
    QCOMPARE(Params().CurrentFile, missing);
    QVERIFY(form->isVisible());
  }
};

QTEST_MAIN(StartFileTest)
#include "StartFileTest.moc"
