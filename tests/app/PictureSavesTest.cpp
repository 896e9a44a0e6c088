// SPDX-License-Identifier: GPL-2.0-or-later
// Save Diagram and Export Diagram over every picture format, driven through the real window and the
// dialog service: the file holds what its name says (checked by the bytes each format's files
// begin with), a name of no format gets the chosen filter's extension, a kind the command does not
// write is refused with the file's name, and Open Diagram reads exactly what its column says.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "core/PictureFormats.h"
#include "tests/app/TestPictures.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/PictureMagic.h"
#include "tests/support/ScriptedDialogs.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

QByteArray MagicOf(const QString& extension) {
  return QByteArray::fromStdString(PictureMagic(extension.toStdString()));
}

// The extension of each entry of a pipe filter ("PNG pictures (*.png)|*.png|..." gives "png", ...).
QStringList FilterExtensions(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList extensions;
  for (qsizetype i = 1; i < parts.size(); i += 2) extensions << parts[i].mid(2);
  return extensions;
}

PictureUse UseOf(const QString& command) {
  return command == QLatin1String("SaveDiagram1") ? PictureUse::SaveDiagram : PictureUse::Export;
}

// What each command's refusal lists.
QString WrittenBy(const QString& command) {
  return command == QLatin1String("SaveDiagram1") ? QStringLiteral("Save Diagram writes .bmp")
                                                  : QStringLiteral("Export Diagram writes .png, .svg, .bmp or .pdf");
}

}  // namespace

class PictureSavesTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  // The dialogs offer Open Diagram's kinds and, to save, only the kinds each command writes.
  void dialogsOfferWhatTheCommandsTake() {
    TForm1& f = *form;
    f.OpenDiagram1->trigger();
    QCOMPARE(dialogs->openFilters.last(),
             QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons "
                            "(*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf"));
    f.SaveDiagram1->trigger();
    QCOMPARE(dialogs->saveFilters.last(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    QCOMPARE(dialogs->saveProposals.last(), QStringLiteral("FNC001.bmp"));
    QVERIFY(errors->messages.isEmpty());
  }

  // Every extension of every format, under both commands, with the dialog's last filter chosen:
  // written in the name's format when the command writes it, refused and nothing written when not.
  void theNameDecides_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    for (const char* command : {"SaveDiagram1", "ExportDiagram1"})
      for (const PictureFormatRow& row : PictureFormats())
        for (std::string_view e : row.Extensions) {
          if (e.empty()) continue;
          const QString name = QStringLiteral("out.") + QString::fromLatin1(e.data(), qsizetype(e.size()));
          const bool written = Serves(row, UseOf(QLatin1String(command)));
          QTest::addRow("%s %s", command, qPrintable(name)) << command << name << written;
          QTest::addRow("%s %s", command, qPrintable(name.toUpper())) << command << name.toUpper() << written;
        }
  }
  void theNameDecides() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, written);
    TForm1& f = *form;
    dialogs->saveAnswers << name;
    dialogs->saveFilterAnswers << 99;  // past the last: the last
    f.findChild<QAction*>(command)->trigger();
    const QString extension = QFileInfo(name).suffix();
    if (!written) {
      QCOMPARE(errors->messages, QStringList{name + ": " + WrittenBy(command) + ", not ." + extension});
      QCOMPARE(QDir().entryList({QStringLiteral("out*"), QStringLiteral("OUT*")}, QDir::Files), QStringList());
      return;
    }
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    QCOMPARE(QDir().entryList({QStringLiteral("out*"), QStringLiteral("OUT*")}, QDir::Files), QStringList{name});
    const QByteArray magic = MagicOf(extension);
    QVERIFY2(!magic.isEmpty(), qPrintable("no known start of a file of ." + extension));
    QVERIFY(ReadBytes(name).startsWith(magic));
    if (command == QLatin1String("SaveDiagram1")) {
      // What Save Diagram writes, Open Diagram gives back pixel for pixel.
      const QImage saved = f.Image1->Picture().copy();
      dialogs->openAnswers << name;
      f.OpenDiagram1->trigger();
      QVERIFY(errors->messages.isEmpty());
      QCOMPARE(f.Image1->Picture(), saved);
    }
  }

  // A name that names no format gets the extension of the filter chosen, for every filter offered.
  void aNameOfNoFormatTakesTheFilters_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    for (const char* command : {"SaveDiagram1", "ExportDiagram1"})
      for (const char* name : {"out", "out.txt"}) {
        const int filters = static_cast<int>(DialogFormats(UseOf(QLatin1String(command))).size());
        for (int filter = 0; filter < filters; ++filter)
          QTest::addRow("%s %s filter %d", command, name, filter) << command << name << filter;
      }
  }
  void aNameOfNoFormatTakesTheFilters() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(int, filter);
    TForm1& f = *form;
    dialogs->saveAnswers << name;
    dialogs->saveFilterAnswers << filter;
    f.findChild<QAction*>(command)->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join('\n')));
    const QString extension = FilterExtensions(dialogs->saveFilters.last()).value(filter);
    const QString written = name + QLatin1Char('.') + extension;
    QCOMPARE(QDir().entryList({QStringLiteral("out*")}, QDir::Files), QStringList{written});
    const QByteArray magic = MagicOf(extension);
    QVERIFY2(!magic.isEmpty(), qPrintable("no known start of a file of ." + extension));
    QVERIFY(ReadBytes(written).startsWith(magic));
  }

  // The dialog asked about the name as typed; the name with its extension that is a file already
  // is replaced only after the replace question.
  void anExtendedNameAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
  }
  void anExtendedNameAsksBeforeReplacing() {
    QFETCH(bool, yes);
    TForm1& f = *form;
    const QByteArray old("what was there");
    QVERIFY(WriteBytes(QStringLiteral("out.bmp"), old));
    dialogs->yesNoAnswers << yes;
    dialogs->saveAnswers << dir->filePath(QStringLiteral("out"));
    f.SaveDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(dialogs->yesNoQuestions, QStringList{ReplaceQuestion(dir->filePath(QStringLiteral("out.bmp")))});
    QCOMPARE(ReadBytes(QStringLiteral("out.bmp")).startsWith("BM"), yes);
    QVERIFY(!QFileInfo::exists(QStringLiteral("out")));
  }

  // Open Diagram reads the formats whose column says so and refuses every other by its extension,
  // naming the file.
  void openDiagramReadsWhatItsColumnSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");
    for (const PictureFormatRow& row : PictureFormats())
      for (std::string_view e : row.Extensions)
        if (!e.empty()) {
          const QString name = QStringLiteral("bad.") + QString::fromLatin1(e.data(), qsizetype(e.size()));
          QTest::newRow(qPrintable(name)) << name << row.OpenDiagramReads;
        }
  }
  void openDiagramReadsWhatItsColumnSays() {
    QFETCH(QString, name);
    QFETCH(bool, read);
    QVERIFY(WriteBytes(name, QByteArray("not a picture of any kind")));
    dialogs->openAnswers << dir->filePath(name);
    form->OpenDiagram1->trigger();
    QCOMPARE(errors->messages.size(), 1);
    const QString unknown = name + ": Unknown picture file extension (." + QFileInfo(name).suffix() + ")";
    QVERIFY2(errors->messages.first().startsWith(name + ": "), qPrintable(errors->messages.first()));
    QCOMPARE(errors->messages.first() == unknown, !read);
  }
};

QTEST_MAIN(PictureSavesTest)
#include "PictureSavesTest.moc"
