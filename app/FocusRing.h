// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A focus frame drawn around a control, outside it, so that the control's own pixels (the
// diagram picture's) stay exactly what was drawn. It shows while the control has the focus, also
// while its context menu is open, and follows the control when it moves or changes size.
#include <QWidget>

namespace veltrana {

class TFocusRing : public QWidget {
 public:
  // The ring is a sibling of `target`, under it, `width` pixels wide on every side.
  explicit TFocusRing(QWidget* target, int width = 2);

  int Width() const { return width_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow();

  QWidget* target_;
  int width_;
};

}  // namespace veltrana
