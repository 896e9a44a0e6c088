// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/AnalysisRequests.h"

#include "functions/ListFunctions.h"

namespace veltrana {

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
  if (notFound) return std::nullopt;
  return x;
}

std::optional<Real6> RunSearch(SearchKind kind, const WorkingParameters& p) {
  const std::uint8_t method = kind == SearchKind::Extremum ? p.ExtremumMethod : 0;
  for (const AnalysisRequest& r : kAnalysisRequests)
    if (r.Kind == kind && r.Method == method) return RunSearch(r, p);
  return std::nullopt;
}

}  // namespace veltrana
