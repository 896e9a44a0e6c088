// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/PictureDrawing.h"

#include "core/Errors.h"
#include "engine/DiagramExport.h"
#include "engine/DiagramSvg.h"
#include "engine/DiagramView.h"
#include "engine/Pipeline.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"

namespace veltrana {

namespace {

// The source drawn again into pixels of the picture's size, as the main window draws it.
bool RedrawsThePicture(const QImage& picture, const DiagramSource& source) {
  QImage again(picture.size(), QImage::Format_RGB32);
  {
    QImageSurface surface(again);
    SetupCanvas(surface);
    RenderShownDiagram(surface, source.ThePage, source.File, source.Params, source.Curves, source.View);
  }
  return again == picture.convertToFormat(QImage::Format_RGB32);
}

// The source drawn by `draw` when drawing it again gives exactly the picture's pixels.
using DrawSource = std::string (*)(int, int, Page, const WorkingParameters&, const std::string&, const TextMeasure&,
                                   const CurveDiagram&, const std::optional<ViewRanges>&);

std::optional<std::string> DrawingOf(const QImage& picture, const std::optional<DiagramSource>& source,
                                     DrawSource draw) {
  if (source) {
    try {
      if (RedrawsThePicture(picture, *source))
        return draw(picture.width(), picture.height(), source->ThePage, source->Params, source->File,
                    MeasureTextWithQt, source->Curves, source->View);
    } catch (const Error&) {
      // A file that cannot be drawn again any more: the pixels still show what was drawn.
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> VectorDrawingOf(const QImage& picture, const std::optional<DiagramSource>& source) {
  return DrawingOf(picture, source, DrawDiagramSvg);
}

std::string PictureAsSvg(const QImage& picture, const std::optional<DiagramSource>& source) {
  if (auto svg = VectorDrawingOf(picture, source)) return std::move(*svg);
  return PixelsAsSvg(picture);
}

std::optional<std::string> DeviceDrawingOf(const QImage& picture, const std::optional<DiagramSource>& source) {
  return DrawingOf(picture, source, DrawDiagramForDevice);
}

std::string PictureForDevice(const QImage& picture, const std::optional<DiagramSource>& source) {
  if (auto svg = DeviceDrawingOf(picture, source)) return std::move(*svg);
  return PixelsAsSvg(picture);
}

}  // namespace veltrana
