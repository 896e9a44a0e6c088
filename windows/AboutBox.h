// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The About box: name and version, one sentence on what the program does, and two links handed
// to the desktop. Created once and hidden between showings; it has no buttons.
#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace veltrana {

class LinkLabel;
class TLicencesBox;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLabel* Label1;
  QFrame* Bevel1;
  QPlainTextEdit* Memo1;
  QFrame* Bevel2;
  LinkLabel* Label3;
  LinkLabel* Label4;
  // "Licences", after the two links: the licences and acknowledgements of the code built in.
  LinkLabel* Label5;
  // Made at the first click on Label5.
  TLicencesBox* Licences() const { return licences_; }

 // Centres the box on the screen; done by every showing, and best before it, when the window
  // has not yet been made.
  void PlaceOnScreen();

 public slots:
  // The desktop's answer is not looked at: a link that cannot be opened shows nothing.
  void Label3Click();
  void Label4Click();
  void Label5Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
  TLicencesBox* licences_ = nullptr;
};

}  // namespace veltrana
