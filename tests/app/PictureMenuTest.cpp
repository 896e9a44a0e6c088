// SPDX-License-Identifier: GPL-2.0-or-later
// The picture's context menu, driven through the real window: a right click shows it and draws
// nothing, Copy Diagram puts the picture and its drawing on the clipboard, Export Diagram writes
// what the name or else the chosen filter says, and Export Samples as CSV writes what
// `veltrana-cli dump` prints.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "engine/Parameters.h"
#include "tests/app/TestPictures.h"
#include "tests/support/RunCli.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/ScriptedDialogs.h"

using namespace veltrana;
using namespace veltrana::test;

Q_DECLARE_METATYPE(veltrana::Page)

namespace {

struct SvgSummary {
  bool wellFormed = false;
  QString viewBox;
  int paths = 0, texts = 0, images = 0;
};

SvgSummary Summarise(const QByteArray& svg) {
  SvgSummary s;
  QXmlStreamReader r(svg);
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    if (r.name() == QLatin1String("svg")) s.viewBox = r.attributes().value("viewBox").toString();
    s.paths += r.name() == QLatin1String("path");
    s.texts += r.name() == QLatin1String("text");
    s.images += r.name() == QLatin1String("image");
  }
  s.wellFormed = !r.hasError() && !s.viewBox.isEmpty();
  return s;
}

QImage Decoded(const QByteArray& bytes, const char* format) {
  QImage image;
  image.loadFromData(bytes, format);
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class PictureMenuTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  // A right click opens the menu and leaves the picture and the parameters as they were.
  void rightClickShowsTheMenuOnly() {
    TForm1& f = *form;
    const QImage before = f.Image1->Picture().copy();
    f.ListBox1->setCurrentRow(6);
    QTest::mouseClick(f.Image1, Qt::RightButton, {}, QPoint(100, 100));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100), f.Image1->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(f.Image1, &event);
    QTRY_VERIFY(f.PictureMenu->isVisible());
    QStringList captions;
    for (QAction* a : f.PictureMenu->actions()) captions << a->text();
    QCOMPARE(captions, (QStringList{"&Copy Diagram", "&Export Diagram...", "Export &Samples as CSV..."}));
    f.PictureMenu->hide();
    QCOMPARE(f.Image1->Picture(), before);
    QCOMPARE(Params().CurveIndex, 0);
    QVERIFY(errors->messages.isEmpty());
  }

  // From the keyboard: the menu key or Shift+F10 on the focused picture opens the menu over the
  // picture, and a mnemonic chooses its command; the picture is not drawn anew.
  void keyboardOpensTheMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
  }
  void keyboardOpensTheMenu() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TForm1& f = *form;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Image1->setFocus(Qt::TabFocusReason);
    const QImage before = f.Image1->Picture().copy();
    QTest::keyClick(f.Image1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(f.PictureMenu->isVisible());
    QVERIFY(f.PictureMenu->geometry().contains(f.Image1->mapToGlobal(f.Image1->rect().center())));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f.PictureMenu, Qt::Key_C);
    QTRY_VERIFY(!f.PictureMenu->isVisible());
    QTRY_COMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), before);
    QCOMPARE(f.Image1->Picture(), before);
    QVERIFY(errors->messages.isEmpty());
  }

  // The picture comes back from the clipboard as it is, with its drawing as SVG; an opened
  // picture, which has no drawing, goes as its pixels.
  void copyDiagramRoundTrip() {
    TForm1& f = *form;
    f.CopyDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32), f.Image1->Picture());
    QVERIFY(data->hasFormat("image/svg+xml"));
    const SvgSummary drawn = Summarise(data->data("image/svg+xml"));
    QVERIFY(drawn.wellFormed);
    QCOMPARE(drawn.viewBox, QStringLiteral("0 0 585 321"));
    QVERIFY(drawn.paths > 0);
    QVERIFY(drawn.texts >= 12);  // the tick labels of both axes
    QCOMPARE(drawn.images, 0);

    const QImage opened = TwoColourImage(60, 40);
    QVERIFY(opened.save("two.bmp", "BMP"));
    dialogs->openAnswers << QStringLiteral("two.bmp");
    f.OpenDiagram1->trigger();
    f.CopyDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const QMimeData* again = QApplication::clipboard()->mimeData();
    QCOMPARE(qvariant_cast<QImage>(again->imageData()).convertToFormat(QImage::Format_RGB32), opened);
    const SvgSummary pixels = Summarise(again->data("image/svg+xml"));
    QVERIFY(pixels.wellFormed);
    QCOMPARE(pixels.viewBox, QStringLiteral("0 0 60 40"));
    QCOMPARE(pixels.images, 1);
    QCOMPARE(pixels.paths, 0);
  }

  // A sample file changed since the picture was drawn no longer draws that picture: the copy's
  // drawing is then the picture's pixels.
  void changedSampleFileGivesThePixels() {
    TForm1& f = *form;
    QCOMPARE(veltrana::test::RunCli("sample --curve 2 -o FN1001.rlt").exitCode, 0);
    f.CopyDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    const SvgSummary s = Summarise(QApplication::clipboard()->mimeData()->data("image/svg+xml"));
    QVERIFY(s.wellFormed);
    QCOMPARE(s.images, 1);
    QCOMPARE(s.paths, 0);
  }

  // The name's extension decides the format, as for render; a name without one of a format gets
  // the chosen filter's.
  void exportDiagramByNameThenFilter_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("kind");
    QTest::newRow("PNG filter, no extension") << 0 << "out" << "out.png" << "png";
    QTest::newRow("SVG filter, a PNG name") << 1 << "out.png" << "out.png" << "png";
    QTest::newRow("BMP filter, an SVG name") << 2 << "out.svg" << "out.svg" << "svg";
    QTest::newRow("SVG filter, no extension") << 1 << "out" << "out.svg" << "svg";
    QTest::newRow("BMP filter, another extension") << 2 << "out.txt" << "out.txt.bmp" << "bmp";
  }
  void exportDiagramByNameThenFilter() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QString, kind);
    TForm1& f = *form;
    dialogs->saveAnswers << name;
    dialogs->saveFilterAnswers << filter;
    f.ExportDiagram1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(dialogs->saveFilters.last(),
             QStringLiteral("PNG pictures (*.png)|*.png|SVG drawings (*.svg)|*.svg|Bitmaps (*.bmp)|*.bmp|"
                            "PDF documents (*.pdf)|*.pdf"));
    QCOMPARE(dialogs->saveProposals.last(), QStringLiteral("FNC001.png"));
    QCOMPARE(QDir().entryList({QStringLiteral("out*")}, QDir::Files), QStringList{written});
    const QByteArray bytes = ReadBytes(written);
    if (kind == "png") {
      QVERIFY(bytes.startsWith("\x89PNG"));
      QCOMPARE(Decoded(bytes, "PNG"), f.Image1->Picture());
    } else if (kind == "svg") {
      const SvgSummary s = Summarise(bytes);
      QVERIFY(s.wellFormed);
      QCOMPARE(s.viewBox, QStringLiteral("0 0 585 321"));
      QVERIFY(s.paths > 0);
    } else {
      QVERIFY(bytes.startsWith("BM"));
      QCOMPARE(Decoded(bytes, "BMP"), f.Image1->Picture());
    }
  }

  // The file of either page as dump prints it, byte for byte.
  void exportSamplesAsDumpPrintsThem_data() {
    QTest::addColumn<Page>("page");
    QTest::newRow("XY") << Page::XY;
    QTest::newRow("XYZ") << Page::XYZ;
  }
  void exportSamplesAsDumpPrintsThem() {
    QFETCH(Page, page);
    TForm1& f = *form;
    f.SetActivePage(page);
    f.Button1->click();
    const bool xy = page == Page::XY;
    QCOMPARE(Params().CurrentFile, std::string(xy ? "FN1001.rlt" : "FN2001.rlt"));
    f.SetActivePage(xy ? Page::XYZ : Page::XY);  // the file's own kind counts, not the page shown
    dialogs->saveAnswers << QStringLiteral("samples.csv");
    f.ExportSamples1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QCOMPARE(dialogs->saveFilters.last(), QStringLiteral("CSV files (*.csv)|*.csv|All|*.*"));
    QCOMPARE(dialogs->saveProposals.last(), QString(xy ? "FN1001.csv" : "FN2001.csv"));
    const auto dump = veltrana::test::RunCli(std::string("dump ") + (xy ? "FN1001.rlt --page XY" : "FN2001.rlt --page XYZ"));
    QCOMPARE(dump.exitCode, 0);
    QVERIFY(dump.out.size() > 100);
    QCOMPARE(ReadBytes(QStringLiteral("samples.csv")), QByteArray::fromStdString(dump.out));
  }

  // A failed export is reported and leaves an existing file as it was.
  void failedExportsAreReported() {
    TForm1& f = *form;
    QVERIFY(WriteBytes(QStringLiteral("keep.csv"), QByteArray("kept")));
    Params().CurrentFile = "gone.rlt";
    dialogs->saveAnswers << QStringLiteral("keep.csv");
    f.ExportSamples1->trigger();
    QCOMPARE(errors->messages, QStringList{"File not found"});
    QCOMPARE(ReadBytes(QStringLiteral("keep.csv")), QByteArray("kept"));
    // A file of two names is written in place; one that cannot be read still leaves it whole.
    QCOMPARE(::link("keep.csv", "twin.csv"), 0);
    dialogs->saveAnswers << QStringLiteral("twin.csv");
    f.ExportSamples1->trigger();
    QCOMPARE(errors->messages.size(), 2);
    QCOMPARE(ReadBytes(QStringLiteral("keep.csv")), QByteArray("kept"));

    // With no current file the page's own name is proposed, and reading nothing fails.
    Params().CurrentFile.clear();
    dialogs->saveAnswers << QStringLiteral("keep.csv");
    f.ExportSamples1->trigger();
    QCOMPARE(dialogs->saveProposals.last(), QStringLiteral("FN1001.csv"));
    QCOMPARE(errors->messages, (QStringList{"File not found", "File not found", "File not found"}));
    QCOMPARE(ReadBytes(QStringLiteral("keep.csv")), QByteArray("kept"));

    dialogs->saveAnswers << QStringLiteral("missing/x.svg");
    dialogs->saveFilterAnswers << 1;
    f.ExportDiagram1->trigger();
    QCOMPARE(errors->messages.size(), 4);
    QCOMPARE(errors->messages.last(), QStringLiteral("File not found"));
  }

 private:
};

QTEST_MAIN(PictureMenuTest)
#include "PictureMenuTest.moc"
