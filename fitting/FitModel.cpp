// SPDX-License-Identifier: GPL-2.0-or-later
#include "fitting/FitModel.h"

#include <bit>
#include <cmath>

#include "core/Errors.h"
#include "fitting/CurveRows.h"
#include "fitting/FormulaForward.h"
#include "functions/Evaluation.h"
#include "functions/FunctionTable.h"

namespace veltrana {

// Keeps a model as one shared, unchanging record, either a catalogue curve or a formula's program,
// and evaluates it with derivatives carried forward by dual numbers. The two factories fill the
// record, so copies of a model share it; a default-built model has none and fails every
// evaluation. Single points go through Evaluate; EvaluateColumns gives a formula with varied
// coefficients to a routine instantiated for their number, and otherwise calls Evaluate point by
// point. Both turn the exceptions ModelFault and MathError into a false return.
struct FitModel::Impl {
  const fit::CurveRow* Curve = nullptr;  // a catalogue curve, or
  std::shared_ptr<const Formula> Typed;  // a typed formula
  int Degree = 0;
  CoefficientMask Uses = 0;
  std::string Text;
};

namespace {

// A formula's values and derivatives with one slot per varied coefficient, in the order of
// letters, at every point of xs; the coefficients are seeded once for them all.
template <int N>
bool FormulaColumns(const FormulaProgram& program, const FitCoefficients& c, std::span<const Extended> xs,
                    CoefficientMask vary, std::span<Extended> values, std::span<Extended> slopes) {
  // N must equal the number of bits set in vary, as slots are handed out to varied coefficients
  // only: with B and D varied N is 2, B takes slot 0 and D slot 1. The others enter as constants.
  std::array<fit::DualN<N>, 10> seeded;
  int slot = 0;
  for (std::size_t k = 0; k < 10; ++k)
    seeded[k] = (vary >> k & 1u) ? fit::DualN<N>::Variable(c[k], slot++) : fit::DualN<N>(c[k]);
  const std::size_t m = xs.size();
  for (std::size_t i = 0; i < m; ++i) {
    const fit::DualN<N> r = fit::FormulaDerivatives<N>(program, seeded.data(), xs[i], vary);
    values[i] = r.v;
    // One column per coefficient: with 3 points, the second coefficient's derivative at the first
    // point goes to slopes[3].
    for (std::size_t j = 0; j < static_cast<std::size_t>(N); ++j) slopes[j * m + i] = r.d[j];
  }
  // False is never returned here; a fault leaves as an exception, which the callers catch.
  return true;
}

using Columns = bool (*)(const FormulaProgram&, const FitCoefficients&, std::span<const Extended>, CoefficientMask,
                         std::span<Extended>, std::span<Extended>);
// Indexed by the number of varied coefficients less one, so a caller must first rule out an empty
// mask and clear the bits above the tenth.
constexpr Columns kFormulaColumns[] = {FormulaColumns<1>, FormulaColumns<2>, FormulaColumns<3>, FormulaColumns<4>,
                                       FormulaColumns<5>, FormulaColumns<6>, FormulaColumns<7>, FormulaColumns<8>,
                                       FormulaColumns<9>, FormulaColumns<10>};

}  // namespace

FitModel FitModel::OfCurve(std::uint8_t curveIndex, const Coefficients& c) {
  if (curveIndex >= kCurveCount) throw RefusedError("There is no curve " + std::to_string(curveIndex + 1));
  auto impl = std::make_shared<Impl>();
  // Only the row's address is kept, so the table has to outlive every model made from it.
  impl->Curve = &fit::FitCurveRows()[curveIndex];
  // What the curve reads less what it rounds to whole numbers (the degree, the exponents).
  impl->Uses = fit::FitCurveVaried(curveIndex, c);
  impl->Text = impl->Curve->Text;
  if (curveIndex == 0) {
    // The degree is read, never varied; the text names the terms it has.
    impl->Degree = eval::Degree(c[0]);
    // Degree 3 gives B+C*X+D*X^2+E*X^3; the letters end with J at k = 8.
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
  // Moved last, since the program and the text are read through the pointer above; from here the
  // record keeps the formula alive.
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
  vary = static_cast<CoefficientMask>(vary & 0x3FFu);
  const Impl& m = *impl_;
  try {
    // An empty mask has to leave here: it would index the table of routines at -1. The gradient
    // then stays untouched.
    if (!gradient || vary == 0) {
      value = m.Curve ? m.Curve->Value(c.data(), x, m.Degree) : fit::FormulaValue(m.Typed->Program, c.data(), x);
      return std::isfinite(value);
    }
    if (m.Typed) {
      const int n = std::popcount(vary);
      std::array<Extended, 10> slopes;
      // The routine for many points run on one: with m = 1 slopes[j] is simply the derivative in
      // slot j.
      kFormulaColumns[n - 1](m.Typed->Program, c, std::span<const Extended>(&x, 1), vary, std::span<Extended>(&value, 1),
                             std::span<Extended>(slopes.data(), static_cast<std::size_t>(n)));
      int slot = 0;
      for (std::size_t k = 0; k < 10; ++k)
        if (vary >> k & 1u) (*gradient)[k] = slopes[static_cast<std::size_t>(slot++)];
      return true;
    }
    // A curve's duals use the letter's own number as the slot, so the derivatives need no mapping
    // back, unlike a formula's.
    std::array<fit::Dual, 10> seeded;
    for (int k = 0; k < 10; ++k)
      seeded[static_cast<std::size_t>(k)] = (vary >> k & 1u) ? fit::Dual::Variable(c[static_cast<std::size_t>(k)], k)
                                                             : fit::Dual(c[static_cast<std::size_t>(k)]);
    const fit::Dual r = m.Curve->Derivatives(seeded.data(), x, m.Degree);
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

bool FitModel::EvaluateColumns(const FitCoefficients& c, std::span<const Extended> xs, CoefficientMask vary,
                               std::span<Extended> values, std::span<Extended> slopes) const {
  if (!impl_) return false;
  vary = static_cast<CoefficientMask>(vary & 0x3FFu);
  const std::size_t m = xs.size();
  if (impl_->Typed && vary != 0) {
    try {
      return kFormulaColumns[std::popcount(vary) - 1](impl_->Typed->Program, c, xs, vary, values, slopes);
    } catch (const fit::ModelFault&) {
      return false;
    } catch (const MathError&) {
      return false;
    }
  }
  // Reached by catalogue curves and by formulas with nothing varied; the latter write no slopes.
  // Evaluate places derivatives by letter, and the inner loop packs them by rank within vary.
  FitCoefficients g{};
  for (std::size_t i = 0; i < m; ++i) {
    if (!Evaluate(c, xs[i], vary, values[i], &g)) return false;
    std::size_t j = 0;
    for (std::size_t k = 0; k < 10; ++k)
      if (vary >> k & 1u) slopes[j++ * m + i] = g[k];
  }
  return true;
}

}  // namespace veltrana
