// SPDX-License-Identifier: GPL-2.0-or-later
// analyze zero|extremum|gold-section|inflection --curve N [--coef A,B,...] [--min A] [--max B]
//         [--x-error E] [--y-error E]
// Runs one search on a curve function and prints the point found, or NIL when nothing was found.
// Options left out take the program's start-up values.
#include <cstdio>
#include <string>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "engine/AnalysisRequests.h"
#include "engine/Parameters.h"
#include "functions/FunctionTable.h"

namespace veltrana::cli {

namespace {
const AnalysisRequest& RequestNamed(const std::string& name) {
  const AnalysisRequest* request = AnalysisRequestNamed(name);
  if (!request)
    throw UsageError("analyze: expected zero, extremum, gold-section or inflection, not '" + name + "'");
  return *request;
}

Real6 Real6Option(const Options& options, const std::string& name, Real6 fallback) {
  const auto text = options.Get(name);
  return text ? ParseReal6(*text, name) : fallback;
}
}  // namespace

int RunAnalyze(const Args& args) {
  const Options options(args, {"--curve", "--coef", "--min", "--max", "--x-error", "--y-error"}, {});
  if (options.Positional().size() != 1)
    throw UsageError("analyze: expected one of zero, extremum, gold-section, inflection");
  const AnalysisRequest& request = RequestNamed(options.Positional().front());

  WorkingParameters p = DefaultParameters();
  p.CurveIndex = static_cast<std::uint8_t>(ParseIndex(options.Require("--curve"), "--curve", kCurveCount - 1));
  if (const auto text = options.Get("--coef")) p.CurveCoefficients = ParseCoefficients(*text);
  p.SearchMin = Real6Option(options, "--min", p.SearchMin);
  p.SearchMax = Real6Option(options, "--max", p.SearchMax);
  p.XError = Real6Option(options, "--x-error", p.XError);
  p.YError = Real6Option(options, "--y-error", p.YError);

  const std::optional<Real6> x = RunSearch(request, p);
  if (!x)
    std::printf("NIL\n");
  else
    std::printf("%.17Lg\n", static_cast<Extended>(*x));
  return 0;
}

}  // namespace veltrana::cli
