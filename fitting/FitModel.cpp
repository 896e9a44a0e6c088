// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitModel.h"

#include <cmath>

#include "core/Errors.h"
#include "fitting/CurveRows.h"
#include "fitting/FormulaForward.h"
#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"

namespace veltrana {

struct FitModel::Impl {
  const fit::CurveRow* Curve = nullptr;  // a catalogue curve, or
  std::shared_ptr<const Formula> Typed;  // a typed formula
  int Degree = 0;
  CoefficientMask Uses = 0;
  std::string Text;
};

FitModel FitModel::OfCurve(std::uint8_t curveIndex, const Coefficients& c) {
  if (curveIndex >= kCurveCount) throw RefusedError("There is no curve " + std::to_string(curveIndex + 1));
  auto impl = std::make_shared<Impl>();
  impl->Curve = &fit::FitCurveRows()[curveIndex];
  impl->Uses = CurveCoefficientsUsed(curveIndex, c);
  impl->Text = impl->Curve->Text;
  if (curveIndex == 0) {
    // The degree is read, never varied; the text names the terms it has.
    impl->Degree = eval::Degree(c[0]);
    impl->Uses = static_cast<CoefficientMask>(impl->Uses & ~1u);
    impl->Text = "B";
    static constexpr char kLetters[] = "BCDEFGHIJ";
    for (int k = 1; k <= impl->Degree; ++k) {
      impl->Text += std::string("+") + kLetters[k] + "*X";
      if (k > 1) impl->Text += "^" + std::to_string(k);
    }
  }
  FitModel m;
  m.impl_ = std::move(impl);
  return m;
}

FitModel FitModel::OfFormula(std::shared_ptr<const Formula> formula) {
  if (!formula || formula->Variables != FormulaVariables::X) throw RefusedError("Only a formula of X can be fitted");
  auto impl = std::make_shared<Impl>();
  impl->Uses = FormulaCoefficientsUsed(formula->Program);
  impl->Text = formula->Text;
  impl->Typed = std::move(formula);
  FitModel m;
  m.impl_ = std::move(impl);
  return m;
}

CoefficientMask FitModel::Uses() const { return impl_ ? impl_->Uses : CoefficientMask(0); }
std::string FitModel::Text() const { return impl_ ? impl_->Text : std::string(); }

bool FitModel::Evaluate(const FitCoefficients& c, Extended x, CoefficientMask vary, Extended& value,
                        FitCoefficients* gradient) const {
  if (!impl_) return false;
  const Impl& m = *impl_;
  try {
    if (!gradient) {
      value = m.Curve ? m.Curve->Value(c.data(), x, m.Degree) : fit::FormulaValue(m.Typed->Program, c.data(), x);
      return std::isfinite(value);
    }
    std::array<fit::Dual, 10> seeded;
    for (int k = 0; k < 10; ++k)
      seeded[static_cast<std::size_t>(k)] = (vary >> k & 1u) ? fit::Dual::Variable(c[static_cast<std::size_t>(k)], k)
                                                             : fit::Dual(c[static_cast<std::size_t>(k)]);
    const fit::Dual r = m.Curve ? m.Curve->Derivatives(seeded.data(), x, m.Degree)
                                : fit::FormulaDerivatives(m.Typed->Program, seeded.data(), x);
    if (!fit::Finite(r)) return false;
    value = r.v;
    for (std::size_t k = 0; k < 10; ++k)
      if (vary >> k & 1u) (*gradient)[k] = r.d[k];
    return true;
  } catch (const fit::ModelFault&) {
    return false;
  } catch (const MathError&) {
    return false;
  }
}

}  // namespace veltrana
