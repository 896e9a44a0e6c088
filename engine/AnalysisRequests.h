// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the Value, Null, Extremum and Inflection commands and analyze compute, from the working
// parameters alone. No toolkit here: the main window only reads its boxes and shows the results.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/Searches.h"
#include "core/NumberTypes.h"
#include "engine/Parameters.h"

namespace veltrana {

// The selected function at (x, y): the curve function on page "XY" (y is ignored), the surface
// function on page "XYZ", each with its coefficients.
Real6 EvaluateAt(Page page, Real6 x, Real6 y, const WorkingParameters& p);

enum class SearchKind { Zero, Extremum, Inflection };

// One search as the main window asks for it (its kind and, for an extremum, the method) and as
// analyze names it.
struct AnalysisRequest {
  const char* Name;
  SearchKind Kind;
  std::uint8_t Method;  // ExtremumMethod: 0 "Derivation", 1 "Gold Section"; 0 for the others
  SearchRoutine Search;
};

extern const std::array<AnalysisRequest, 4> kAnalysisRequests;

// Whether the search takes the X-Error as the step of its central differences too (the extremum
// and inflection searches; the zero search takes it as a width only), so that it needs at least
// kSmallestXError.
bool StepsByXError(const AnalysisRequest& request);

// The smallest step such a search takes over [a, b]: kSmallestXError, or a unit of a Real6 at the
// end of larger magnitude where that is larger, since x + h and x - h are held as Real6 values and
// a smaller step would leave them at x or a whole unit away (beyond about 6.7e7 for 0.0001).
Real6 SmallestStep(Real6 a, Real6 b);

// The request analyze names so; none for another name.
const AnalysisRequest* AnalysisRequestNamed(std::string_view name);

// Runs the search over [SearchMin, SearchMax] with the tolerances XError and YError on the curve
// function and its coefficients. Nothing when it found nothing.
std::optional<Real6> RunSearch(const AnalysisRequest& request, const WorkingParameters& p);

// The same for the kind with the ExtremumMethod of p. Nothing also for an extremum method that is
// neither "Derivation" (0) nor "Gold Section" (1), which runs no search at all.
std::optional<Real6> RunSearch(SearchKind kind, const WorkingParameters& p);

}  // namespace veltrana
