// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The mouse and keys that explore the picture of page XY: the wheel zooms about the pointer, a
// left drag pans, Shift with a left drag zooms into the rectangle drawn; with the picture focused
// the keys zoom, pan, return to the dialog's axes, sample the view and trace a curve. A plain click
// stays the picture's click (Diagram). The overlay shows the rectangle and the trace's cross over
// the picture on screen only: the picture itself stays the diagram's.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

namespace veltrana {

class TForm1;

class TPictureOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit TPictureOverlay(QWidget* picture);
  void SetRubberBand(const std::optional<QRect>& band);
  void SetCross(const std::optional<QPoint>& cross);
  const std::optional<QPoint>& Cross() const { return cross_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QRect> band_;
  std::optional<QPoint> cross_;
};

class TPictureGestures : public QObject {
  Q_OBJECT

 public:
  explicit TPictureGestures(TForm1* form);

  // Zoom of one notch of the wheel.
  static constexpr double kWheelFactor = 1.25;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Explorable() const;
  bool Key(QKeyEvent* event);

  TForm1* form_;
  std::optional<QPoint> pressedAt_;
  QPoint last_;
  bool dragging_ = false, rectangle_ = false;
};

}  // namespace veltrana
