// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli render: the diagram of a sample file as the main window draws it, into a picture of
// the main window's size, saved as a 24-bit Windows bitmap or as PNG; or drawn as vectors (see
// RenderFormats.h).
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "cli/GuiApplication.h"
#include "cli/RenderFormats.h"
#include "cli/SampleInput.h"
#include "core/PictureSize.h"
#include "core/Errors.h"
#include "core/PictureFormats.h"
#include "core/RecordFile.h"
#include "engine/DiagramCurves.h"
#include "engine/DiagramDocument.h"
#include "engine/DiagramExport.h"
#include "engine/DiagramSvg.h"
#include "engine/DiagramView.h"
#include "engine/Parameters.h"
#include "engine/Pipeline.h"
#include "engine/SampleRequests.h"
#include "engine/WindowCommands.h"
#include "engine/WindowDocument.h"
#include "plot/Mapping.h"
#include "plot/QImageSurface.h"
#include "plot/QtTextMeasure.h"
#include "plot/ScaledRaster.h"
#include "samplefile/SampleHeader.h"
#include "core/MessageText.h"
#include "measured/MeasuredData.h"

namespace veltrana::cli {

namespace {

// The parameters as after start, changed by the options.
WorkingParameters RenderParameters(const Options& o) {
  WorkingParameters p = StartedParameters();
  if (const auto v = o.Get("--view")) {
    if (v->size() != 1 || (*v)[0] < '1' || (*v)[0] > '4')
      throw UsageError("--view: expected 1, 2, 3 or 4, not " + QuotedForMessage(*v));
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
  return p;
}

// "MIN,MAX" of a view's axis: two numbers, MIN below MAX.
AxisRange ParseViewRange(const std::string& text, const std::string& option) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
    throw UsageError(option + ": expected MIN,MAX, not " + QuotedForMessage(text));
  const Real6 min = ParseReal6(text.substr(0, comma), option), max = ParseReal6(text.substr(comma + 1), option);
  if (!(static_cast<Extended>(min) < static_cast<Extended>(max)))
    throw UsageError(option + ": MIN is not below MAX in " + QuotedForMessage(text));
  return {min, max, Real6(1.0L)};
}

// The view of page XY that --view-x and --view-y ask for; an axis not given keeps the diagram's.
std::optional<ViewRanges> RenderedView(const Options& o, Page page, const WorkingParameters& p) {
  const auto x = o.Get("--view-x"), y = o.Get("--view-y");
  if (!x && !y) return std::nullopt;
  if (page != Page::XY) throw UsageError("--view-x and --view-y: a view belongs to page XY");
  ViewRanges view{p.AxisX, p.AxisY};
  if (x) view.X = ParseViewRange(*x, "--view-x");
  if (y) view.Y = ParseViewRange(*y, "--view-y");
  return view;
}

// The file's curves with the legend's names, curve by curve; a file does not hold them.
CurveDiagram RenderedDiagram(const Options& o) {
  CurveDiagram d;
  if (const auto v = o.Get("--legend")) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = v->find(';', start);
      DiagramCurve curve;
      curve.Source = CurveSource::FileColumn;
      curve.Column = static_cast<int>(d.Curves.size());
      curve.Name = v->substr(start, end == std::string::npos ? std::string::npos : end - start);
      d.Curves.push_back(curve);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return d;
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

// One --data value: FILE, or FILE:X,Y or FILE:X,Y,S with the columns counted from 1. FILE may hold
// a ':' itself, so the columns are read only from a suffix of that form.
struct DataOption {
  std::string File;
  DataColumns Columns;
};

DataOption ParseDataOption(const std::string& text) {
  static const std::regex suffix(":([0-9]+),([0-9]+)(,([0-9]+))?$");
  // Digits and commas after the last ':' were meant as columns, unless a file has the whole name.
  static const std::regex columnsLike(":[0-9,]*$");
  std::smatch m;
  DataOption d{text, DataColumns{}};
  if (!std::regex_search(text, m, suffix) && text != "-" && std::regex_search(text, m, columnsLike)) {
    std::error_code error;
    if (!std::filesystem::exists(text, error))
      throw UsageError("--data: the columns " + QuotedForMessage(m.str(0)) + " are not :X,Y or :X,Y,S, and no file is named " +
                       QuotedForMessage(text));
    return d;
  }
  if (std::regex_search(text, m, suffix)) {
    d.File = text.substr(0, static_cast<std::size_t>(m.position(0)));
    const auto column = [&](const std::string& digits) {
      if (digits.size() > 6 || std::stoi(digits) < 1)
        throw UsageError("--data: columns are counted from 1 to 999999, not " + QuotedForMessage(digits));
      return std::stoi(digits);
    };
    d.Columns.X = column(m[1].str());
    d.Columns.Y = column(m[2].str());
    if (m[4].matched) d.Columns.Sigma = column(m[4].str());
  }
  if (d.File.empty()) throw UsageError("--data: expected FILE[:X,Y[,S]], not " + QuotedForMessage(text));
  return d;
}

// The curves the file holds (the legend's names on the first) with the points of each --data after
// them, in the colours that follow.
CurveDiagram WithRenderedData(const Options& o, const InputFile& in, CurveDiagram d) {
  int curves = 0;
  ForInput(in.Name(), [&] {
    RecordReader reader(in.Path());
    curves = ReadOneVariableHeader(reader).CurveCount;
  });
  while (d.Curves.size() < static_cast<std::size_t>(curves)) {
    DiagramCurve curve;
    curve.Source = CurveSource::FileColumn;
    curve.Column = static_cast<int>(d.Curves.size());
    d.Curves.push_back(curve);
  }
  const std::vector<std::string> values = o.All("--data");
  constexpr auto kMost = static_cast<std::size_t>(kMaxDiagramCurves);
  if (d.Curves.size() + values.size() > kMost)
    throw UsageError("--data: at most ten curves and data sets in all; " +
                     QuotedForMessage(values.at(kMost - std::min(d.Curves.size(), kMost))) + " would be the 11th");
  for (const std::string& value : values) {
    const DataOption data = ParseDataOption(value);
    d = WithData(d, std::make_shared<const MeasuredData>(ReadMeasuredData(data.File, data.Columns)), o.Has("--error-bars"));
  }
  return d;
}

// "png|svg|bmp|pdf": the formats written.
const std::string kFormats = FormatNames(PictureUse::Export, "|");
const std::string kRenderSynopsis =
    "FILE --page XY|XYZ [--view 1|2|3|4] [--all-sections] [--axis-x MIN,MAX,DEL] [--axis-y MIN,MAX,DEL] "
    "[--axis-z MIN,MAX,DEL] [--section-x V] [--section-y V] [--section-z V] [--no-linking] [--scale N] "
    "[--legend NAME;NAME;...] [--data FILE[:X,Y[,S]]]... [--error-bars] [--view-x MIN,MAX] [--view-y MIN,MAX] "
    "[--format " +
    kFormats + "] -o OUT, or --document DOC [--scale N] [--format " + kFormats + "] -o OUT";

const OptionRow kRenderOptions[] = {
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
    {"--data", "FILE[:X,Y[,S]]", "page XY: measured points as markers, columns X,Y (1,2) and S; repeatable",
     true},
    {"--error-bars", nullptr, "draw the points' error bars from their column S"},
    {"--view-x", "MIN,MAX", "page XY in a view: its X range, with round ticks (as the window's zoom)"},
    {"--view-y", "MIN,MAX", "page XY in a view: its Y range"},
    {"--format", kFormats.c_str(), "the kind of picture, whatever OUT's name says (needed for -o -)"},
    {"--document", "DOC", "draw a diagram document (*.vltd) instead of FILE, sampled afresh"},
    {"-o", "OUT", "the picture to write, of its extension's kind; - for standard output"},
};

// The diagram of the samples in `samples` (read as the file `inName`) drawn and written to OUT.
int DrawTo(const RenderFormat& format, OutputFile& out, const std::string& inName,
           const std::string& samples, Page page, const WorkingParameters& p, const CurveDiagram& diagram,
           const std::optional<ViewRanges>& view) {
  if (format.Format == PictureFormat::Png && format.Scale > 1) {
    // Drawn larger with the program's own line walk, the text by the toolkit at that size.
    QImage image;
    ForInput(inName, [&] {
      ScaledRasterSurface surface(image, kPictureWidth, kPictureHeight, format.Scale, MeasureTextWithQt);
      SetupCanvas(surface);
      RenderShownDiagram(surface, page, samples, p, diagram, view);
    });
    out.Write([&] { SavePixels(image, format.Format, out.Path()); });
    return 0;
  }
  if (format.FromDrawing()) {
    std::string svg;
    ForInput(inName, [&] {
      svg = DrawDiagramSvg(kPictureWidth, kPictureHeight, page, p, samples, MeasureTextWithQt, diagram, view);
    });
    out.Write([&] { WriteDrawing(format, svg, out.Path()); });
    return 0;
  }
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  ForInput(inName, [&] {
    QImageSurface surface(image);
    SetupCanvas(surface);
    RenderShownDiagram(surface, page, samples, p, diagram, view);
  });
  out.Write([&] { SavePixels(image, format.Format, out.Path()); });
  return 0;
}

// render --document FILE: the document's diagram sampled afresh into a private folder and drawn as
// the window draws it when it opens the document.
int RenderDocument(const Options& o) {
  if (!o.Positional().empty()) throw UsageError("render --document: the document makes its own samples; give no FILE");
  for (const char* fixed : {"--page", "--view", "--all-sections", "--axis-x", "--axis-y", "--axis-z", "--section-x",
                            "--section-y", "--section-z", "--no-linking", "--legend", "--data", "--error-bars",
                            "--view-x", "--view-y"})
    if (o.Has(fixed)) throw UsageError(std::string(fixed) + ": the document sets it; leave it out with --document");
  const std::string outName = o.Require("-o");
  const RenderFormat format = ChooseRenderFormat(outName, o.Get("--format"), o.Get("--scale"));
  const InputFile in(o.Require("--document"), kMaxDocumentBytes);
  RefuseOutputOverInput(outName, in.Name());
  OutputFile out(outName);
  const auto application = EnsureApplication();
  DiagramDocument d;
  ForInput(in.Name(), [&] { d = ReadDocumentFile(in.Path(), StartedParameters()); }, true);
  // The samples (up to 96 MB) lie in a folder of their own that no signal leaves behind.
  const auto folder = MakePrivateFolder("a private folder");
  const std::string samples = folder->File(d.ThePage == Page::XY ? "FN1001.rlt" : "FN2001.rlt");
  ForInput(in.Name(), [&] { WriteDocumentSamples(d, samples); }, true);
  const std::optional<ViewRanges> view = d.ThePage == Page::XY ? d.View : std::nullopt;
  // A view past the sampled range is drawn from its own samples, as the window draws it.
  if (const auto range = SamplingToFollow(DocumentOpened(StartedWindow(), d))) {
    const std::string followed = folder->File("view.rlt");
    WorkingParameters q = d.Params;
    q.SampleX = *range;
    bool written = false;
    try {
      WriteSampleFile(Page::XY, followed, q, d.Diagram);
      written = true;
    } catch (const Error&) {
      // A view the writer cannot serve: drawn from the samples there are, as the window does.
    }
    if (written) return DrawTo(format, out, in.Name(), followed, d.ThePage, d.Params, d.Diagram, view);
  }
  return DrawTo(format, out, in.Name(), samples, d.ThePage, d.Params, d.Diagram, view);
}

int RunRender(const Options& o) {
  if (o.Has("--document")) return RenderDocument(o);
  if (o.Positional().size() != 1) throw UsageError("render needs exactly one sample file");
  const Page page = ParsePage(o.Require("--page"));
  const std::string outName = o.Require("-o");
  const RenderFormat format = ChooseRenderFormat(outName, o.Get("--format"), o.Get("--scale"));
  const WorkingParameters p = RenderParameters(o);
  CurveDiagram diagram = RenderedDiagram(o);
  const std::optional<ViewRanges> view = RenderedView(o, page, p);
  if (page != Page::XY && (o.Has("--data") || o.Has("--error-bars")))
    throw UsageError("--data and --error-bars: measured points belong to page XY");
  if (o.Has("--error-bars") && !o.Has("--data")) throw UsageError("--error-bars: give the points with --data");
  bool standardInput = false, deviations = false;
  for (const std::string& value : o.All("--data")) {
    const DataOption data = ParseDataOption(value);
    if (data.File == "-" && o.Positional().front() == "-")
      throw UsageError("--data -: standard input is the sample file already");
    if (data.File == "-" && standardInput) throw UsageError("--data -: standard input can be read once only");
    standardInput = standardInput || data.File == "-";
    deviations = deviations || data.Columns.Sigma != 0;
  }
  if (o.Has("--error-bars") && !deviations)
    throw UsageError("--error-bars: no --data has a column S of standard deviations (FILE:X,Y,S)");

  const InputFile in(o.Positional().front(), kMaxSampleFileBytes);
  if (page == Page::XY && !diagram.Curves.empty()) CheckLegendNames(in, diagram.Curves.size());
  if (o.Has("--data")) diagram = WithRenderedData(o, in, std::move(diagram));
  RefuseOutputOverInput(outName, in.Name());
  OutputFile out(outName);
  const auto application = EnsureApplication();
  return DrawTo(format, out, in.Name(), in.Path(), page, p, diagram, view);
}

}  // namespace

const Subcommand kRender{"render", kRenderSynopsis.c_str(),
                         "Draws a sample file (- for standard input) or a document as the main window does, and "
                         "saves it.",
                         kRenderOptions, RunRender};

}  // namespace veltrana::cli
