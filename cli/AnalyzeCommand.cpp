// analyze zero|extremum|gold-section|inflection --curve N [--coef A,B,...] [--min A] [--max B]
//         [--x-error E] [--y-error E]
// Runs one search on a curve function and prints the point found, or NIL when nothing was found.
// Options left out take the program's start-up values.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "analysis/Searches.h"
#include "engine/Parameters.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "functions/FunctionTable.h"

namespace veltrana::cli {

namespace {
using SearchRoutine = void (*)(CurveFunction, const Coefficients&, Real6, Real6, Real6, Real6, Real6&, bool&);

SearchRoutine SearchNamed(const std::string& name) {
  static const std::map<std::string, SearchRoutine> searches = {
      {"zero", FindZero},
      {"extremum", FindExtremumDerivation},
      {"gold-section", FindExtremumGoldSection},
      {"inflection", FindInflection},
  };
  const auto it = searches.find(name);
  if (it == searches.end())
    throw UsageError("analyze: expected zero, extremum, gold-section or inflection, not '" + name + "'");
  return it->second;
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
  const SearchRoutine search = SearchNamed(options.Positional().front());

  const WorkingParameters defaults = DefaultParameters();
  const int curve = ParseIndex(options.Require("--curve"), "--curve", kCurveCount - 1);
  const auto coefText = options.Get("--coef");
  const Coefficients c = coefText ? ParseCoefficients(*coefText) : defaults.CurveCoefficients;
  const Real6 a = Real6Option(options, "--min", defaults.SearchMin);
  const Real6 b = Real6Option(options, "--max", defaults.SearchMax);
  const Real6 xError = Real6Option(options, "--x-error", defaults.XError);
  const Real6 yError = Real6Option(options, "--y-error", defaults.YError);

  Real6 x;
  bool notFound = true;
  search(CurveFunctionAt(static_cast<std::uint8_t>(curve)), c, a, b, xError, yError, x, notFound);
  if (notFound)
    std::printf("NIL\n");
  else
    std::printf("%.17Lg\n", static_cast<Extended>(x));
  return 0;
}

}  // namespace veltrana::cli
