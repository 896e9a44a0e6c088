// SPDX-License-Identifier: GPL-2.0-or-later
#include "analysis/RunningStep.h"

#include <charconv>
#include <cmath>

#include "analysis/Quadrature.h"
#include "core/Errors.h"

namespace veltrana {

namespace {
// Up to 12 significant digits. to_chars writes no terminating null, so the returned pointer marks
// where the string ends.
std::string Number(Extended v) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, 12).ptr);
}
}  // namespace

std::string NoRunningIntegralText(Extended a, Extended b) {
  return "The running integral has no value at X = " + Number(b) + ": its step from X = " + Number(a) +
         " does not converge";
}

std::string FaultInStepText(const char* fault, Extended a, Extended b) {
  return "The running integral has no value at X = " + Number(b) + ": " + fault + " in its step from X = " + Number(a);
}

Extended IntegralOverStep(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b, Extended span) {
  // A step 0.5 wide in a range of 10 gets 0.05 of the absolute tolerance, 5e-12. A span of zero or
  // less gives the step all of it and avoids the division.
  const Extended share = span > 0 ? std::fabs(b - a) / span : 1;
  AreaResult r;
  // A fault at a node between the positions keeps its kind and says which step it is in.
  try {
    // The final 1 adds one estimate floor to the limit, which then cannot drop below the floor and
    // end the refinement as Precision.
    r = IntegrateCurve(f, c, a, b, Tolerance{kRunningTolerance * share, kRunningTolerance, 1});
  } catch (const FloatOverflow& e) {
    throw FaultWhere<FloatOverflow>(FaultInStepText(e.what(), a, b));
  } catch (const FloatZeroDivide& e) {
    throw FaultWhere<FloatZeroDivide>(FaultInStepText(e.what(), a, b));
  } catch (const FloatInvalid& e) {
    throw FaultWhere<FloatInvalid>(FaultInStepText(e.what(), a, b));
  }
  // A step with a equal to b passes here with the value 0.
  if (!r.ToleranceMet || !std::isfinite(r.Value)) throw RefusedError(NoRunningIntegralText(a, b));
  return r.Value;
}

}  // namespace veltrana
