// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/FocusRing.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QRegion>

namespace veltrana {

// Keeps a masked sibling widget around the target and drives it purely by the target's events:
// focus shows or hides it, moves and resizes run Follow again. The target must have a parent and
// outlive the ring's use of it, as target_ is a plain pointer.
TFocusRing::TFocusRing(QWidget* target, int width)
    : QWidget(target->parentWidget()), target_(target), width_(width) {
  setObjectName(target->objectName() + QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  target->installEventFilter(this);
  Follow();
}

void TFocusRing::Follow() {
  // With width 2, a 100x50 target at (10, 10) gets a 104x54 ring at (8, 8).
  setGeometry(target_->geometry().adjusted(-width_, -width_, width_, width_));
  // Only the ring is the widget's: the control shows through the middle untouched.
  setMask(QRegion(rect()) - QRegion(rect().adjusted(width_, width_, -width_, -width_)));
  stackUnder(target_);
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        Follow();
        show();
        break;
      case QEvent::FocusOut:
        // The control's context menu takes the focus only for a while.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) hide();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        Follow();
        break;
      // A sibling is not hidden along with the target, as a child would be.
      case QEvent::Hide:
        hide();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills the whole rectangle; the mask set in Follow leaves just the frame visible.
  painter.fillRect(rect(), palette().color(QPalette::Highlight));
}

}  // namespace veltrana
