// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Image1: the diagram picture. It holds an RGB32 image and the drawing surface over it, shows the
// image at its top-left corner, one picture pixel to one window pixel, and reports a click and a
// request for its context menu (by the mouse, the menu key or Shift+F10).
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "engine/PictureDrawing.h"

#include "plot/QImageSurface.h"

namespace veltrana {

class TDiagramImage : public QWidget {
  Q_OBJECT

 public:
  // A white picture of the control's size.
  TDiagramImage(int width, int height, QWidget* parent = nullptr);
  ~TDiagramImage() override;

  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }
  // The surface every diagram is drawn on; it draws straight into Picture(). After a picture was
  // opened it is first a fresh white picture of the control's size again, so that what is drawn
  // (and what ClearImage clears) is always the diagram's own picture.
  Surface& Canvas();

  // What the control shows: on a screen scaled other than 1 the diagram drawn again from its
  // vector form at the screen's pixels (device pixel ratio the scale), so that lines and labels
  // stay sharp; at scale 1, and for a picture opened or not drawn again as it stands, Picture()
  // itself. Picture() stays the bitmap that is saved and copied.
  QImage ShownPicture();

  // Shows a loaded picture as it is, to be saved as it is too, until the next drawing. The pen,
  // brush and font of the surface carry over.
  void Assign(const QImage& picture);

  // What the pipeline last drew the picture from; nothing after a picture was opened or while a
  // drawing is under way.
  std::optional<DiagramSource> Drawing;
  // What a screen reader is told of a picture drawn from no diagram (the residuals of a fit);
  // empty when Drawing tells it.
  QString Description;

 signals:
  void Click();
  void ContextMenu(const QPoint& globalPos);
  // The mouse moved to a pixel of the picture, or left it.
  void PointerMoved(const QPoint& pixel);
  void PointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Replace(const QImage& picture);

  QSize size_;
  QImage picture_;
  std::unique_ptr<QImageSurface> canvas_;
  bool opened_ = false;
  // The picture drawn at the screen's scale, for the drawing since the last Canvas() or Replace.
  QImage sharp_;
  qreal sharpScale_ = 0;
  bool sharpFresh_ = false;
  bool pressed_ = false;
};

}  // namespace veltrana
