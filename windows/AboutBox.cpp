// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/AboutBox.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

#include "windows/AboutLinks.h"
#include "windows/LicencesBox.h"
#include "windows/LinkLabel.h"
#include "windows/WindowFont.h"
#include "windows/WindowPlacement.h"

namespace veltrana {

namespace {
QFrame* HorizontalLine(QWidget* parent, const QRect& place) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(place);
  return line;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("О программе"));
  setFont(WindowFont(11));
  setFixedSize(391, 185);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(QString::fromUtf8("Графики функций одного и двух переменных."));
  Memo1->setGeometry(16, 44, 359, 97);
  // An ordinary memo: Tab goes on to the links rather than into the text.
  Memo1->setTabChangesFocus(true);
  Memo1->setAccessibleName(QStringLiteral("About"));

  Label1 = new QLabel(QStringLiteral("Veltrana 1.01"), this);
  Label1->setFont(WindowFont(13, true));
  Label1->setGeometry(16, 10, 359, 20);
  Bevel1 = HorizontalLine(this, QRect(8, 36, 375, 2));
  Bevel2 = HorizontalLine(this, QRect(8, 148, 375, 2));

  Label3 = new LinkLabel(QStringLiteral("e-mail"), 11, this);
  Label3->move(16, 160);
  Label3->adjustSize();
  Label4 = new LinkLabel(QStringLiteral("www"), 11, this);
  Label4->move(96, 160);
  Label4->adjustSize();
  // The licences at the right end of the links' line, away from the two links of the box itself.
  Label5 = new LinkLabel(QStringLiteral("Licences"), 11, this);
  Label5->adjustSize();
  Label5->move(375 - Label5->width(), 160);
  connect(Label3, &LinkLabel::clicked, this, &TAboutBox::Label3Click);
  connect(Label4, &LinkLabel::clicked, this, &TAboutBox::Label4Click);
  connect(Label5, &LinkLabel::clicked, this, &TAboutBox::Label5Click);

  Label3->setObjectName(QStringLiteral("Label3"));
  Label4->setObjectName(QStringLiteral("Label4"));
  Label5->setObjectName(QStringLiteral("Label5"));
  // The memo comes first in the tab order and has the focus; the links follow it.
  setTabOrder(Memo1, Label3);
  setTabOrder(Label3, Label4);
  setTabOrder(Label4, Label5);
  Memo1->setFocus();
}

void TAboutBox::Label3Click() { QDesktopServices::openUrl(AboutMailUrl()); }

void TAboutBox::Label4Click() { QDesktopServices::openUrl(AboutWebUrl()); }

void TAboutBox::Label5Click() {
  if (!licences_) licences_ = new TLicencesBox(this);
  licences_->open();
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Placed before the window is made, while its frame can still be asked for without the toolkit
  // taking the answer for good.
  if (!event->spontaneous() && !placed_) PlaceOnScreen();
  placed_ = false;
  QDialog::showEvent(event);
}

void TAboutBox::PlaceOnScreen() {
  QScreen* s = screen();
  if (!s) return;
  placed_ = true;
  PlaceWindow(this, [s](const QSize& outer) {
    QRect frame(QPoint(0, 0), outer);
    frame.moveCenter(s->geometry().center());
    return frame.topLeft();
  });
}

}  // namespace veltrana
