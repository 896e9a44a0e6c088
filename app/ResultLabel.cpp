// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/ResultLabel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace veltrana {

namespace {
// Answers the label's tooltip requests with its whole text, only while the text is cut.
class WholeTextTip : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* label = static_cast<QLabel*>(object);
    if (TextIsCut(label))
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), label->text(), label);
    else
      QToolTip::hideText();
    // True ends the request here, so the label's own tooltip handling does not run.
    return true;
  }
};
}  // namespace

// The parent's area is moved into label coordinates and intersected with the label's contents: a
// label 100 wide without margins, at x 150 in a parent 200 wide, shows 50, so text 60 wide counts
// as cut.
bool TextIsCut(const QLabel* label) {
  QRect seen = label->contentsRect();
  if (const QWidget* parent = label->parentWidget())
    seen &= QRect(label->mapFromParent(QPoint(0, 0)), parent->size());
  return label->fontMetrics().horizontalAdvance(label->text()) > seen.width();
}

void MakeResultLabel(QLabel* label) {
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The label is the filter's parent, so the filter is deleted with it.
  label->installEventFilter(new WholeTextTip(label));
}

}  // namespace veltrana
