// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/MetafileDrawing.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/PictureSize.h"
#include "pictures/EmfCheck.h"
#include "pictures/EmfPens.h"
#include "pictures/EmfToSvg.h"
#include "pictures/PictureLimits.h"
#include "pictures/SafeSvg.h"
#include "pictures/WmfHeader.h"
#include "pictures/WmfToSvg.h"

namespace veltrana {

// Turns metafile bytes into an image through a fixed chain: check, take the texts out, convert to
// SVG, rebuild the SVG with the texts restored, then render. MetafileSize chooses the image's size
// from the size the renderer reports, so the limits apply before the pixels are allocated. A
// failure at any step leaves by exception.
QSize MetafileSize(QSize size) {
  if (size.isEmpty()) size = QSize(kPictureWidth, kPictureHeight);
  const double w = size.width(), h = size.height();
  // Scaling both sides by s multiplies the pixels by s squared, hence the square root. The 1.0
  // means a drawing is never enlarged.
  const double scale =
      std::min({1.0, kMaxMetafileSide / w, kMaxMetafileSide / h, std::sqrt(double(kMaxPicturePixels) / w / h)});
  // Rounding can bring a thin side to 0 or lift the product just above the pixel limit. The clamp
  // handles the first, and the loop below shortens the longer side for the second.
  std::int64_t width = std::clamp<std::int64_t>(std::llround(w * scale), 1, kMaxMetafileSide);
  std::int64_t height = std::clamp<std::int64_t>(std::llround(h * scale), 1, kMaxMetafileSide);
  while (std::uint64_t(width * height) > kMaxPicturePixels) (width >= height ? width : height) -= 1;
  return QSize(int(width), int(height));
}

QImage DrawMetafile(MetafileKind kind, const std::string& bytes, const std::string& fontFolder) {
  const bool enhanced = kind == MetafileKind::Enhanced;
  // Must come before the texts are taken, which relies on checked records.
  if (enhanced) CheckEnhancedMetafile(bytes);
  if (bytes.empty()) throw Error("Metafile is not valid");
  TakenTexts taken = enhanced ? TakeEnhancedTexts(WithGeometricPens(bytes)) : TakeWindowsTexts(WithBoundedRecordSize(bytes));
  const std::string svg = enhanced ? EmfToSvg(taken.metafile) : WmfToSvg(taken.metafile, fontFolder);
  // One restorer serves the whole drawing because it remembers which text comes next.
  TextRestorer texts(std::move(taken.texts));
  QSvgRenderer renderer(SafeSvg(svg, texts));
  if (!renderer.isValid()) throw Error("Metafile is not valid");
  QImage image(MetafileSize(renderer.defaultSize()), QImage::Format_RGB32);
  if (image.isNull()) throw Error("Metafile is not valid");
  // A new QImage has undefined contents, so unpainted areas need a background.
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace veltrana
