// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A label that looks and acts like a link: blue, bold, underlined, a hand cursor, and a signal on
// a left click released over it or on Enter or Space while it has the focus (which Tab gives it).
#include <QLabel>

namespace veltrana {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& text, int pixels, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltrana
