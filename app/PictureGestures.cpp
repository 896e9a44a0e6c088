// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/PictureGestures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"

namespace veltrana {

// Turns mouse and key events on the picture into zooming, panning and tracing calls on the form,
// and draws the temporary marks over it. TPictureGestures filters the picture's events and keeps
// the state of a left drag from press to release; TPictureOverlay is a child widget that paints
// the rubber band and the cross it was last given. A drag needs its press recorded first, since
// moves and releases without one are passed on.
TPictureOverlay::TPictureOverlay(QWidget* picture) : QWidget(picture) {
  setObjectName(QStringLiteral("PictureOverlay"));
  // The overlay covers the picture, so without this the presses and wheel turns would land on it
  // and not reach the filter.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  resize(picture->size());
}

void TPictureOverlay::SetRubberBand(const std::optional<QRect>& band) {
  band_ = band;
  update();
}

void TPictureOverlay::SetCross(const std::optional<QPoint>& cross) {
  cross_ = cross;
  update();
}

void TPictureOverlay::paintEvent(QPaintEvent*) {
  if (!band_ && !cross_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (band_) {
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // A drag up or to the left gives a rectangle of negative width or height; normalized() swaps
    // its corners before drawing.
    painter.drawRect(band_->normalized());
  }
  if (cross_) {
    painter.setPen(QPen(Qt::black, 1));
    const QPoint c = *cross_;
    painter.drawLine(c + QPoint(-8, 0), c + QPoint(8, 0));
    painter.drawLine(c + QPoint(0, -8), c + QPoint(0, 8));
    painter.drawEllipse(c, 3, 3);
  }
}

TPictureGestures::TPictureGestures(TForm1* form) : QObject(form), form_(form) {}

bool TPictureGestures::Explorable() const {
  // Both the page in front and the page the picture was drawn from must be XY. A picture opened
  // from a file has no Drawing and cannot be explored.
  return form_->ActivePage() == Page::XY && form_->Image1->Drawing && form_->Image1->Drawing->ThePage == Page::XY;
}

bool TPictureGestures::eventFilter(QObject* watched, QEvent* event) {
  if (watched != form_->Image1) return false;
  switch (event->type()) {
    case QEvent::Wheel: {
      if (!Explorable()) return false;
      auto* e = static_cast<QWheelEvent*>(event);
      const int delta = e->angleDelta().y();
      if (delta == 0) return false;
      // Qt reports 120 for one notch of a usual wheel. A delta of 240 zooms by 1.25 squared,
      // 1.5625, and -120 by 0.8; smaller steps of a fine wheel give fractional powers that
      // multiply up to the same zoom.
      form_->ZoomAbout(std::pow(kWheelFactor, delta / 120.0), e->position().toPoint());
      e->accept();
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) return false;
      pressedAt_ = last_ = e->position().toPoint();
      dragging_ = false;
      // Shift is read at the press only, so pressing or releasing it during the drag does not
      // change pan into zoom.
      rectangle_ = (e->modifiers() & Qt::ShiftModifier) != 0;
      return false;  // the picture still takes the press: its focus and its click
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!pressedAt_ || !(e->buttons() & Qt::LeftButton) || !Explorable()) return false;
      const QPoint at = e->position().toPoint();
      // Once the distance is reached the drag stays one, even if the pointer returns to its start.
      // The distance is the sum of both directions: with a limit of 10, 6 across and 4 down are
      // enough.
      if (!dragging_ && (at - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) dragging_ = true;
      if (!dragging_) return false;
      if (rectangle_) {
        form_->PictureOverlay->SetRubberBand(QRect(*pressedAt_, at));
      } else {
        form_->PanByPixels(at - last_);
      }
      // Not reached while the drag has yet to start, so last_ is still the press point then and
      // the first pan includes the movement spent on the threshold. Later pans cover only the step
      // since the previous move.
      last_ = at;
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton || !pressedAt_) return false;
      const QPoint from = *pressedAt_, at = e->position().toPoint();
      const bool dragged = dragging_;
      // The press is forgotten before the form is called, for a click as well as a drag; from and
      // dragged hold what is still needed.
      pressedAt_.reset();
      dragging_ = false;
      if (!dragged) return false;  // a click: Diagram
      if (rectangle_) {
        form_->PictureOverlay->SetRubberBand(std::nullopt);
        form_->ZoomToPixels(from, at);
      }
      e->accept();
      return true;  // a drag is no click
    }
    case QEvent::KeyPress:
      return Explorable() && Key(static_cast<QKeyEvent*>(event));
    default:
      return false;
  }
}

bool TPictureGestures::Key(QKeyEvent* event) {
  // Plus often needs Shift, and keypad keys carry their own flag, so both are ignored. Ctrl, Alt
  // and the like make the key none of the picture's.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mods != Qt::NoModifier) return false;
  const int key = event->key();
  if (form_->Tracing()) {
    switch (key) {
      case Qt::Key_Left: form_->StepTrace(-1); return true;
      case Qt::Key_Right: form_->StepTrace(1); return true;
      case Qt::Key_PageUp: form_->StepTrace(10); return true;
      case Qt::Key_PageDown: form_->StepTrace(-10); return true;
      case Qt::Key_Up: form_->ChangeTraceCurve(1); return true;
      case Qt::Key_Down: form_->ChangeTraceCurve(-1); return true;
      case Qt::Key_Escape: form_->EndTrace(); return true;
      // Keys without a meaning in a trace go on to the switch below, so plus, minus and Home still
      // change the view while tracing. Escape has a use only during a trace.
      default: break;
    }
  }
  switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: form_->ZoomIn1Click(); return true;
    case Qt::Key_Minus: form_->ZoomOut1Click(); return true;
    case Qt::Key_Home: form_->WholeView1Click(); return true;
    case Qt::Key_Left: form_->PanByTenths(-1, 0); return true;
    case Qt::Key_Right: form_->PanByTenths(1, 0); return true;
    case Qt::Key_Up: form_->PanByTenths(0, 1); return true;
    case Qt::Key_Down: form_->PanByTenths(0, -1); return true;
    case Qt::Key_T: form_->StartTrace(); return true;
    case Qt::Key_R: form_->SampleThisView1Click(); return true;
    default: return false;
  }
}

}  // namespace veltrana
