// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli render: the diagram of a sample file as the main window draws it, into a picture of
// the main window's size, saved as a 24-bit Windows bitmap or as PNG; or drawn as vectors (see
// RenderFormats.h).
#include <QImage>

#include <cstdio>
#include <memory>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "cli/RenderFormats.h"
#include "cli/SampleInput.h"
#include "core/PictureSize.h"
#include "core/RecordFile.h"
#include "engine/DiagramExport.h"
#include "engine/DiagramSvg.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"
#include "plot/ScaledRaster.h"
#include "samplefile/SampleHeader.h"

namespace veltrana::cli {

namespace {

// The parameters as after start, changed by the options.
WorkingParameters RenderParameters(const Options& o) {
  WorkingParameters p = StartedParameters();
  if (const auto v = o.Get("--view")) {
    if (v->size() != 1 || (*v)[0] < '1' || (*v)[0] > '4')
      throw UsageError("--view: expected 1, 2, 3 or 4, not '" + *v + "'");
    p.ViewMode = static_cast<std::uint8_t>((*v)[0] - '0');
  }
  p.AllSections = o.Has("--all-sections");
  p.LinkPoints = !o.Has("--no-linking");
  if (const auto v = o.Get("--axis-x")) p.AxisX = ParseAxisRange(*v, "--axis-x");
  if (const auto v = o.Get("--axis-y")) p.AxisY = ParseAxisRange(*v, "--axis-y");
  if (const auto v = o.Get("--axis-z")) p.AxisZ = ParseAxisRange(*v, "--axis-z");
  if (const auto v = o.Get("--section-x")) p.SectionX = ParseReal6(*v, "--section-x");
  if (const auto v = o.Get("--section-y")) p.SectionY = ParseReal6(*v, "--section-y");
  if (const auto v = o.Get("--section-z")) p.SectionZ = ParseReal6(*v, "--section-z");
  // The legend's names, curve by curve; a file does not hold them.
  if (const auto v = o.Get("--legend")) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = v->find(';', start);
      p.CurveNames.push_back(v->substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return p;
}

// More names than the file has curves is a mistake in the command, told with both counts.
void CheckLegendNames(const InputFile& in, std::size_t names) {
  int curves = 0;
  ForInput(in.Name(), [&] {
    RecordReader reader(in.Path());
    curves = ReadOneVariableHeader(reader).CurveCount;
  });
  if (names > static_cast<std::size_t>(curves))
    throw UsageError("--legend: " + std::to_string(names) + (names == 1 ? " name" : " names") + " for " +
                     std::to_string(curves) + (curves == 1 ? " curve" : " curves") + " in the file");
}

constexpr OptionSpec kRenderOptions[] = {
    {"--page", "XY|XYZ", "read FILE as a file of one (XY) or two (XYZ) variables"},
    {"--view", "1|2|3|4", "the surface (1), the section Z(Y) (2), Z(X) (3) or the level region (4)"},
    {"--all-sections", nullptr, "all four views of a surface side by side"},
    {"--axis-x", "MIN,MAX,DEL", "the X axis: its range (MIN not above MAX) and tick interval"},
    {"--axis-y", "MIN,MAX,DEL", "the Y axis"},
    {"--axis-z", "MIN,MAX,DEL", "the Z axis"},
    {"--section-x", "V", "where the section Z(Y) is cut"},
    {"--section-y", "V", "where the section Z(X) is cut"},
    {"--section-z", "V", "the level of the level region"},
    {"--no-linking", nullptr, "draw the samples as points, not linked"},
    {"--scale", "N", "a PNG N times as large (1 to 8), its lines drawn at that size"},
    {"--legend", "NAME;NAME;...", "the names of several curves in their legend"},
    {"--format", "bmp|png|svg", "the kind of picture, whatever OUT's name says (needed for -o -)"},
    {"-o", "OUT", "the picture to write, of its extension's kind; - for standard output"},
};

int RunRender(const Options& o) {
  if (o.Positional().size() != 1) throw UsageError("render needs exactly one sample file");
  const Page page = ParsePage(o.Require("--page"));
  const std::string outName = o.Require("-o");
  const RenderFormat format = ChooseRenderFormat(outName, o.Get("--format"), o.Get("--scale"));
  const WorkingParameters p = RenderParameters(o);

  const InputFile in(o.Positional().front(), kMaxSampleFileBytes);
  if (page == Page::XY && !p.CurveNames.empty()) CheckLegendNames(in, p.CurveNames.size());
  OutputFile out(outName);
  const auto application = EnsureApplication();
  if (format.Format == PictureFormat::Png && format.Scale > 1) {
    // Drawn larger with the program's own line walk, the text by the toolkit at that size.
    QImage image;
    ForInput(in.Name(), [&] {
      ScaledRasterSurface surface(image, kPictureWidth, kPictureHeight, format.Scale, MeasureTextWithQt);
      SetupCanvas(surface);
      RenderDiagram(surface, page, in.Path(), p);
    });
    out.Write([&] { SavePixels(image, format.Format, out.Path()); });
    return 0;
  }
  if (format.FromDrawing()) {
    std::string svg;
    ForInput(in.Name(), [&] {
      svg = DrawDiagramSvg(kPictureWidth, kPictureHeight, page, p, in.Path(), MeasureTextWithQt);
    });
    out.Write([&] { WriteDrawing(format, svg, out.Path()); });
    return 0;
  }
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  ForInput(in.Name(), [&] {
    QImageSurface surface(image);
    SetupCanvas(surface);
    RenderDiagram(surface, page, in.Path(), p);
  });
  out.Write([&] { SavePixels(image, format.Format, out.Path()); });
  return 0;
}

}  // namespace

const Subcommand kRender{"render",
                         "FILE --page XY|XYZ [--view 1|2|3|4] [--all-sections] [--axis-x MIN,MAX,DEL] "
                         "[--axis-y MIN,MAX,DEL] [--axis-z MIN,MAX,DEL] [--section-x V] [--section-y V] "
                         "[--section-z V] [--no-linking] [--scale N] [--legend NAME;NAME;...] [--format bmp|png|svg] "
                         "-o OUT",
                         "Draws a sample file (- for standard input) as the main window does and saves the "
                         "picture.",
                         kRenderOptions, RunRender};

}  // namespace veltrana::cli
