// SPDX-License-Identifier: GPL-2.0-or-later
// Area through the real window: the value beside the status line equals what analyze area prints,
// the tint under the curve lasts until the next diagram, and a fault ends the command in the error
// box with the picture and the label as they were.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/ResultText.h"
#include "controls/EditR.h"
#include "controls/StringGridR.h"
#include "engine/DiagramCurve.h"
#include "engine/DiagramDocument.h"
#include "engine/Parameters.h"
#include "plot/AreaFill.h"
#include "plot/CurvePlot.h"
#include "tests/support/MainWindowCase.h"
#include "tests/support/RunCli.h"

using namespace veltrana;
using namespace veltrana::test;

namespace {

// Color keeps red in its low byte and blue in bits 16 to 23, the reverse of QRgb, so each channel
// is taken out and placed anew: 0x0000FF becomes pure red. qRgb also sets alpha to 255, which lets
// the result be compared directly with QImage::pixel on an opaque picture.
QRgb Rgb(Color c) { return qRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF); }

// Counts exact matches only, so a pixel that antialiasing has mixed with its neighbour is not
// counted. The area test relies on that exactness when it compares counts before and after
// shading.
int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  return n;
}

// Code is the tool's exit code, or -1 when it did not start, crashed or ran out of time. Callers
// that read only Out get an empty string after a failed start or a timeout.
struct ToolRun {
  int Code;
  QString Out;
};
// A poppler tool on a file; its standard output.
ToolRun Tool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  // waitForFinished is false both for a program that could not be started and for one still
  // running after 60 seconds. In the second case the QProcess destructor kills it on return.
  if (!p.waitForFinished(60000)) return {-1, QString()};
  // After a crash exitCode means nothing, so the exit status is looked at first.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// The PDF's one page rendered at `dpi`, or a null image.
QImage PdfPage(const QString& pdf, int dpi) {
  // With -singlefile pdftoppm adds only ".png" to this stem and no page number, so the name read
  // back below is known beforehand. The picture stays beside the PDF.
  const QString stem = pdf + QStringLiteral(".page");
  if (Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, stem})
          .Code != 0)
    return QImage();
  // One pixel format for all pages lets them be compared with each other and with a converted
  // window picture. If the PNG cannot be read the result is a null image, which callers have to
  // check for.
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels of `a` that are no blend of the pixels of `b` around the same place: channel by channel
// outside the least and the most of b's 3 x 3 pixels there by more than `spread`. Antialiasing
// blends a line with what lies beside it; anything else is counted.
int Unmatched(const QImage& a, const QImage& b, int spread) {
  // The test goes one way: it finds what `a` shows and `b` lacks. A line present only in `b` goes
  // unnoticed unless the call is repeated with the images exchanged. With a spread of 48, a black
  // pixel over an all-white neighbourhood is counted, as 0 is below 255 - 48 = 207.
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      // Starting from the opposite ends makes the first valid neighbour set both limits. If `b`
      // has no pixel near this place the limits stay at 255 and 0, and with a spread of 48 no
      // value is both at least 207 and at most 48, so the pixel is counted.
      int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // At the border part of the 3 x 3 square lies outside the image; those places are left
          // out rather than read as some colour.
          if (!b.valid(x + dx, y + dy)) continue;
          const QRgb q = b.pixel(x + dx, y + dy);
          const int c[3] = {qRed(q), qGreen(q), qBlue(q)};
          for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
        }
      const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
      bool blend = true;
      // All three channels have to fit. A pixel of the right brightness but the wrong hue fails in
      // at least one of them.
      for (int k = 0; k < 3; ++k) blend = blend && v[k] >= lo[k] - spread && v[k] <= hi[k] + spread;
      n += blend ? 0 : 1;
    }
  return n;
}

// The tick labels the default axes show, each as the picture writes it.
const QStringList kTickLabels = {QStringLiteral("-3.0"), QStringLiteral("-2.0"), QStringLiteral("-1.0"),
                                 QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("3.0")};

// The document with the value at a path such as "diagram[0].coefficients" replaced by `json` (a
// JSON value's text), or taken away when `json` is empty.
QByteArray Changed(const QByteArray& document, const QString& path, const QString& json) {
  QJsonValue root = QJsonDocument::fromJson(document).object();
  // Qt's JSON values are copies, so a change deep down does not reach the root by itself: each
  // level alters its own copy and returns it, and the level above puts it back. For
  // "diagram[0].coefficients" the first call takes element 0 of "diagram" and hands it down with
  // the one key left. It is a std::function because the lambda has to call itself by name.
  std::function<QJsonValue(QJsonValue, QStringList)> change = [&](QJsonValue at, QStringList keys) -> QJsonValue {
    // keys is passed by value and must not be empty. Once the first is taken, an empty list means
    // that this key is the one to replace.
    QString key = keys.takeFirst();
    int index = -1;
    if (const qsizetype bracket = key.indexOf(QLatin1Char('[')); bracket >= 0) {
      // For "diagram[0]" the length is 10 and the bracket is at 7, so one character is taken from
      // position 8: "0". The key is cut to "diagram" only afterwards, as the index is read from
      // the full text.
      index = key.mid(bracket + 1, key.size() - bracket - 2).toInt();
      key = key.left(bracket);
    }
    QJsonObject o = at.toObject();
    QJsonValue inner = o.value(key);
    QJsonValue replaced;
    if (index >= 0) {
      QJsonArray a = inner.toArray();
      // The text is wrapped in brackets so that a bare number or string, such as "two" in quotes,
      // can be parsed as an array of one and taken out again. The index must lie within the array.
      a[index] = keys.isEmpty() ? QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0)
                                : change(a.at(index), keys);
      replaced = a;
    } else if (keys.isEmpty()) {
      // Removal is for a key without an index. It returns at once, since the insert at the end
      // would put the key back.
      if (json.isEmpty()) {
        o.remove(key);
        return o;
      }
      replaced = QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0);
    } else {
      replaced = change(inner, keys);
    }
    o.insert(key, replaced);
    return o;
  };
  return QJsonDocument(change(root, path.split(QLatin1Char('.'))).toObject()).toJson();
}

// This has to return void, because QVERIFY and QCOMPARE leave the function with a plain return
// when they fail. The file is closed, and its buffer written out, when f goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// and "_data". The form, the collected errors, the dialog answers and the folder come from the
// base class. Answers are queued before the command that asks for them is triggered, and sample
// files are found by relative name in the case's folder.
class AnswersTest : public MainWindowCase {
  Q_OBJECT

 private slots:
  // Runs before every test and again before every data row, so rows cannot see each other's
  // window, answers or files.
  void init() { QVERIFY(StartCaseWithWindow()); }
  void cleanup() { EndCase(); }

  void areaAsAnalyzeAreaAndTintedUntilTheNextDiagram_data() {
    // One number serves as the row of ListBox1 and as the --curve argument, and one coefficient
    // text fills both the grid and --coef, so window and command line cannot be given different
    // functions.
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("coefficients");
    QTest::newRow("sine") << 6 << 0.0 << 3.0 << 0.0001 << "1,1,0";
    QTest::newRow("gauss") << 15 << -1.5 << 2.5 << 0.001 << "0,1";
    // -0.5·exp(x) is below zero everywhere, so here the tint lies between the axis and a curve
    // beneath it.
    QTest::newRow("below the axis") << 2 << -2.0 << 1.0 << 0.01 << "-0.5,1";
  }
  void areaAsAnalyzeAreaAndTintedUntilTheNextDiagram() {
    QFETCH(int, curve);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tolerance);
    QFETCH(QString, coefficients);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(curve);
    const QStringList coefs = coefficients.split(QLatin1Char(','));
    for (int i = 0; i < coefs.size(); ++i) f.StringGridR1->SetCellValue(0, i, coefs[i].toFloat());
    f.Button1->click();
    // copy() makes a picture of its own, which later drawing in the window cannot alter. It is the
    // reference for everything compared below.
    const QImage plain = f.Image1->Picture().copy();
    f.EditR12->SetXVal(static_cast<float>(a));
    f.EditR13->SetXVal(static_cast<float>(b));
    f.EditR14->SetXVal(static_cast<float>(tolerance));
    f.Area1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));

    // Numbers written and read in the C locale's form, whatever the test's locale.
    const auto number = [](double v) { return QString::number(v).toStdString(); };
    // The tolerance goes through float first, as it did on its way into the edit box. number
    // writes six significant digits, so 0.0001f, which is really about 9.99999975e-05, is still
    // written as 0.0001.
    const CliRun cli = RunCli("analyze area --curve " + std::to_string(curve) + " --coef " +
                              coefficients.toStdString() + " --min " + number(a) + " --max " + number(b) +
                              " --x-error " + number(static_cast<float>(tolerance)));
    QCOMPARE(cli.exitCode, 0);
    // Exactly one line: the first newline is also the last character. A warning or a second value
    // on standard output would fail here.
    QVERIFY(cli.out.size() > 1 && cli.out.back() == '\n' && cli.out.find('\n') == cli.out.size() - 1);
    bool read = false;
    // The printed number is turned into Real6 and formatted by ResultText like the limits, so the
    // comparison below is between texts made by the same routine.
    const Real6 value(QString::fromStdString(cli.out).trimmed().toDouble(&read));
    QVERIFY(read);
    const QString expected = QStringLiteral("Area %1 from %2 to %3, error estimate ")
                                 .arg(ResultText(value), ResultText(Real6(a)), ResultText(Real6(b)));
    // Only the beginning is compared, as the size of the error estimate that follows is not fixed
    // by this test.
    QVERIFY2(f.AreaLabel1->text().startsWith(expected), qPrintable(f.AreaLabel1->text() + " / " + expected));

    // The tint fills under the curve; the curve and the axes stay whole on top of it.
    const QImage shaded = f.Image1->Picture().copy();
    const QRgb tint = Rgb(LightTint(CurveColors[0]));
    // The tint must be absent beforehand, or finding it afterwards would prove nothing.
    QVERIFY(CountColour(plain, tint) == 0);
    QVERIFY(CountColour(shaded, tint) > 200);
    QCOMPARE(CountColour(shaded, Rgb(CurveColors[0])), CountColour(plain, Rgb(CurveColors[0])));
    QCOMPARE(CountColour(shaded, qRgb(0, 0, 0)), CountColour(plain, qRgb(0, 0, 0)));
    // The counts alone would miss a curve pixel that had only moved. Here each pixel that differs
    // must have become the tint, so shading can add nothing else.
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        if (shaded.pixel(x, y) != plain.pixel(x, y)) QCOMPARE(shaded.pixel(x, y), tint);

    // The next diagram is the plain one again, pixel for pixel, and the label is empty.
    f.Button1->click();
    // Equality of the whole picture shows that no shading is carried over into the next drawing.
    QCOMPARE(f.Image1->Picture(), plain);
    QVERIFY(f.AreaLabel1->text().isEmpty());
  }

  // An area short of its tolerance says why in the same words as analyze area: tan on [1, 2] has
  // its pole at pi/2, where a piece cannot be halved any more.
  void areaShortfallInTheWordsOfTheCommandLine() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(7);  // A·tan(B·x + C), A = B = 1, C = 0
    f.Button1->click();
    f.EditR12->SetXVal(1);
    f.EditR13->SetXVal(2);
    f.Area1->trigger();
    // In the window a shortfall is not a fault: the error box stays empty and the reason stands in
    // the label. The command line gives the same reason on standard error and ends with 1.
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    const QString reason = QStringLiteral("the X-Error was not met: the piece at X = 1.5707963268 cannot be halved any more");
    QVERIFY2(f.AreaLabel1->text().endsWith(QStringLiteral(": ") + reason), qPrintable(f.AreaLabel1->text()));
    const CliRun cli = RunCli("analyze area --curve 7 --coef 1,1,0 --min 1 --max 2 --x-error 0.01");
    QCOMPARE(cli.exitCode, 1);
    // The text stops before the estimate's number, and rfind from position 0 is a test for a
    // beginning. The tolerance given to the command line therefore need not be the one in the
    // window's box.
    const std::string told = "veltrana-cli: area: " + reason.toStdString() + " (error estimate ";
    QVERIFY2(cli.err.rfind(told, 0) == 0, cli.err.c_str());
  }

  void areaFaultLeavesEverything() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(2);  // A·exp(B·x), A = B = 1
    f.Button1->click();
    // exp(80) is about 5.5e34 and fits a single-precision float, while exp(90), about 1.2e39, is
    // beyond its largest value of about 3.4e38.
    f.EditR12->SetXVal(80);
    f.EditR13->SetXVal(90);
    const QImage before = f.Image1->Picture().copy();
    f.Area1->trigger();
    // Comparing the whole list demands one message and no more, so a fault reported twice fails
    // too.
    QCOMPARE(errors->messages, QStringList{"Floating point overflow"});
    QCOMPARE(f.Image1->Picture(), before);
    QVERIFY(f.AreaLabel1->text().isEmpty());
    // The parameters are shared by the whole program, and a flag left on there would show in
    // neither the picture nor the label, so it is checked by itself.
    QVERIFY(!Params().Shading);
    const CliRun cli = RunCli("analyze area --curve 2 --min 80 --max 90");
    QCOMPARE(cli.exitCode, 1);
    QVERIFY(cli.out.empty());
    QVERIFY2(cli.err.find("Floating point overflow") != std::string::npos, cli.err.c_str());
  }

  void pdfExportIsTheDiagramAsVectorsAndText_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("curve") << "curve";
    QTest::newRow("several curves with their legend") << "legend";
    QTest::newRow("area tint") << "area";
    QTest::newRow("surface") << "surface";
  }
  void pdfExportIsTheDiagramAsVectorsAndText() {
    QFETCH(QString, kind);
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    // The page is chosen before the click because Button1 draws for the page that is active.
    if (kind == QStringLiteral("surface")) f.SetActivePage(Page::XYZ);
    f.Button1->click();
    if (kind == QStringLiteral("legend")) f.AddDerivative1->trigger();
    if (kind == QStringLiteral("area")) f.Area1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    const QString pdf = dir->filePath(QStringLiteral("diagram.pdf"));
    // The name and the filter are queued first, since the export asks for both while it is
    // triggered.
    dialogs->saveAnswers << pdf;
    dialogs->saveFilterAnswers << 3;
    f.ExportDiagram1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));

    const ToolRun info = Tool(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(info.Code, 0);
    QVERIFY2(info.Out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info.Out));
    // The page is as many points wide and high as the picture is in pixels, which is what makes
    // the comparison at 72 dots an inch possible.
    QVERIFY2(info.Out.contains(QRegularExpression(QStringLiteral("Page size:\\s+585 x 321 pts"))), qPrintable(info.Out));
    const QString text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).Out;
    // pdftotext finds only real text, so labels drawn as outlines or pixels would be missing here.
    for (const QString& label : kTickLabels) QVERIFY2(text.contains(label), qPrintable(label + " in " + text));
    if (kind == QStringLiteral("legend")) QVERIFY2(text.contains(QStringLiteral("Y=Asin(BX+C)")), qPrintable(text));
    // The face is embedded and nothing is a raster picture.
    const QString fonts = Tool(QStringLiteral("pdffonts"), {pdf}).Out;
    QVERIFY2(fonts.split(QLatin1Char('\n')).size() >= 3 && fonts.contains(QStringLiteral(" yes ")), qPrintable(fonts));
    const QStringList images = Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).Out.split(
        QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 2);  // the heading and its rule alone

    // Drawn at a point a pixel, the page is the picture within antialiasing.
    const QImage page = PdfPage(pdf, 72);
    const QImage picture = f.Image1->Picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.size(), picture.size());
    // One pixel in 500 may differ: for 585 x 321 = 187785 pixels that is 375.
    const int most = picture.width() * picture.height() / 500;
    // Both directions are needed: the first finds what the page lost, the second what it shows in
    // excess.
    const int missing = Unmatched(picture, page, 48), extra = Unmatched(page, picture, 48);
    QVERIFY2(missing <= most && extra <= most,
             qPrintable(QStringLiteral("%1 and %2 pixels unmatched, at most %3").arg(missing).arg(extra).arg(most)));
  }

  void renderPdfDrawsWhatTheWindowExports() {
    TForm1& f = *form;
    // Besides drawing, the click leaves the sample file FN1001.rlt in the case's folder, and both
    // render runs below read it.
    f.Button1->click();
    const QString window = dir->filePath(QStringLiteral("window.pdf"));
    dialogs->saveAnswers << window;
    dialogs->saveFilterAnswers << 3;
    f.ExportDiagram1->trigger();
    const CliRun cli = RunCli("render FN1001.rlt --page XY -o cli.pdf", dir->path().toStdString());
    QCOMPARE(cli.exitCode, 0);
    const CliRun piped = RunCli("render FN1001.rlt --page XY --format pdf -o -", dir->path().toStdString());
    QCOMPARE(piped.exitCode, 0);
    // The PDF from standard output is written with its length, as it may hold zero bytes, and
    // closed before pdftoppm reads it so that nothing is left in the buffer.
    QFile pipedFile(dir->filePath(QStringLiteral("piped.pdf")));
    QVERIFY(pipedFile.open(QIODevice::WriteOnly));
    pipedFile.write(piped.out.data(), static_cast<qint64>(piped.out.size()));
    pipedFile.close();
    const QImage expected = PdfPage(window, 72);
    // Without this check failed renderings would pass, since two null images are equal. The pages
    // are compared as drawn, not as bytes, because a PDF may also record such things as its time
    // of creation.
    QVERIFY(!expected.isNull());
    QCOMPARE(PdfPage(dir->filePath(QStringLiteral("cli.pdf")), 72), expected);
    QCOMPARE(PdfPage(dir->filePath(QStringLiteral("piped.pdf")), 72), expected);
  }

  void printGoesOnOnePageAtTrueSize() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    const QString pdf = dir->filePath(QStringLiteral("printed.pdf"));
    dialogs->printAnswers << pdf;
    // Only the first print has a size queued; the second, further down, runs without one and so
    // shows what happens unless it is asked for.
    dialogs->printSizes << DialogService::PrintSize::TrueSize;
    f.Print1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    const ToolRun info = Tool(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(info.Code, 0);
    QVERIFY2(info.Out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info.Out));
    const QString text = Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).Out;
    for (const QString& label : kTickLabels) QVERIFY2(text.contains(label), qPrintable(label + " in " + text));
    // At the screen's 96 pixels an inch the X axis is as long as in the picture: true size.
    const QImage page = PdfPage(pdf, 96);
    QVERIFY(!page.isNull());
    const auto axisLength = [](const QImage& image) {
      int longest = 0;
      for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
          // A pixel darker than gray 100 extends the run and a lighter one sets it back to 0. The
          // longest horizontal run is taken as the X axis, wherever on the page it lies, so the
          // diagram's position on the paper does not matter.
          run = qGray(image.pixel(x, y)) < 100 ? run + 1 : 0;
          longest = std::max(longest, run);
        }
      }
      return longest;
    };
    QVERIFY(std::abs(axisLength(page) - axisLength(f.Image1->Picture())) <= 2);
    // Unless asked for the true size, the diagram fills the printable width.
    const QString fitted = dir->filePath(QStringLiteral("fitted.pdf"));
    dialogs->printAnswers << fitted;
    f.Print1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    // Nothing is printed with this one: it only supplies the default page, whose printable width
    // is measured at the same 96 dots an inch as the rendered page.
    QPrinter paper(QPrinter::HighResolution);
    paper.setOutputFormat(QPrinter::PdfFormat);
    const double printableWidth = paper.pageLayout().paintRectPixels(96).width();
    const QImage fittedPage = PdfPage(fitted, 96);
    QVERIFY(!fittedPage.isNull());
    // The axis should grow as the whole picture does. If a picture 585 pixels wide fills 702, the
    // factor is 1.2 and an axis of 500 pixels should measure 600.
    const double expected = axisLength(f.Image1->Picture()) * printableWidth / f.Image1->Picture().width();
    QVERIFY2(std::abs(axisLength(fittedPage) - expected) <= 3,
             qPrintable(QStringLiteral("%1 against %2").arg(axisLength(fittedPage)).arg(expected)));
    // Makes sure that the two sizes are far enough apart; otherwise a print at true size could
    // pass as a fitted one.
    QVERIFY(expected > axisLength(f.Image1->Picture()) + 50);
    // Cancelled, nothing is printed.
    f.Print1->trigger();
    // No answer was queued for this third print, which stands for a cancelled dialog and must not
    // be reported as an error.
    QVERIFY(errors->messages.isEmpty());
    // Printing to a file (no printer is installed, or none chosen) starts in the current folder.
    QCOMPARE(dialogs->printProposals.size(), 3);
    // The cancelled print is among the three, because a name is proposed before the answer is
    // known. What is proposed depends on the machine, so both cases are allowed for.
    for (const QString& proposed : dialogs->printProposals) {
      if (QPrinterInfo::availablePrinterNames().isEmpty())
        QCOMPARE(proposed, QDir::current().absoluteFilePath(QStringLiteral("FNC001.pdf")));
      else
        QCOMPARE(proposed, QString());
    }
  }

  // What the window holds, made by a few commands; each case ends with a picture to keep.
  void documentGivesTheSamePictureInAFreshWindowAndToRender_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("one curve") << "curve";
    QTest::newRow("formula, derivative and names") << "curves";
    QTest::newRow("zoomed view") << "view";
    QTest::newRow("view past the samples") << "followed view";
    QTest::newRow("surface, all sections") << "surface";
    QTest::newRow("level region") << "level";
  }
  void documentGivesTheSamePictureInAFreshWindowAndToRender() {
    QFETCH(QString, kind);
    TForm1& f = *form;
    if (kind == QStringLiteral("surface") || kind == QStringLiteral("level")) {
      // The page, the function and its values are all set before the one click on Button1 below,
      // so that a single drawing takes them all in.
      f.SetActivePage(Page::XYZ);
      f.ListBox2->setCurrentRow(1);
      f.StringGridR2->SetCellValue(0, 3, 2);
      if (kind == QStringLiteral("surface")) f.CheckBox1->setChecked(true);
      if (kind == QStringLiteral("level")) f.RadioButton4->setChecked(true);
      f.EditR11->SetXVal(0.5f);
    } else {
      f.ListBox1->setCurrentRow(6);
      f.StringGridR1->SetCellValue(0, 1, 2);
      f.EditR1->SetXVal(-3);
      f.EditR3->SetXVal(0.05f);
    }
    f.Button1->click();
    if (kind == QStringLiteral("curves")) {
      dialogs->formulaAnswers << QStringLiteral("X^2/4-1");
      f.Formula1->trigger();
      f.AddCurve1->trigger();
      f.AddDerivative1->trigger();
      f.AddIntegral1->trigger();
    }
    if (kind == QStringLiteral("view")) f.ZoomIn1->trigger();
    if (kind == QStringLiteral("followed view")) {
      f.ZoomOut1->trigger();
      // Drawing from a file other than FN1001.rlt shows that zooming out has really gone past the
      // stored samples; otherwise this row would only repeat the zoomed one.
      QVERIFY(f.Image1->Drawing && f.Image1->Drawing->File != "FN1001.rlt");
    }
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    const QImage picture = f.Image1->Picture().copy();
    const QString document = dir->filePath(QStringLiteral("kept.vltd"));
    dialogs->saveAnswers << document;
    f.SaveDocument1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    QCOMPARE(dialogs->saveFilters.last(), QStringLiteral("Diagram documents (*.vltd)|*.vltd|All|*.*"));

    // A window started afresh, somewhere else, draws the same picture from the document.
    QTemporaryDir elsewhere;
    // Sample files go by relative names, so from another current folder the fresh window cannot
    // pick up those of the first one. All it gets is the document.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Both windows share these parameters. They are reset before the second window is built, or it
    // would start with the settings the document is meant to bring.
    Params() = DefaultParameters();
    TForm1 fresh;
    fresh.show();
    dialogs->openAnswers << document;
    fresh.OpenDocument1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    QCOMPARE(fresh.ActivePage(), f.ActivePage());
    QCOMPARE(fresh.Image1->Picture(), picture);
    // And the document saved again from there is the same text.
    const QString again = elsewhere.filePath(QStringLiteral("again.vltd"));
    dialogs->saveAnswers << again;
    fresh.SaveDocument1->trigger();
    QFile first(document), second(again);
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    // Equal bytes show that reading and writing lose nothing, including values that do not show in
    // the picture.
    QCOMPARE(second.readAll(), first.readAll());
    // Back to the case's folder before `elsewhere` goes out of scope and deletes the folder it
    // stands for.
    QVERIFY(QDir::setCurrent(dir->path()));

    const CliRun cli = RunCli("render --document kept.vltd -o rendered.bmp", dir->path().toStdString());
    QVERIFY2(cli.exitCode == 0, cli.err.c_str());
    // The two images may come in different pixel formats, so both are converted before they are
    // compared.
    QCOMPARE(QImage(dir->filePath(QStringLiteral("rendered.bmp"))).convertToFormat(QImage::Format_RGB32),
             picture.convertToFormat(QImage::Format_RGB32));
  }

  void brokenDocumentIsRefusedNamingItsField_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("message");
    // An empty path makes `json` the whole file, while an empty `json` with a path takes the field
    // away. The message is compared as a beginning, so the parser's own words after "not JSON
    // text: " are left open.
    const auto row = [](const char* name, const char* path, const char* json, const char* message) {
      QTest::newRow(name) << QString::fromLatin1(path) << QString::fromLatin1(json) << QString::fromUtf8(message);
    };
    row("not JSON", "", "{\"format\": ", "Document is not JSON text: ");
    row("JSON but no object", "", "[1, 2]", "Document is not JSON text of one object");
    row("another format", "format", "\"Other\"", "Document field \"format\": expected \"Veltrana diagram\"");
    row("newer version", "version", "4", "Document field \"version\": 4 is newer than this program reads (3)");
    row("missing sampling", "sampleX", "", "Document field \"sampleX\": missing");
    row("missing step", "sampleY.del", "", "Document field \"sampleY.del\": missing");
    row("step outside the box", "sampleX.del", "0", "Document field \"sampleX.del\": 0 is outside 0.0001 to 10");
    row("flag of the wrong type", "linkPoints", "\"yes\"", "Document field \"linkPoints\": expected true or false");
    row("page unknown", "page", "\"XZ\"", "Document field \"page\": expected XY or XYZ");
    row("view mode", "viewMode", "5", "Document field \"viewMode\": expected a whole number from 1 to 4");
    row("nine coefficients", "diagram[0].coefficients", "[1,2,3,4,5,6,7,8,9]",
        "Document field \"diagram[0].coefficients\": expected 10 numbers");
    row("coefficient a text", "curve.coefficients[2]", "\"two\"", "Document field \"curve.coefficients[2]\": expected a number");
    row("curve index", "surface.index", "9", "Document field \"surface.index\": expected a whole number from 0 to 8");
    row("source unknown", "diagram[0].source", "\"spline\"",
        "Document field \"diagram[0].source\": expected catalogue, formula, derivative or integral");
    // "A*sin(B*X" has nine characters, so the missing bracket is noticed at column 10, just past
    // the end.
    row("formula that does not parse", "curve.formula", "\"A*sin(B*X\"",
        "Document field \"curve.formula\": Column 10 of the formula: expected \")\" or an operator, found the end of "
        "the formula");
    row("no curves", "diagram", "[]", "Document field \"diagram\": expected a list of 1 to 10 curves");
    row("view turned round", "view", "{\"x\": {\"min\": 1, \"max\": 0}, \"y\": {\"min\": 0, \"max\": 1}}",
        "Document field \"view.x.max\": expected a number above min");
    row("axis turned round", "axisX.max", "-4", "Document field \"axisX.max\": -4 is below min -3");
    // The limits are in order, so only the width can be refused. The message shows 1e-38 as it was
    // rounded on being read, not the text of the file.
    row("view narrower than a zoom makes", "view", "{\"x\": {\"min\": 0, \"max\": 1e-38}, \"y\": {\"min\": 0, \"max\": 1}}",
        "Document field \"view.x\": 0 to 1.0000000000002375e-38 is narrower than a view can be");
    row("version not whole", "version", "1.5", "Document field \"version\": 1.5 is not a whole number");
    // These last two rows leave path and text empty because the test makes their files by row
    // name. The limit of 100663296 bytes is 96 x 1048576.
    row("100 MB", "", "", "File too large: 104857600 bytes, the limit is 100663296 bytes");
    row("a folder", "", "", "File access denied");
  }
  void brokenDocumentIsRefusedNamingItsField() {
    QFETCH(QString, path);
    QFETCH(QString, json);
    QFETCH(QString, message);
    TForm1& f = *form;
    // The document to be broken is saved by the program itself, so in the rows that name a path
    // the changed field is the only thing wrong with it.
    f.ListBox1->setCurrentRow(6);
    f.Button1->click();
    const QString good = dir->filePath(QStringLiteral("good.vltd"));
    dialogs->saveAnswers << good;
    f.SaveDocument1->trigger();
    QFile kept(good);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray valid = kept.readAll();

    // Then another diagram, which the refused document must leave as it is.
    f.ListBox1->setCurrentRow(2);
    // The curve and this value both differ from those in the saved document, so one that was
    // applied in part would show in the checks at the end.
    f.EditR3->SetXVal(0.5f);
    f.Button1->click();
    const QImage picture = f.Image1->Picture().copy();
    // The lambda closes the file before the refused document is opened. The samples are compared
    // as bytes later, which also catches a file rewritten with other values.
    const QByteArray samples = [] {
      QFile s(QStringLiteral("FN1001.rlt"));
      return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray();
    }();
    // A copy, not a reference, or the checks below would compare the parameters with themselves.
    const WorkingParameters before = Params();

    QString broken = dir->filePath(QStringLiteral("broken.vltd"));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    if (name == QStringLiteral("100 MB")) {
      QFile big(broken);
      // 100 << 20 is 104857600 bytes, the number the message has to name.
      QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(100 << 20));  // sparse: nothing to write
    } else if (name == QStringLiteral("a folder")) {
      broken = dir->filePath(QStringLiteral("folder.vltd"));
      QVERIFY(QDir().mkdir(broken));
    } else {
      WriteFile(broken, path.isEmpty() ? json.toUtf8() : Changed(valid, path, json));
    }
    dialogs->openAnswers << broken;
    f.OpenDocument1->trigger();
    // Exactly one message, so the refusal may not bring further errors after it.
    QCOMPARE(errors->messages.size(), 1);
    QVERIFY2(errors->messages.front().startsWith(message), qPrintable(errors->messages.front()));
    // Nothing changed: picture, sample file, parameters, controls.
    QCOMPARE(f.Image1->Picture(), picture);
    QFile s(QStringLiteral("FN1001.rlt"));
    QVERIFY(s.open(QIODevice::ReadOnly));
    QCOMPARE(s.readAll(), samples);
    QCOMPARE(Params().CurveIndex, before.CurveIndex);
    QCOMPARE(Params().SampleX.Del, before.SampleX.Del);
    QCOMPARE(Params().CurveFormula, before.CurveFormula);
    QCOMPARE(f.ListBox1->currentRow(), 2);
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{1});
    QCOMPARE(f.TheDiagram().Curves.front().Index, std::uint8_t{2});

    // render --document refuses it in the same words, naming the file, and writes nothing.
    const CliRun cli = RunCli("render --document '" + broken.toStdString() + "' -o refused.png", dir->path().toStdString());
    QCOMPARE(cli.exitCode, 1);
    // The command line puts its own words and the file name around the message, so it is looked
    // for anywhere in the text.
    QVERIFY2(QString::fromStdString(cli.err).contains(message), cli.err.c_str());
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("refused.png"))));
  }

  void documentNamedAtStartOpensAsADocument() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(9);
    f.Button1->click();
    const QImage picture = f.Image1->Picture().copy();
    // The capital letters are on purpose: the name must be recognised as a document's whatever the
    // case of its ending.
    const QString document = dir->filePath(QStringLiteral("Start.VLTD"));
    dialogs->saveAnswers << document;
    f.SaveDocument1->trigger();
    f.ListBox1->setCurrentRow(2);
    f.Button1->click();
    // Makes sure that the two diagrams differ, so that finding the first picture again proves the
    // document was opened.
    QVERIFY(f.Image1->Picture() != picture);
    // encodeName gives the name in the file system's encoding, the form in which a program
    // receives its arguments.
    f.OpenStartFile(QFile::encodeName(document).toStdString());
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    QCOMPARE(f.Image1->Picture(), picture);
    QCOMPARE(f.ListBox1->currentRow(), 9);
  }

  void documentOfAnOpenedSampleFileIsRefused() {
    TForm1& f = *form;
    dialogs->openAnswers << QStringLiteral("FN1001.rlt");
    f.OpenFile1->trigger();
    dialogs->saveAnswers << dir->filePath(QStringLiteral("values.vltd"));
    f.SaveDocument1->trigger();
    QCOMPARE(errors->messages, QStringList{"A diagram of an opened sample file cannot be kept as a document: its "
                                           "curves are values, not functions"});
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("values.vltd"))));
    // No filter was recorded, so the refusal comes before a file name is asked for and the queued
    // answer stays unused.
    QCOMPARE(dialogs->saveFilters.size(), 0);
  }

  void addIntegralSamplesAsSampleIntegralDoes() {
    TForm1& f = *form;
    f.ListBox1->setCurrentRow(6);
    f.EditR3->SetXVal(0.25f);  // a step the box holds exactly, as the command line reads it
    f.Button1->click();
    QCOMPARE(f.AddIntegral1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    f.AddIntegral1->trigger();
    QVERIFY2(errors->messages.isEmpty(), qPrintable(errors->messages.join(QLatin1Char('\n'))));
    QCOMPARE(f.TheDiagram().Curves.size(), std::size_t{2});
    QCOMPARE(f.TheDiagram().Curves.back().Source, CurveSource::Integral);
    QCOMPARE(QString::fromStdString(f.TheDiagram().Curves.back().Name), QString::fromUtf8("\u222B(Y=Asin(BX+C))"));
    // The integral's own colour, the second curve's, is in the picture.
    QVERIFY(CountColour(f.Image1->Picture(), Rgb(CurveColors[1])) > 100);
    // The command line has to be told what the window holds: the same curve twice, the second time
    // as its integral, from -2 to 2 in steps of 0.25. The samples can then be compared byte for
    // byte.
    const CliRun cli = RunCli("sample --curve 6 --coef 1,1,0 --curve 6 --coef 1,1,0 --integral --sample-x -2,2,0.25 -o cli.rlt",
                              dir->path().toStdString());
    QCOMPARE(cli.exitCode, 0);
    QFile window(QStringLiteral("FN1001.rlt")), line(QStringLiteral("cli.rlt"));
    QVERIFY(window.open(QIODevice::ReadOnly) && line.open(QIODevice::ReadOnly));
    QCOMPARE(line.readAll(), window.readAll());
  }

  void areaAndIntegralNotOnPageXYZ() {
    TForm1& f = *form;
    f.SetActivePage(Page::XYZ);
    QVERIFY(!f.Area1->isEnabled());
    QVERIFY(!f.AddIntegral1->isEnabled());
    // Triggering a disabled QAction does nothing, so the command neither runs nor complains. The
    // empty error list and label below confirm it.
    f.Area1->trigger();
    f.AddIntegral1->trigger();
    QVERIFY(errors->messages.isEmpty());
    QVERIFY(f.AreaLabel1->text().isEmpty());
    f.SetActivePage(Page::XY);
    QVERIFY(f.Area1->isEnabled() && f.AddIntegral1->isEnabled());
  }
};

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(AnswersTest)
#include "AnswersTest.moc"
