// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/WindowPlacement.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace veltrana {

namespace {

// Moves the window so that its frame stands at the target. While the widget still takes its frame
// for none (it asked before the window manager framed it), a frame position would land on the
// client area, so the client area is placed instead.
void MoveFrameTo(QWidget* window, const QPoint& target) {
  const QRect outer = OuterFrame(window);
  const bool strutStale = window->frameGeometry().size() == window->size() && outer.size() != window->size();
  if (!strutStale) {
    window->move(target);
    return;
  }
  window->setGeometry(QRect(target + (window->geometry().topLeft() - outer.topLeft()), window->size()));
}

// The frame of any window already framed, as a guess for one that is not yet.
QSize BorrowedFrame(const QWidget* except) {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != except && w->isVisible() && OuterFrame(w).size() != w->size())
      return OuterFrame(w).size() - w->size();
  return QSize(0, 0);
}

// Watches a window placed on a guessed size until it stands framed where it belongs, and places
// it again when the frame turns out other than guessed or the window manager put it elsewhere.
class PlaceAgain : public QObject {
 public:
  PlaceAgain(QWidget* window, Placement place, QSize guessed)
      : QObject(window), window_(window), place_(std::move(place)), guessed_(guessed) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object != window_ || done_) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::WindowActivate: {
        const QRect frame = OuterFrame(window_);
        const bool framed = frame.size() != window_->size();
        const QPoint target = place_(framed ? frame.size() : guessed_);
        if (frame.topLeft() != target && attempts_ < kAttempts) {
          ++attempts_;
          MoveFrameTo(window_, target);
        } else if (event->type() == QEvent::WindowActivate || attempts_ >= kAttempts) {
          Finish();
        }
        break;
      }
      case QEvent::Hide:
        Finish();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kAttempts = 3;

  void Finish() {
    done_ = true;
    window_->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> window_;
  Placement place_;
  QSize guessed_;
  int attempts_ = 0;
  bool done_ = false;
};

}  // namespace

QRect OuterFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle && window->isVisible() ? handle->frameGeometry() : window->frameGeometry();
}

void PlaceWindow(QWidget* window, const Placement& place) {
  const QSize outer = OuterFrame(window).size();
  if (outer != window->size()) {
    MoveFrameTo(window, place(outer));
    return;
  }
  const QSize guessed = window->size() + BorrowedFrame(window);
  window->move(place(guessed));
  new PlaceAgain(window, place, guessed);
}

QPoint PlaceBeside(const QRect& main, const QSize& outer, const QRect& area, int keepClear) {
  if (area.isEmpty()) return QPoint(main.right() + 1, main.top());
  const int w = outer.width(), h = outer.height();
  const int lowest = std::max(area.top(), area.bottom() + 1 - h);
  if (main.right() + 1 + w <= area.right() + 1) return QPoint(main.right() + 1, std::clamp(main.top(), area.top(), lowest));
  if (main.left() - w >= area.left()) return QPoint(main.left() - w, std::clamp(main.top(), area.top(), lowest));
  const int left = std::max(area.left(), std::min(main.left(), main.left() + keepClear - w));
  return QPoint(std::min(left, std::max(area.left(), area.right() + 1 - w)), std::clamp(main.bottom() + 1 - h, area.top(), lowest));
}

QPoint KeepTitleOnScreen(const QPoint& topLeft, const QRect& area) {
  if (area.isEmpty()) return topLeft;
  return QPoint(std::max(topLeft.x(), area.left()), std::max(topLeft.y(), area.top()));
}

}  // namespace veltrana
