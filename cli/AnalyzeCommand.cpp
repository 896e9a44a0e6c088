// SPDX-License-Identifier: GPL-2.0-or-later
// analyze zero|extremum|gold-section|inflection|area (--curve N | --curve-formula TEXT) [--coef A,B,...]
//         [--min A] [--max B] [--x-error E] [--y-error E] [--verbose]
// Runs one search on a curve function and prints the point found, or NIL when nothing was found;
// area prints the integral from --min to --max with --x-error as the absolute tolerance (and with
// --verbose its error estimate on standard error).
// Options left out take the program's start-up values.
#include <cstdio>
#include <string>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/FunctionOptions.h"
#include "core/MessageText.h"
#include "engine/AnalysisRequests.h"
#include "engine/AreaRequest.h"
#include "engine/Parameters.h"
#include "functions/FunctionTable.h"

namespace veltrana::cli {

namespace {
constexpr char kAreaName[] = "area";

const AnalysisRequest* RequestNamed(const std::string& name) {
  if (name == kAreaName) return nullptr;
  const AnalysisRequest* request = AnalysisRequestNamed(name);
  if (!request)
    throw UsageError("analyze: expected zero, extremum, gold-section, inflection or area, not " + QuotedForMessage(name));
  return request;
}

// The best estimate is printed either way, alone on standard output; a tolerance not met also says
// why on standard error and fails, and --verbose tells the error estimate of one that was met there.
int PrintArea(const WorkingParameters& p, bool verbose) {
  const AreaResult r = RunArea(p);
  std::printf("%.17Lg\n", r.Value);
  std::fflush(stdout);
  if (r.ToleranceMet) {
    if (verbose) std::fprintf(stderr, "veltrana-cli: area: error estimate %.3Lg\n", r.ErrorEstimate);
    return 0;
  }
  std::fprintf(stderr, "veltrana-cli: area: %s (error estimate %.3Lg)\n", AreaShortfallText(r).c_str(),
               r.ErrorEstimate);
  return 1;
}

// The fallback comes back as the Real6 it already is, with no trip through text, so an option left
// out cannot change a default by rounding.
Real6 Real6Option(const Options& options, const std::string& name, Real6 fallback) {
  const auto text = options.Get(name);
  return text ? ParseReal6(*text, name) : fallback;
}

Real6 ToleranceOption(const Options& options, const std::string& name, Real6 fallback) {
  const auto text = options.Get(name);
  return text ? ParseTolerance(*text, name) : fallback;
}

constexpr OptionRow kAnalyzeOptions[] = {
    {"--curve", "N", "the function of one variable at list position N (0 to 16)"},
    {"--curve-formula", "TEXT", "a typed formula in X (see --help)"},
    {"--coef", "A,B,...", "one to ten coefficients from A on; the others are 0"},
    {"--min", "A", "where the search interval starts"},
    {"--max", "B", "where it ends (it may lie below --min, as in the window)"},
    {"--x-error", "E", "the X tolerance, 0 or more; the derivatives' step too, 0.0001 or more"},
    {"--y-error", "E", "the Y tolerance, 0 or more"},
    {"--verbose", nullptr, "area: also the error estimate, on standard error"},
};

int RunAnalyze(const Options& options) {
  if (options.Positional().size() != 1)
    throw UsageError("analyze: expected one of zero, extremum, gold-section, inflection, area");
  const AnalysisRequest* request = RequestNamed(options.Positional().front());

  WorkingParameters p = DefaultParameters();
  ApplyChoice(p, ChooseFunction(options, false));
  if (const auto text = options.Get("--coef")) p.CurveCoefficients = ParseCoefficients(*text);
  p.SearchMin = Real6Option(options, "--min", p.SearchMin);
  p.SearchMax = Real6Option(options, "--max", p.SearchMax);
  // --min above --max is searched as the window searches it, from --min towards --max.
  // The extremum and inflection searches step their central differences by the X-Error, which
  // must then move the arguments at the ends of the interval too.
  const auto xError = options.Get("--x-error");
  if (request && StepsByXError(*request)) {
    const Real6 smallest = SmallestStep(p.SearchMin, p.SearchMax);
    if (xError) {
      p.XError = ParseDerivativeStep(*xError, "--x-error", smallest);
    } else if (static_cast<Extended>(p.XError) < smallest) {
      char left[32];
      std::snprintf(left, sizeof left, "%.8g", p.XError.Value());
      RefuseDerivativeStep("--x-error", smallest, std::string(left) + ", its value when left out");
    }
  } else if (xError) {
    p.XError = ParseTolerance(*xError, "--x-error");
  }
  p.YError = ToleranceOption(options, "--y-error", p.YError);

  if (!request) return PrintArea(p, options.Has("--verbose"));
  const std::optional<Real6> x = RunSearch(*request, p);
  if (!x)
    std::printf("NIL\n");
  else
    std::printf("%.17Lg\n", static_cast<Extended>(*x));
  return 0;
}
}  // namespace

const Subcommand kAnalyze{"analyze",
                          "zero|extremum|gold-section|inflection|area (--curve N | --curve-formula TEXT) [--coef A,B,...] "
                          "[--min A] [--max B] [--x-error E] [--y-error E] [--verbose]",
                          "Searches a curve for a zero, an extremum or an inflection point (its X, or NIL), or "
                          "integrates it.",
                          kAnalyzeOptions, RunAnalyze};

}  // namespace veltrana::cli
