// sample, eval and dump: the function library and the sample files from the command line.
#include <cstdio>
#include <set>
#include <string>

#include "engine/AnalysisRequests.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/FunctionOptions.h"
#include "engine/DiagramCurves.h"
#include "functions/FunctionTable.h"
#include "samplefile/SampleCsv.h"

namespace veltrana::cli {

namespace {

void RejectPositional(const Options& o) {
  if (!o.Positional().empty()) throw UsageError("unexpected argument '" + o.Positional().front() + "'");
}

// The start-up parameters with what the options change; the coefficients go to the chosen kind.
WorkingParameters ParametersFrom(const Options& o, const FunctionChoice& f) {
  WorkingParameters p = DefaultParameters();
  Coefficients& coefficients = f.page == Page::XY ? p.CurveCoefficients : p.SurfaceCoefficients;
  ApplyChoice(p, f);
  if (const auto text = o.Get("--coef")) coefficients = ParseCoefficients(*text);
  if (const auto text = o.Get("--sample-x")) p.SampleX = ParseSampleRange(*text, "--sample-x");
  if (const auto text = o.Get("--sample-y")) p.SampleY = ParseSampleRange(*text, "--sample-y");
  return p;
}

const std::set<std::string> kSampleOptions = {
    "--curve",      "--curve-formula", "--surface",  "--surface-formula", "--coef",
    "--derivative", "--x-error",       "--sample-x", "--sample-y",        "-o"};
// What belongs to one curve of sample; every other option is the file's and given once in all.
const std::set<std::string> kCurveOptions = {"--curve", "--curve-formula", "--coef", "--derivative"};

// The curve of one piece of sample's arguments, with its own coefficients and derivative.
DiagramCurve CurveOfPiece(const Options& o, Real6 h) {
  const FunctionChoice f = ChooseFunction(o, false);
  WorkingParameters p = DefaultParameters();
  ApplyChoice(p, f);
  if (const auto text = o.Get("--coef")) p.CurveCoefficients = ParseCoefficients(*text);
  p.XError = h;
  const auto derivative = o.Get("--derivative");
  return SelectedCurve(p, static_cast<std::uint8_t>(derivative ? ParseIndex(*derivative, "--derivative", 2) : 0));
}

// The file's options gathered from all pieces, each given in one piece at most.
Args FileOptions(const std::vector<Args>& pieces) {
  Args common;
  std::set<std::string> seen;
  for (const Args& piece : pieces) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const std::string& a = piece[i];
      const bool valued = kSampleOptions.count(a) && i + 1 < piece.size();
      if (kCurveOptions.count(a)) {
        if (valued) ++i;
        continue;
      }
      if (kSampleOptions.count(a) && !seen.insert(a).second)
        throw UsageError("option " + a + " is given more than once");
      common.push_back(a);
      if (valued) common.push_back(piece[++i]);
    }
  }
  return common;
}

}  // namespace

int RunSample(const Args& args) {
  const std::vector<Args> pieces = CurvePieces(args, kSampleOptions);
  const Options o(pieces.size() == 1 ? args : FileOptions(pieces), kSampleOptions, {});
  RejectPositional(o);
  const std::string file = o.Require("-o");
  if (pieces.size() == 1) {
    const FunctionChoice f = ChooseFunction(o);
    WorkingParameters p = ParametersFrom(o, f);
    if (const auto text = o.Get("--x-error")) p.XError = ParseReal6(*text, "--x-error");
    if (const auto derivative = o.Get("--derivative")) {
      if (f.page != Page::XY) throw UsageError("--derivative belongs to a curve (--curve or --curve-formula)");
      const int order = ParseIndex(*derivative, "--derivative", 2);
      if (order > 0) p.DiagramCurves = {SelectedCurve(p, static_cast<std::uint8_t>(order))};
    }
    WriteSampleFile(f.page, file, p);
    return 0;
  }
  // Several curves: one file of one variable, each curve with its own options.
  if (o.Has("--surface") || o.Has("--surface-formula") || o.Has("--sample-y"))
    throw UsageError("several curves make a file of one variable: no --surface, --surface-formula or --sample-y");
  if (pieces.size() > 10) throw UsageError("a sample file holds at most 10 curves");
  WorkingParameters p = DefaultParameters();
  if (const auto text = o.Get("--sample-x")) p.SampleX = ParseSampleRange(*text, "--sample-x");
  const auto h = o.Get("--x-error");
  const Real6 step = h ? ParseReal6(*h, "--x-error") : p.XError;
  for (const Args& piece : pieces) p.DiagramCurves.push_back(CurveOfPiece(Options(piece, kSampleOptions, {}), step));
  WriteSampleFile(Page::XY, file, p);
  return 0;
}

int RunEval(const Args& args) {
  const Options o(args, {"--curve", "--curve-formula", "--surface", "--surface-formula", "--coef", "--x", "--y"}, {});
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const WorkingParameters p = ParametersFrom(o, f);
  const Real6 x = ParseReal6(o.Require("--x"), "--x");
  Real6 y;
  if (f.page == Page::XY) {
    if (o.Has("--y"))
      throw UsageError("--y belongs to a function of two variables (--surface or --surface-formula)");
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
