// SPDX-License-Identifier: GPL-2.0-or-later
// sample, eval and dump: the function library and the sample files from the command line.
#include <cstdio>
#include <string>

#include "engine/AnalysisRequests.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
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

}  // namespace

int RunSample(const Args& args) {
  const Options o(args, {"--curve", "--surface", "--coef", "--sample-x", "--sample-y", "-o"}, {});
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const std::string file = o.Require("-o");
  WriteSampleFile(f.page, file, ParametersFrom(o, f));
  return 0;
}

int RunEval(const Args& args) {
  const Options o(args, {"--curve", "--surface", "--coef", "--x", "--y"}, {});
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

int RunDump(const Args& args) {
  const Options o(args, {"--page"}, {});
  if (o.Positional().size() != 1) throw UsageError("dump takes one FILE");
  const Page page = ParsePage(o.Require("--page"));
  // A failed write shows in stdout's error flag, which the entry point checks.
  WriteSamplesCsv(o.Positional().front(), page,
                  [](const char* data, std::size_t size) { std::fwrite(data, 1, size, stdout); });
  return 0;
}

}  // namespace veltrana::cli
