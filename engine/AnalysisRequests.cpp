#include "engine/AnalysisRequests.h"

#include "analysis/Searches.h"
#include "functions/FunctionTable.h"

namespace veltrana {

Real6 EvaluateAt(Page page, Real6 x, Real6 y, const WorkingParameters& p) {
  if (page == Page::XY) return CurveFunctionAt(p.CurveIndex)(p.CurveCoefficients, x);
  return SurfaceFunctionAt(p.SurfaceIndex)(p.SurfaceCoefficients, x, y);
}

std::optional<Real6> RunSearch(SearchKind kind, const WorkingParameters& p) {
  using Search = void (*)(CurveFunction, const Coefficients&, Real6, Real6, Real6, Real6, Real6&, bool&);
  Search search = nullptr;
  switch (kind) {
    case SearchKind::Zero:
      search = FindZero;
      break;
    case SearchKind::Extremum:
      if (p.ExtremumMethod == 0) search = FindExtremumDerivation;
      if (p.ExtremumMethod == 1) search = FindExtremumGoldSection;
      break;
    case SearchKind::Inflection:
      search = FindInflection;
      break;
  }
  if (!search) return std::nullopt;
  Real6 x;
  bool notFound = false;
  search(CurveFunctionAt(p.CurveIndex), p.CurveCoefficients, p.SearchMin, p.SearchMax, p.XError, p.YError, x,
         notFound);
  if (notFound) return std::nullopt;
  return x;
}

}  // namespace veltrana
