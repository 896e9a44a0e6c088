// SPDX-License-Identifier: GPL-2.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "windows/AboutBox.h"
#include "windows/AboutLinks.h"
#include "windows/LicencesBox.h"
#include "windows/LinkLabel.h"

using namespace veltrana;

// Receives the links that would have gone to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Filled in order of arrival, one entry for each link opened, so comparing the whole list checks
  // order and count as well as the addresses.
  QList<QUrl> urls;
 public slots:
  // Found by the name "open" at run time through the meta-object, so it has to stay a slot taking
  // one URL; renaming it would still compile.
  void open(const QUrl& url) { urls << url; }
};

// QTest::qExec runs the private slots as cases and calls a slot ending in _data first, to supply
// the rows of the case it is named after. Cases that look at the box make their own, so what
// passes between cases is process-wide: the URL handlers and the settings, which the case that
// changes them puts back.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void textsAndSizes() {
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QString::fromUtf8("О программе"));
    QCOMPARE(box.size(), QSize(391, 185));
    // Equal limits mean that the user cannot resize the box.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(box.font().family(), QStringLiteral("MS Sans Serif"));
    // pixelSize() is -1 for a font sized in points, so this also holds the box to a size in
    // pixels.
    QCOMPARE(box.font().pixelSize(), 11);
    QCOMPARE(box.Label1->text(), QStringLiteral("Veltrana 1.01"));
    QCOMPARE(box.Label1->font().pixelSize(), 13);
    QVERIFY(box.Label1->font().bold());
    QCOMPARE(box.Memo1->toPlainText(), QString::fromUtf8("Графики функций одного и двух переменных."));
    QVERIFY(!box.Memo1->isReadOnly());
    QCOMPARE(box.Memo1->frameShape(), QFrame::NoFrame);
    QCOMPARE(box.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box.Bevel1->frameShape(), QFrame::HLine);
    QCOMPARE(box.Bevel2->frameShape(), QFrame::HLine);
    // The search goes through nested children too, so a button of any kind anywhere in the box
    // fails here.
    QVERIFY(box.findChildren<QAbstractButton*>().isEmpty());
  }

  void linkLabelsLookLikeLinks_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    QTest::newRow("e-mail") << 3 << "e-mail";
    QTest::newRow("www") << 4 << "www";
  }
  void linkLabelsLookLikeLinks() {
    QFETCH(int, which);
    QFETCH(QString, text);
    TAboutBox box;
    // Any number but 3 selects Label4, so a row for another label needs a further branch here.
    LinkLabel* label = which == 3 ? box.Label3 : box.Label4;
    QCOMPARE(label->text(), text);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(label->font().bold());
    QVERIFY(label->font().underline());
    QCOMPARE(label->font().pixelSize(), 11);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // bottom() is top + height - 1; in a box 185 high the last row that passes is 184.
    QVERIFY(label->geometry().bottom() < box.height());
    QVERIFY(label->geometry().top() > box.Bevel2->geometry().bottom());
  }

  void memoTakesTheFocusFirst() {
    TAboutBox box;
    box.show();
    // focusWidget() is null while no window of the program is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(QApplication::focusWidget(), box.Memo1);
  }

  void clicksOpenTheLinks() {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    // The scheme comes from the address itself, so the handler still fits when the build sets
    // another one.
    QDesktopServices::setUrlHandler(AboutWebUrl().scheme(), &catcher, "open");
    TAboutBox box;
    box.show();
    QTest::mouseClick(box.Label3, Qt::LeftButton);
    QTest::mouseClick(box.Label4, Qt::LeftButton);
    // The handlers are process-wide. They go before the comparison because a failing QCOMPARE
    // returns at once and would skip their removal.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(AboutWebUrl().scheme());
    // Nothing waits after the clicks, so each label has to open its link while the click is being
    // handled.
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl(QStringLiteral("mailto:" VELTRANA_ABOUT_MAIL)),
                                        QUrl(QStringLiteral(VELTRANA_ABOUT_WEB))}));
  }

  // The acknowledgement the solver's licence asks for is one click (or Tab and Enter) from the box,
  // word for word, on the line of the links and inside the box.
  void licencesCarryTheAcknowledgement_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
  }
  void licencesCarryTheAcknowledgement() {
    QFETCH(bool, byKey);
    TAboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QCOMPARE(box.Label5->text(), QStringLiteral("Licences"));
    QVERIFY(box.Label5->geometry().left() > box.Label4->geometry().right());
    QVERIFY(box.Label5->geometry().right() < box.width());
    QCOMPARE(box.Label5->geometry().top(), box.Label3->geometry().top());
    // No licences window exists until the label is used.
    QVERIFY(!box.Licences());
    if (byKey) {
      // Focus is set directly instead of by sending Tab presses, so the case does not depend on
      // how many stops come before the label.
      box.Label5->setFocus(Qt::TabFocusReason);
      QTest::keyClick(box.Label5, Qt::Key_Return);
    } else {
      QTest::mouseClick(box.Label5, Qt::LeftButton);
    }
    // Reaching this line with the window open also shows that opening it does not block the click.
    QVERIFY(box.Licences());
    QTRY_VERIFY(box.Licences()->isVisible());
    // The adjacent literals join into one string, so a hard line break inside the sentence would
    // fail; visual wrapping does not matter.
    QVERIFY(box.Licences()->Text->toPlainText().contains(QStringLiteral(
        "This product includes software developed by the University of Chicago, as Operator of Argonne National "
        "Laboratory.")));
    QVERIFY(box.Licences()->Text->toPlainText().contains(QStringLiteral("GNU General Public License")));
    QVERIFY(box.Licences()->Text->isReadOnly());
    box.Licences()->reject();
    // The box itself is as it was: one sentence in its memo.
    QCOMPARE(box.Memo1->toPlainText(), QString::fromUtf8("Графики функций одного и двух переменных."));
  }

  // What a binary must carry: the Minpack licence whole (its copyright line, the conditions and
  // both disclaimers), the notice of the solver's other licence and the program's warranty sentence.
  void licencesCarryTheSolversLicencesWhole_data() {
    QTest::addColumn<QString>("passage");
    QTest::newRow("Minpack copyright") << "Minpack Copyright Notice (1999) University of Chicago.  All rights reserved";
    QTest::newRow("binary clause") << "2. Redistributions in binary form must reproduce the above\ncopyright notice";
    QTest::newRow("warranty disclaimer") << "4. WARRANTY DISCLAIMER. THE SOFTWARE IS SUPPLIED \"AS IS\"";
    QTest::newRow("liability") << "5. LIMITATION OF LIABILITY.";
    QTest::newRow("last words") << "POSSIBILITY OF SUCH LOSS OR DAMAGES.";
    QTest::newRow("MPL notice") << "subject to the terms of the Mozilla Public License, v. 2.0";
    QTest::newRow("program warranty") << "but WITHOUT ANY WARRANTY; without even the implied warranty of";
  }
  void licencesCarryTheSolversLicencesWhole() {
    QFETCH(QString, passage);
    QVERIFY2(LicencesText().contains(passage), qPrintable(passage));
  }

  // The addresses are settings of the build; the configuration file where such settings would
  // live is not read, whatever it says.
  void addressesAreSettingsOfTheBuild() {
    {
      QSettings settings(QStringLiteral("Veltrana"), QStringLiteral("Veltrana"));
      settings.setValue(QStringLiteral("About/MailAddress"), QStringLiteral("someone@elsewhere.example"));
      settings.setValue(QStringLiteral("About/WebPage"), QStringLiteral("file:///etc/passwd"));
    }
    // Read while the settings file still holds the other addresses; the inner scope above has
    // ended, so its QSettings has written them out.
    const QUrl mail = AboutMailUrl();
    const QUrl web = AboutWebUrl();
    // Cleared before the comparisons, so a failure leaves no altered settings to later cases.
    QSettings(QStringLiteral("Veltrana"), QStringLiteral("Veltrana")).clear();
    QCOMPARE(mail, QUrl(QStringLiteral("mailto:" VELTRANA_ABOUT_MAIL)));
    QCOMPARE(web, QUrl(QStringLiteral(VELTRANA_ABOUT_WEB)));
  }
};

// The settings of the test live in a directory of its own, never in the user's.
int main(int argc, char** argv) {
  // Declared first and so destroyed last, after the application and the test that may still use
  // the folder.
  QTemporaryDir config;
  // Set before any QSettings exists, because Qt looks up the settings folder once and keeps it.
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  AboutBoxTest test;
  // The result is the number of failed checks, so the process exits with 0 only when all pass.
  return QTest::qExec(&test, argc, argv);
}

#include "AboutBoxTest.moc"
