// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/NumberLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include "controls/ErrorReporter.h"
#include "controls/KeyFilter.h"
#include "controls/LocaleSeparator.h"

namespace veltrana {

namespace {
QString Filtered(const QString& text) {
  const QList<uint> ucs4 = text.toUcs4();
  const std::u32string kept = PastedCharacters(std::u32string(ucs4.begin(), ucs4.end()), LocaleSeparator());
  return QString::fromStdU32String(kept);
}
}  // namespace

NumberLineEdit::NumberLineEdit(QWidget* parent) : QLineEdit(parent) {}

void NumberLineEdit::InsertFiltered(const QString& text) {
  const QString kept = Filtered(text);
  // A text of which nothing could be typed pastes nothing, and leaves the selection as it is.
  if (isReadOnly() || kept.isEmpty()) return;
  QString after = this->text();
  if (hasSelectedText())
    after.replace(selectionStart(), selectionLength(), kept);
  else
    after.insert(cursorPosition(), kept);
  Guarded([&] {
    CheckInsertion(after);
    insert(kept);
  });
}

void NumberLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  QPointer<QMenu> menu = createStandardContextMenu();
  // The menu's Paste, known by its caption as the line edit writes it.
  const QString caption = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith(caption) && action->objectName() != QStringLiteral("edit-paste")) continue;
    action->disconnect();
    connect(action, &QAction::triggered, this,
            [this] { InsertFiltered(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
  event->accept();
}

void NumberLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
    InsertFiltered(clipboard->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void NumberLineEdit::dropEvent(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  if (!dropped || !dropped->hasText()) {
    event->ignore();
    return;
  }
  QMimeData kept;
  kept.setText(Filtered(dropped->text()));
  QDropEvent filtered(event->position(), event->possibleActions(), &kept, event->buttons(), event->modifiers(),
                      event->type());
  filtered.setDropAction(event->dropAction());
  // Where a drop puts its text is the line edit's to say; what it left is checked after, and a
  // refused drop gives the text back.
  const QString before = text();
  QLineEdit::dropEvent(&filtered);
  if (text() != before && !Guarded([this] { CheckInsertion(text()); })) {
    setText(before);
    filtered.setDropAction(Qt::IgnoreAction);
  }
  event->setDropAction(filtered.dropAction());
  event->setAccepted(filtered.isAccepted());
}

}  // namespace veltrana
