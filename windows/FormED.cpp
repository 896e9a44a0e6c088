// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/FormED.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/ErrorReporter.h"
#include "windows/Dialogs.h"
#include "windows/MemoLines.h"
#include "windows/TextFile.h"
#include "windows/WindowFont.h"

namespace veltrana {

// A plain text editor window: the memo holds the text, while EditorFile, EditorModified, encoding_
// and crShown_ remember where it belongs and how to write it back. Menu commands run inside
// Guarded; those that would replace the text pass through SettleChanges first, and each write ends
// in SaveTextFile. The memo signals its own refills as changes too, so a command clears
// EditorModified only after its last edit of the text.
const QString TFormED::kOpenFilter = QStringLiteral("Text file (*.txt)|*.txt|All file (*.*) |*.*");
const QString TFormED::kDefaultFile = QStringLiteral("MTR001.txt");
const QString TFormED::kUntitledName = QStringLiteral("Untitled");

TFormED::TFormED(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Text File Editor"));
  // 565 x 388 outside: less a sizeable frame (4 each side), the caption and the menu line (19 each).
  constexpr int kMemoWidth = 565 - 8, kMemoHeight = 388 - 8 - 19 - 19;

  MainMenu1 = new QMenuBar(this);
  File1 = MainMenu1->addMenu(QStringLiteral("&File"));
  auto item = [this](const QString& caption, Qt::Key key, void (TFormED::*handler)()) {
    QAction* action = File1->addAction(caption);
    // The keys are bare function keys without a modifier, so they do not collide with typing in
    // the memo.
    action->setShortcut(QKeySequence(key));
    // Also on the window itself, so the keys work while the menu has never been opened.
    addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  New1 = item(QStringLiteral("&New"), Qt::Key_F1, &TFormED::New1Click);
  Open1 = item(QStringLiteral("&Open..."), Qt::Key_F2, &TFormED::Open1Click);
  SaveAs1 = item(QStringLiteral("Save &As..."), Qt::Key_F3, &TFormED::SaveAs1Click);
  Save1 = item(QStringLiteral("&Save"), Qt::Key_F4, &TFormED::Save1Click);
  Exit1 = item(QStringLiteral("&Exit"), Qt::Key_F10, &TFormED::Exit1Click);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFont(WindowFont(13, true));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setAccessibleName(QStringLiteral("Text"));
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TFormED::Memo1Change);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Memo1);
  // The width is 565 - 8 = 557 and the memo's share of the height 388 - 8 - 19 - 19 = 342; the
  // menu's real height is added back, since it depends on the style and font.
  resize(kMemoWidth, kMemoHeight + MainMenu1->sizeHint().height());

  EditorModified = false;
}

void TFormED::Memo1Change() { EditorModified = true; }

// With no file yet the text reads "The file Untitled was changed", then "Save changes?" on the
// next line.
QString TFormED::SaveQuestion() const {
  // A text never saved nor opened has no file yet: the question says so rather than naming none.
  const QString file = EditorFile.isEmpty() ? kUntitledName : EditorFile;
  // A carriage return, which the message box shows as a line break.
  return QStringLiteral("The file ") + file + QStringLiteral(" was changed") + QChar(13) +
         QStringLiteral("Save changes?");
}

QStringList TFormED::LoadTextFile(const QString& name, TextEncoding& encoding) const {
  QStringList lines;
  // Blocks are appended as they arrive, so the list is complete only when the call returns; an
  // exception on the way means the caller gets no partial text.
  encoding = ReadTextLines(name, [&lines](const QStringList& read) { lines += read; });
  return lines;
}

void TFormED::SaveTextFile(const QString& name) {
  const QStringList lines = MemoLines(Memo1, crShown_);
  // A character the file's encoding cannot store makes the whole file UTF-8 from now on.
  const TextEncoding encoding = EncodingToWrite(lines.join(QLatin1Char('\n')), encoding_);
  WriteTextLines(name, lines, encoding);
  // Taken over only after the write has returned: a write that throws leaves the encoding
  // remembered from before.
  encoding_ = encoding;
}

// EditorModified is left alone here; the callers clear it once this returns true, so neither a
// declined name nor an exception marks the text as saved.
bool TFormED::SaveMemo() {
  if (EditorFile.isEmpty()) {
    const std::optional<QString> chosen = Dialogs().SaveFileName(this, QString(), kDefaultFile);
    if (!chosen) return false;
    EditorFile = *chosen;
  }
  SaveTextFile(EditorFile);
  return true;
}

bool TFormED::SettleChanges() {
  if (!EditorModified) return true;
  switch (Dialogs().AskYesNoCancel(this, SaveQuestion())) {
    case DialogService::Answer::Cancel:
      return false;
    case DialogService::Answer::Yes:
      if (!SaveMemo()) return false;
      EditorModified = false;
      break;
    // The flag stays set: the caller may still fail, as Open does on an unreadable file, and the
    // unsaved text would then still be there to ask about.
    case DialogService::Answer::No:
      break;
  }
  return true;
}

void TFormED::New1Click() {
  Guarded([this] {
    if (!SettleChanges()) return;
    EditorFile = kDefaultFile;
    Memo1->clear();
    encoding_ = TextEncoding::Utf8;
    // Both format fields go back to their defaults, so nothing from the file edited before affects
    // how the new text is saved.
    crShown_ = false;
    EditorModified = false;
  });
}

void TFormED::Open1Click() {
  Guarded([this] {
    const std::optional<QString> chosen = Dialogs().OpenFileName(this, kOpenFilter, QString());
    if (!chosen) return;
    // Asked after the file is chosen, so backing out of the file dialog raises no save question.
    if (!SettleChanges()) return;
    // A file that cannot be read leaves the text, its name and its changed flag as they were.
    TextEncoding encoding = TextEncoding::Utf8;
    const QStringList lines = LoadTextFile(*chosen, encoding);
    EditorFile = *chosen;
    Memo1->clear();
    // The returned flag must be kept with this text: SaveTextFile hands it to MemoLines when it
    // turns the memo back into lines.
    crShown_ = AppendMemoLines(Memo1, lines);
    encoding_ = encoding;
    Memo1->moveCursor(QTextCursor::Start);
    EditorModified = false;
  });
}

void TFormED::SaveAs1Click() {
  Guarded([this] {
    const std::optional<QString> chosen = Dialogs().SaveFileName(this, QString(), kDefaultFile);
    if (!chosen) return;
    EditorFile = *chosen;
    SaveTextFile(EditorFile);
    EditorModified = false;
  });
}

void TFormED::Save1Click() {
  Guarded([this] {
    // An unchanged text is not written, and no name is asked for even when it has none.
    if (!EditorModified) return;
    if (SaveMemo()) EditorModified = false;
  });
}

void TFormED::Exit1Click() { close(); }

bool TFormED::MayQuit() {
  // Starts as false, so a save that throws before the answer is assigned counts as a refusal to
  // quit.
  bool mayQuit = false;
  Guarded([this, &mayQuit] { mayQuit = SettleChanges(); });
  return mayQuit;
}

void TFormED::reject() {
  bool mayClose = true;
  if (EditorModified) {
    Guarded([this, &mayClose] {
      switch (Dialogs().AskYesNoCancel(this, SaveQuestion())) {
        case DialogService::Answer::Yes:
          // Set before the save is tried, so that an exception out of SaveMemo leaves the window
          // open with its text.
          mayClose = false;
          if (SaveMemo()) {
            EditorModified = false;
            mayClose = true;
          }
          break;
        case DialogService::Answer::No:
          // Unlike in SettleChanges, the flag is cleared: the text stays in the hidden window, but
          // closing again without a further edit asks nothing.
          EditorModified = false;
          break;
        case DialogService::Answer::Cancel:
          // The window still closes, with the flag left set, so the next close, New or Open asks
          // again.
          break;
      }
    });
  }
  if (mayClose) QDialog::reject();
}

}  // namespace veltrana
