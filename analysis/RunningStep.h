// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One step of a running integral, integrated adaptively so that the sum of the steps from the start
// of the range stays within about 1e-9 (1 + |F|) of the true integral F: each step's share of an
// absolute 1e-10 over the range, plus 1e-10 of its integral of |f|. The floor of the Real6 values
// (about 0.9e-10 of that integral) stays below it, so a step that falls short does not converge.
#include <string>

#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"

namespace veltrana {

constexpr Extended kRunningTolerance = 1e-10L;

// The integral of f from a to b, one step of a running integral over a range `span` wide. A step
// that does not converge (a pole within it or at its end) is a RefusedError naming b, the position
// that has no value; an arithmetic fault of the function keeps its kind and names the step too.
Extended IntegralOverStep(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b, Extended span);

// The words of that error, and of a fault of the function (its own words) within the step.
std::string NoRunningIntegralText(Extended a, Extended b);
std::string FaultInStepText(const char* fault, Extended a, Extended b);

}  // namespace veltrana
