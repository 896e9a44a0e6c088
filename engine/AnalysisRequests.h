#pragma once
// What the Value, Null, Extremum and Inflection commands compute, from the working parameters
// alone. No toolkit here: the main window only reads its boxes and shows the results.
#include <optional>

#include "core/NumberTypes.h"
#include "engine/Parameters.h"

namespace veltrana {

// The selected function at (x, y): the curve function on page "XY" (y is ignored), the surface
// function on page "XYZ", each with its coefficients.
Real6 EvaluateAt(Page page, Real6 x, Real6 y, const WorkingParameters& p);

enum class SearchKind { Zero, Extremum, Inflection };

// Runs the search over [SearchMin, SearchMax] with the tolerances XError and YError on the curve
// function. Nothing when it found nothing, and for an extremum method that is neither
// "Derivation" (0) nor "Gold Section" (1), which runs no search at all.
std::optional<Real6> RunSearch(SearchKind kind, const WorkingParameters& p);

}  // namespace veltrana
