// SPDX-License-Identifier: GPL-2.0-or-later
// sample, eval and dump: the function library and the sample files from the command line.
#include <cstdio>
#include <string>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "cli/SampleInput.h"
#include "core/SaveFile.h"
#include "engine/AnalysisRequests.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/FunctionTable.h"
#include "samplefile/SampleCsv.h"

namespace veltrana::cli {

namespace {

struct FunctionChoice {
  Page page;
  std::uint8_t index;
};

FunctionChoice ChooseFunction(const Options& o) {
  const auto curve = o.Get("--curve");
  const auto surface = o.Get("--surface");
  if (curve.has_value() == surface.has_value()) throw UsageError("give one of --curve N and --surface N");
  if (curve) return {Page::XY, static_cast<std::uint8_t>(ParseIndex(*curve, "--curve", kCurveCount - 1))};
  return {Page::XYZ, static_cast<std::uint8_t>(ParseIndex(*surface, "--surface", kSurfaceCount - 1))};
}

void RejectPositional(const Options& o) {
  if (!o.Positional().empty()) throw UsageError("unexpected argument '" + o.Positional().front() + "'");
}

// The start-up parameters with what the options change; the coefficients go to the chosen kind.
WorkingParameters ParametersFrom(const Options& o, FunctionChoice f) {
  WorkingParameters p = DefaultParameters();
  Coefficients& coefficients = f.page == Page::XY ? p.CurveCoefficients : p.SurfaceCoefficients;
  if (f.page == Page::XY)
    p.CurveIndex = f.index;
  else
    p.SurfaceIndex = f.index;
  if (const auto text = o.Get("--coef")) coefficients = ParseCoefficients(*text);
  if (const auto text = o.Get("--sample-x")) p.SampleX = ParseSampleRange(*text, "--sample-x");
  if (const auto text = o.Get("--sample-y")) p.SampleY = ParseSampleRange(*text, "--sample-y");
  return p;
}

constexpr OptionSpec kCurveOption{"--curve", "N", "the function of one variable at list position N (0 to 16)"};
constexpr OptionSpec kSurfaceOption{"--surface", "N", "the function of two variables at list position N (0 to 7)"};
constexpr OptionSpec kCoefOption{"--coef", "A,B,...", "one to ten coefficients from A on; the others are 0"};

constexpr OptionSpec kSampleOptions[] = {
    kCurveOption,
    kSurfaceOption,
    kCoefOption,
    {"--sample-x", "MIN,MAX,DEL", "the X sampling range and step"},
    {"--sample-y", "MIN,MAX,DEL", "the Y sampling range and step (two variables)"},
    {"-o", "FILE", "the sample file to write; - for standard output"},
};

int RunSample(const Options& o) {
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const WorkingParameters p = ParametersFrom(o, f);
  OutputFile out(o.Require("-o"));
  out.Write([&] { WriteSampleFile(f.page, out.Path(), p); });
  return 0;
}

constexpr OptionSpec kEvalOptions[] = {
    kCurveOption, kSurfaceOption, kCoefOption,
    {"--x", "X", "where to evaluate"},
    {"--y", "Y", "where to evaluate (two variables only)"},
};

int RunEval(const Options& o) {
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const WorkingParameters p = ParametersFrom(o, f);
  const Real6 x = ParseReal6(o.Require("--x"), "--x");
  Real6 y;
  if (f.page == Page::XY) {
    if (o.Has("--y")) throw UsageError("--y belongs to a function of two variables (--surface)");
  } else {
    y = ParseReal6(o.Require("--y"), "--y");
  }
  const Real6 value = EvaluateAt(f.page, x, y, p);
  std::printf("%.17Lg\n", static_cast<Extended>(value));
  return 0;
}

constexpr OptionSpec kDumpOptions[] = {
    {"--page", "XY|XYZ", "read FILE as a file of one (XY) or two (XYZ) variables"},
    {"-o", "CSV", "the text file to write; - (the default) for standard output"},
};

int RunDump(const Options& o) {
  if (o.Positional().size() != 1) throw UsageError("dump takes one FILE");
  const Page page = ParsePage(o.Require("--page"));
  const std::string csv = o.Get("-o").value_or("-");
  const InputFile in(o.Positional().front(), kMaxSampleFileBytes);
  if (csv == "-") {
    // A failed write shows in stdout's error flag, which the entry point checks.
    ForInput(in.Name(), [&] {
      WriteSamplesCsv(in.Path(), page, [](const char* data, std::size_t size) { std::fwrite(data, 1, size, stdout); });
    });
    return 0;
  }
  OutputFile out(csv);
  out.Write([&] {
    SaveFile file(out.Path());
    ForInput(in.Name(), [&] {
      WriteSamplesCsv(in.Path(), page, [&](const char* data, std::size_t size) {
        try {
          file.Write(data, size);
        } catch (const std::exception& e) {
          ThrowFileFault(ShownName(csv, true), e);  // the output's fault, not the input's
        }
      });
    });
    file.Commit();
  });
  return 0;
}

}  // namespace

const Subcommand kSample{"sample",
                         "(--curve N | --surface N) [--coef A,B,...] [--sample-x MIN,MAX,DEL] "
                         "[--sample-y MIN,MAX,DEL] -o FILE",
                         "Samples a function of the catalogue into a sample file, as the Diagram command does.",
                         kSampleOptions, RunSample};
const Subcommand kEval{"eval", "(--curve N | --surface N) [--coef A,B,...] --x X [--y Y]",
                       "Prints the value of a function of the catalogue at a point.", kEvalOptions, RunEval};
const Subcommand kDump{"dump", "FILE --page XY|XYZ [-o CSV]",
                       "Prints a sample file (- for standard input) as comma-separated text.", kDumpOptions,
                       RunDump};

}  // namespace veltrana::cli
