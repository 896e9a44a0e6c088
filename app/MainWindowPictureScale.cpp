// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram picture on a scaled screen: drawn again from its vector form at the screen's pixels
// instead of the bitmap stretched, once for each drawing and scale.
#include <QByteArray>
#include <QGuiApplication>

#include "app/LongWork.h"
#include "app/MainWindowPicture.h"
#include "engine/PictureDrawing.h"
#include "plot/SvgRaster.h"

namespace veltrana {

QImage TDiagramImage::ShownPicture() {
  const qreal scale = devicePixelRatioF();
  // No source: a picture opened, or a drawing under way that has not finished.
  if (scale == 1 || !Drawing) return picture_;
  if (!sharpFresh_ || sharpScale_ != scale) {
    sharp_ = QImage();
    sharpScale_ = scale;
    sharpFresh_ = true;
    // A large file is read twice more here (the check and the vectors): the wait shows.
    struct BusyCursor {
      bool on;
      explicit BusyCursor(bool b) : on(b) {
        if (on) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
      }
      ~BusyCursor() {
        if (on) QGuiApplication::restoreOverrideCursor();
      }
    } busy(LongToDraw(Drawing->File));
    // Only a source that draws exactly the picture's pixels again is shown from its vectors: the
    // curves where the samples lie, the labels over them.
    if (const auto svg = DeviceDrawingOf(picture_, Drawing))
      sharp_ = RenderSvgForScreen(QByteArray::fromStdString(*svg), scale);
  }
  return sharp_.isNull() ? picture_ : sharp_;
}

}  // namespace veltrana
