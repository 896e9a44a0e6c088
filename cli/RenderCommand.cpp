// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli render: the diagram of a sample file as the main window draws it, into a picture of
// the main window's size, saved as a 24-bit Windows bitmap or as PNG; or drawn as vectors (see
// RenderFormats.h).
#include <QImage>

#include <cstdio>
#include <memory>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "cli/RenderFormats.h"
#include "engine/DiagramExport.h"
#include "engine/Parameters.h"
#include "engine/PictureSize.h"
#include "engine/Pipeline.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"

namespace veltrana::cli {

namespace {

// The parameters as after start, changed by the options.
WorkingParameters RenderParameters(const Options& o) {
  WorkingParameters p = StartedParameters();
  if (const auto v = o.Get("--view")) {
    const int view = ParseIndex(*v, "--view", 4);
    if (view < 1) throw UsageError("--view: expected 1, 2, 3 or 4");
    p.ViewMode = static_cast<std::uint8_t>(view);
  }
  p.AllSections = o.Has("--all-sections");
  p.LinkPoints = !o.Has("--no-linking");
  if (const auto v = o.Get("--axis-x")) p.AxisX = ParseAxisRange(*v, "--axis-x");
  if (const auto v = o.Get("--axis-y")) p.AxisY = ParseAxisRange(*v, "--axis-y");
  if (const auto v = o.Get("--axis-z")) p.AxisZ = ParseAxisRange(*v, "--axis-z");
  if (const auto v = o.Get("--section-x")) p.SectionX = ParseReal6(*v, "--section-x");
  if (const auto v = o.Get("--section-y")) p.SectionY = ParseReal6(*v, "--section-y");
  if (const auto v = o.Get("--section-z")) p.SectionZ = ParseReal6(*v, "--section-z");
  return p;
}

}  // namespace

int RunRender(const Args& args) {
  const Options o(args,
                  {"--page", "--view", "--axis-x", "--axis-y", "--axis-z", "--section-x", "--section-y",
                   "--section-z", "-o", "--scale"},
                  {"--all-sections", "--no-linking"});
  if (o.Positional().size() != 1) throw UsageError("render needs exactly one sample file");
  const std::string file = o.Positional().front();
  const Page page = ParsePage(o.Require("--page"));
  const std::string out = o.Require("-o");
  const RenderFormat format = ChooseRenderFormat(out, o.Get("--scale"));
  const WorkingParameters p = RenderParameters(o);

  const auto application = EnsureApplication();
  if (format.FromDrawing()) {
    WriteFromDrawing(format, page, file, p, kPictureWidth, kPictureHeight, out);
    return 0;
  }
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  {
    QImageSurface surface(image);
    SetupCanvas(surface);
    RenderDiagram(surface, page, file, p);
  }
  SavePixels(image, format.Format, out);
  return 0;
}

}  // namespace veltrana::cli
