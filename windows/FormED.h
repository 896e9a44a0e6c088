// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// "Text File Editor": a memo and a File menu. Created once and hidden when closed, so its text,
// file name and changed flag survive from one showing to the next.
#include <QDialog>
#include <QString>

#include "windows/TextCodec.h"

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace veltrana {

class TFormED : public QDialog {
  Q_OBJECT

 public:
  explicit TFormED(QWidget* parent = nullptr);

  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* New1;
  QAction* Open1;
  QAction* SaveAs1;
  QAction* Save1;
  QAction* Exit1;
  QPlainTextEdit* Memo1;

  // The file being edited: empty until the first New, Open or Save As.
  QString EditorFile;
  // Set by every change of the memo's text, cleared when the text is new, loaded or saved.
  bool EditorModified = false;

  // Before the program ends: the save question when the text was changed. "Yes" saves, "No"
  // lets the text go; false when the program is to go on running (Cancel, or a save that did
  // not happen).
  bool MayQuit();

  static const QString kOpenFilter;
  static const QString kDefaultFile;
  // What the save question calls a text that has no file yet.
  static const QString kUntitledName;

 public slots:
  void New1Click();
  void Open1Click();
  void SaveAs1Click();
  void Save1Click();
  void Exit1Click();
  void Memo1Change();

  // Every way of closing (Exit, the title bar, Escape) comes here: the save question, then the
  // window hides. Only a save that was asked for and did not happen keeps it open.
  void reject() override;

 private:
  // The lines of the file, read whole before anything in the editor changes.
  QStringList LoadTextFile(const QString& name, TextEncoding& encoding) const;
  void SaveTextFile(const QString& name);
  // The save question before New, Open and quitting; false when the command is to stop there.
  // A save that went through leaves the text counted as unchanged.
  bool SettleChanges();
  // Saves to EditorFile, first asking for a name when there is none. False when the user
  // declined to give one; throws when the file cannot be written.
  bool SaveMemo();
  QString SaveQuestion() const;

  TextEncoding encoding_ = TextEncoding::Utf8;
  bool crShown_ = false;
};

}  // namespace veltrana
