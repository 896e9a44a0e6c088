// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitModel.h"

#include "core/Errors.h"

namespace veltrana {

struct FitModel::Impl {};

FitModel FitModel::OfCurve(std::uint8_t, const Coefficients&) { throw RefusedError("Fits are not built yet"); }
FitModel FitModel::OfFormula(std::shared_ptr<const Formula>) { throw RefusedError("Fits are not built yet"); }
CoefficientMask FitModel::Uses() const { return 0; }
std::string FitModel::Text() const { return {}; }
bool FitModel::Evaluate(const FitCoefficients&, Extended, CoefficientMask, Extended&, FitCoefficients*) const {
  return false;
}

}  // namespace veltrana
