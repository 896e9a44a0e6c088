// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/AnalysisRequests.h"

#include <algorithm>
#include <cmath>

#include "functions/ListFunctions.h"

namespace veltrana {

// Evaluates the selected function and runs searches picked from one table. A search is found by
// its name, or by its kind and method, and either way the row's routine gets the curve, interval
// and tolerances of the working parameters. Kind and method together are unique to a row, so the
// first match is the only one.
const std::array<AnalysisRequest, 4> kAnalysisRequests = {{
    {"zero", SearchKind::Zero, 0, FindZero},
    {"extremum", SearchKind::Extremum, 0, FindExtremumDerivation},
    {"gold-section", SearchKind::Extremum, 1, FindExtremumGoldSection},
    {"inflection", SearchKind::Inflection, 0, FindInflection},
}};

Real6 EvaluateAt(Page page, Real6 x, Real6 y, const WorkingParameters& p) {
  if (page == Page::XY) return CurveAt(p.CurveIndex, p.CurveFormula)(p.CurveCoefficients, x);
  return SurfaceAt(p.SurfaceIndex, p.SurfaceFormula)(p.SurfaceCoefficients, x, y);
}

bool StepsByXError(const AnalysisRequest& request) { return request.Kind != SearchKind::Zero; }

Real6 SmallestStep(Real6 a, Real6 b) {
  const Extended end = std::max(std::fabs(static_cast<Extended>(a)), std::fabs(static_cast<Extended>(b)));
  const Extended smallest = kSmallestXError;
  // Zero has no binary exponent for ilogb to give, so [0, 0] is answered before the unit is worked
  // out. For an end of 1e8, ilogb gives 26 and the unit is 2^-13, about 0.000122.
  if (end == 0) return Real6(smallest);
  // A Real6 keeps 39 fraction bits: its unit in [2^e, 2^(e+1)) is 2^(e-39).
  return Real6(std::max(smallest, std::ldexp(1.0L, std::ilogb(end) - 39)));
}

const AnalysisRequest* AnalysisRequestNamed(std::string_view name) {
  for (const AnalysisRequest& r : kAnalysisRequests)
    if (name == r.Name) return &r;
  return nullptr;
}

std::optional<Real6> RunSearch(const AnalysisRequest& request, const WorkingParameters& p) {
  Real6 x;
  bool notFound = false;
  request.Search(CurveAt(p.CurveIndex, p.CurveFormula), p.CurveCoefficients, p.SearchMin, p.SearchMax, p.XError,
                 p.YError, x, notFound);
  // The flag alone tells a failure, since x may be any number, zero included.
  if (notFound) return std::nullopt;
  return x;
}

std::optional<Real6> RunSearch(SearchKind kind, const WorkingParameters& p) {
  // The zero and inflection rows carry method 0, so a chosen extremum method of 1 must not reach
  // the comparison for them, or no row would match.
  const std::uint8_t method = kind == SearchKind::Extremum ? p.ExtremumMethod : 0;
  for (const AnalysisRequest& r : kAnalysisRequests)
    if (r.Kind == kind && r.Method == method) return RunSearch(r, p);
  return std::nullopt;
}

}  // namespace veltrana
