// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ElidedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace veltrana {

namespace {

// Room left between the parts of the line, their frames and the line's spacing.
constexpr int kSpacing = 8;

const QString kEllipsis = QString(QChar(0x2026));

bool Rich(const QLabel& label) {
  return label.textFormat() == Qt::RichText ||
         (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// The label's text as one unwrapped line in the label's face.
void Fill(QTextDocument& doc, const QLabel& label) {
  doc.setDefaultFont(label.font());
  doc.setDocumentMargin(0);
  QTextOption option = doc.defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  doc.setDefaultTextOption(option);
  if (!Rich(label))
    doc.setPlainText(label.text());
  else
    doc.setHtml(label.text());
}

}  // namespace

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  ListenToParent();
}

QString TElidedLabel::PlainText() const {
  QString plain = !Rich(*this) ? text() : QTextDocumentFragment::fromHtml(text()).toPlainText();
  return plain.replace(QChar::Nbsp, QLatin1Char(' '));
}

int TElidedLabel::TextWidth() const {
  if (text().isEmpty()) return 0;
  QTextDocument doc;
  Fill(doc, *this);
  return static_cast<int>(std::ceil(doc.idealWidth()));
}

bool TElidedLabel::Elided() const { return TextWidth() > contentsRect().width(); }

QSize TElidedLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  return QSize(TextWidth() + m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom());
}

// The whole text, or a third of the line where the text is wider: so the line's three parts each
// keep a fair share of it, and a part cuts its text rather than make the line wider than the window.
QSize TElidedLabel::minimumSizeHint() const {
  const QMargins m = contentsMargins();
  int width = TextWidth();
  if (const QWidget* line = parentWidget()) width = std::min(width, line->contentsRect().width() / 3 - kSpacing);
  return QSize(std::max(0, width) + m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom());
}

bool TElidedLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) updateGeometry();
  return QLabel::eventFilter(watched, event);
}

void TElidedLabel::ListenToParent() {
  if (parentWidget() == listened_) return;
  if (listened_) listened_->removeEventFilter(this);
  listened_ = parentWidget();
  if (listened_) listened_->installEventFilter(this);
}

bool TElidedLabel::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) ListenToParent();
  if (event->type() == QEvent::ToolTip) {
    if (Elided())
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainText(), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QLabel::event(event);
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  if (text().isEmpty()) return;
  QTextDocument doc;
  Fill(doc, *this);
  const QRect room = contentsRect();
  if (doc.idealWidth() > room.width()) {
    // Cut where the ellipsis still fits, keeping the format (the colour) of the part it ends.
    const int ellipsis = QFontMetrics(font()).horizontalAdvance(kEllipsis);
    const QPointF at(std::max(0, room.width() - ellipsis), doc.size().height() / 2);
    int cut = doc.documentLayout()->hitTest(at, Qt::FuzzyHit);
    if (cut < 0) cut = 0;
    QTextCursor cursor(&doc);
    cursor.setPosition(cut);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(kEllipsis);
    // A cut between two characters can still leave the last one past the edge.
    while (doc.idealWidth() > room.width() && cursor.position() > 1) {
      cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 1);
      cursor.deletePreviousChar();
      cursor.movePosition(QTextCursor::End);
    }
  }
  QPainter painter(this);
  painter.setClipRect(room);
  const qreal top = room.top() + (room.height() - doc.size().height()) / 2;
  painter.translate(room.left(), top);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
  doc.documentLayout()->draw(&painter, context);
}

}  // namespace veltrana
